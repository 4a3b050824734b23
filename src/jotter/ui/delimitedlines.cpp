#include "delimitedlines.h"

#include "copytexts.h"
#include "textcodec.h"
#include "textcontrol.h"

namespace DelimitedLines {

QStringList Build(const TextControl &control, int table, const QString &delimiter)
{
    return CopyTexts::DelimitedLines(
        control.TableRows(table), control.TableColumns(table),
        [&](int row, int column) { return control.TableCellText(table, row + 1, column + 1); }, delimiter);
}

QString Joined(const QStringList &lines)
{
    QString joined;
    for (const QString &line : lines)
        joined += line + QStringLiteral("\r\n");
    return joined;
}

QByteArray FileContent(const QStringList &lines)
{
    const QString text = Joined(lines);
    return EncodeText(text, EncodingForWriting(text, TextEncoding::Ansi));
}

FileResult Save(const QString &path, const QStringList &lines)
{
    return WriteFileSafely(path, FileContent(lines));
}

} // namespace DelimitedLines
