#include "delimitedimport.h"

namespace DelimitedImport {
namespace {

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The length of the line end at @p i (2 for CR LF).
qsizetype LineEndLength(QStringView text, qsizetype i)
{
    return text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
}

QStringView FirstLine(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && !IsLineEnd(text.at(end)))
        ++end;
    return text.first(end);
}

// The lines of @p text, without their ends.
QList<QStringView> Lines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (!IsLineEnd(text.at(i))) {
            ++i;
            continue;
        }
        lines.append(text.sliced(start, i - start));
        i += LineEndLength(text, i);
        start = i;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

enum class FieldKind { None, Quoted, Number };

// Fills one row from @p line as the delimiter reads it.
void ReadQuotedLine(QStringView line, QChar delimiter, QStringList &row)
{
    const int last = int(row.size());
    int column = 1;
    bool inField = false;
    FieldKind kind = FieldKind::None;
    QString field;
    const auto store = [&] {
        row[column - 1] = field;
        if (column < last)
            ++column;
        field.clear();
    };
    for (const QChar c : line) {
        if (c == delimiter) {
            if (!inField) {
                inField = true;
                kind = FieldKind::Quoted;
                field.clear();
                continue;
            }
            inField = false; // and the closing delimiter stores the field below
        } else if (!inField && c != u',' && IsDigit(c)) {
            inField = true;
            kind = FieldKind::Number;
            field.clear();
        } else if (c == u',' && inField && kind == FieldKind::Number) {
            inField = false; // and the comma stores the number below
        }
        if (inField) {
            field.append(c);
        } else if (!(c == u',' && kind == FieldKind::Quoted)) {
            store();
        }
    }
    // The line's end stores what is still open: a number, or a quotation
    // never closed, which would otherwise be lost.
    if (inField)
        row[column - 1] = field;
}

void ReadPlainLine(QStringView line, QStringList &row)
{
    const int last = int(row.size());
    int column = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line.at(i) != u',')
            continue;
        row[column - 1] = line.sliced(start, i - start).toString();
        if (column < last)
            ++column;
        start = i + 1;
    }
}

} // namespace

QString BoxText(QStringView fileText)
{
    QString box;
    box.reserve(fileText.size() + fileText.size() / 16 + 2);
    for (const QStringView line : Lines(fileText)) {
        box.append(line);
        box.append(QStringLiteral("\r\n"));
    }
    return box;
}

int CountLines(QStringView text)
{
    int lines = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (IsLineEnd(text.at(i))) {
            ++lines;
            i += LineEndLength(text, i);
        } else {
            ++i;
        }
    }
    if (!text.isEmpty() && !IsLineEnd(text.back()))
        ++lines; // a last line without its end
    return lines;
}

std::optional<QChar> DelimiterOf(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed.front();
}

int CountColumns(QStringView text, std::optional<QChar> delimiter)
{
    const QStringView line = FirstLine(text);
    if (!delimiter)
        return int(line.count(u',')) + 1;
    int columns = 1;
    bool inField = false;
    FieldKind kind = FieldKind::None;
    for (const QChar c : line) {
        if (c == *delimiter) {
            inField = !inField;
            if (inField)
                kind = FieldKind::Quoted;
            continue;
        }
        if (!inField && IsDigit(c)) {
            inField = true;
            kind = FieldKind::Number;
            continue;
        }
        if (c != u',')
            continue;
        if (inField && kind == FieldKind::Number)
            inField = false;
        if (!inField)
            ++columns;
    }
    return columns;
}

Grid Parse(QStringView text, std::optional<QChar> delimiter)
{
    Grid grid;
    const QList<QStringView> lines = Lines(text);
    if (lines.isEmpty())
        return grid;
    grid.rows = int(lines.size());
    grid.columns = CountColumns(text, delimiter);
    grid.cells.reserve(grid.rows);
    for (const QStringView line : lines) {
        QStringList row(grid.columns);
        if (delimiter)
            ReadQuotedLine(line, *delimiter, row);
        else
            ReadPlainLine(line, row);
        grid.cells.append(row);
    }
    return grid;
}

} // namespace DelimitedImport
