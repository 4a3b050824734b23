#include "convertcsv.h"

#include "csvread.h"
#include "inputfile.h"

#include <QFile>

#include <algorithm>
#include <new>

namespace {

QString EncodingText(const CsvForm &form)
{
    switch (form.encoding) {
    case CsvEncoding::Utf8:
        return form.byteOrderMark ? QStringLiteral("UTF-8 with BOM") : QStringLiteral("UTF-8");
    case CsvEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case CsvEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case CsvEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    }
    return QString();
}

/** The separator as --separator names it. */
QString SeparatorText(QChar separator)
{
    switch (separator.unicode()) {
    case u',':
        return QStringLiteral("comma");
    case u';':
        return QStringLiteral("semicolon");
    case u'\t':
        return QStringLiteral("tab");
    case u'|':
        return QStringLiteral("bar");
    default:
        return QString(separator);
    }
}

} // namespace

std::optional<QChar> CsvSeparatorNamed(const QString &name)
{
    static const std::pair<const char *, char16_t> kNames[] = {
        {"comma", u','}, {"semicolon", u';'}, {"tab", u'\t'}, {"bar", u'|'}};
    for (const auto &[text, c] : kNames) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return QChar(c);
    }
    // One character of its own, as long as it can stand between fields.
    if (name.size() == 1 && name[0].unicode() > 0x20 && name[0].unicode() < 0x7F && name[0] != u'"')
        return name[0];
    return std::nullopt;
}

std::optional<CsvEncoding> CsvEncodingNamed(const QString &name)
{
    static const std::pair<const char *, CsvEncoding> kNames[] = {{"utf-8", CsvEncoding::Utf8},
                                                                  {"windows-1252", CsvEncoding::Windows1252},
                                                                  {"utf-16le", CsvEncoding::Utf16LE},
                                                                  {"utf-16be", CsvEncoding::Utf16BE}};
    for (const auto &[text, encoding] : kNames) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return encoding;
    }
    return std::nullopt;
}

CsvForm ChosenCsvForm(QByteArrayView head, const QString &name, const CsvInputChoice &choice)
{
    CsvForm form = DetectCsvForm(head, name).form;
    if (choice.tabByKind)
        form.separator = QLatin1Char('\t');
    if (choice.separator)
        form.separator = *choice.separator;
    if (choice.encoding) {
        form.encoding = *choice.encoding;
        form.byteOrderMark = false;
    }
    form.header = !choice.noHeader;
    return form;
}

TableReadResult ReadCsvInput(const QString &input, const CsvInputChoice &choice)
{
    // The form the windows would propose, from the file's start. Only a regular
    // file is opened for it: the read refuses anything else (a FIFO or a
    // device could keep the first read waiting for ever), and says why when
    // the file cannot be opened.
    QByteArray head;
    if (NatureOfInput(input) == InputNature::RegularFile) {
        QFile file(input);
        if (file.open(QIODevice::ReadOnly))
            head = file.read(CsvDetectionBytes);
    }
    const CsvForm form = ChosenCsvForm(head, input, choice);
    // Without a named encoding the whole file has its say on UTF-8, as when the windows open it.
    const bool detected = !choice.encoding;
    return ReadFileWith(
        input, TableFileForm::Csv, {},
        [&](ByteBlock &&block) { return ParseCsvBlock(std::move(block), form, {}, detected); },
        choice.encoding && (*choice.encoding == CsvEncoding::Utf16LE || *choice.encoding == CsvEncoding::Utf16BE));
}

TableReadResult ParseCsvInput(const QByteArray &bytes, const QString &name, const CsvInputChoice &choice)
{
    const CsvForm form = ChosenCsvForm(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), CsvDetectionBytes)),
                                       name, choice);
    try {
        return ParseCsvBlock(ByteBlock::CopyOf(bytes), form, {}, !choice.encoding);
    } catch (const std::bad_alloc &) {
        TableReadResult result;
        result.form = TableFileForm::Csv;
        result.error = TableFileError::OutOfMemory;
        result.reason = QStringLiteral("not enough memory");
        return result;
    }
}

QString CsvInfoLines(const TableReadResult &read)
{
    const CsvForm form = read.csvForm.value_or(CsvForm());
    return QStringLiteral("encoding: ") + EncodingText(form) + QStringLiteral("\nform: CSV\nseparator: ")
           + SeparatorText(form.separator) + QStringLiteral("\nheader: ")
           + (form.header ? QStringLiteral("yes") : QStringLiteral("no")) + QLatin1Char('\n');
}

QStringList CsvReadWarnings(const QString &input, const TableReadResult &read)
{
    QStringList warnings;
    if (read.csvColumnsDropped > 0)
        warnings.append(QStringLiteral("warning: '") + input + QStringLiteral("' has ")
                        + QString::number(MaxTableColumns + read.csvColumnsDropped)
                        + QStringLiteral(" columns; only the first 64 were read"));
    if (read.csvNulsDropped > 0)
        warnings.append(QStringLiteral("warning: '") + input + QStringLiteral("': ")
                        + QString::number(read.csvNulsDropped)
                        + (read.csvNulsDropped == 1 ? QStringLiteral(" NUL character was")
                                                    : QStringLiteral(" NUL characters were"))
                        + QStringLiteral(" left out of its cells"));
    if (read.unterminatedQuoteLine > 0)
        warnings.append(QStringLiteral("warning: '") + input + QStringLiteral("': the quote opened on line ")
                        + QString::number(read.unterminatedQuoteLine)
                        + QStringLiteral(" is never closed; its field runs to the end of the file"));
    return warnings;
}
