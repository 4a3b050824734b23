#include "tablefind.h"

#include "workprogress.h"

#include <QByteArrayMatcher>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

/** Rows gone through between two reports to the progress. */
constexpr qint64 kRowsPerReport = 4096;

bool IsAscii(QByteArrayView bytes)
{
    // Eight bytes at a time: most cells of most tables are plain ASCII.
    const char *p = bytes.data();
    qsizetype n = bytes.size();
    while (n >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ULL)
            return false;
        p += 8;
        n -= 8;
    }
    for (; n > 0; --n, ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    }
    return true;
}

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

/**
 * Case-blind search of @p folded (ASCII, letters in lower case) in @p hay.
 * Bytes beyond ASCII in @p hay never match, so a hit in a cell of another
 * script is a hit of its ASCII characters, which read the same in both
 * encodings.
 */
bool ContainsFolded(QByteArrayView hay, QByteArrayView folded)
{
    const qsizetype m = folded.size();
    const qsizetype last = hay.size() - m;
    if (last < 0)
        return false;
    const char *h = hay.data();
    const char *f = folded.data();
    const char first = f[0];
    const char firstUpper = (first >= 'a' && first <= 'z') ? static_cast<char>(first - ('a' - 'A')) : first;
    for (qsizetype i = 0; i <= last; ++i) {
        if (h[i] != first && h[i] != firstUpper)
            continue;
        qsizetype k = 1;
        while (k < m && FoldAscii(h[i + k]) == f[k])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

/** Case-blind equality of @p bytes and @p folded (ASCII, letters in lower case). */
bool EqualsFolded(QByteArrayView bytes, QByteArrayView folded)
{
    if (bytes.size() != folded.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (FoldAscii(bytes[i]) != folded[i])
            return false;
    }
    return true;
}

/**
 * @p text with every character case-folded one by one, as the case-blind
 * comparison of QString folds them.
 */
QString FoldEach(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        folded.append(QChar::fromUcs4(QChar::toCaseFolded(code)));
    }
    return folded;
}

bool AllAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; });
}

QRegularExpression MakeRegularExpression(const QString &pattern, bool caseSensitive, bool wholeCell)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(wholeCell ? QRegularExpression::anchoredPattern(pattern) : pattern,
                              options);
}

/**
 * A text to find, made ready once for all the cells of a table: most cells
 * are compared as the bytes the store keeps, and only a cell that needs it is
 * decoded (a cell beyond ASCII when case is ignored; every cell for a
 * regular expression).
 */
class CellPattern
{
public:
    CellPattern(const QString &text, const TableFindOptions &options, TextEncoding encoding)
        : m_text(text), m_options(options), m_encoding(encoding)
    {
        if (options.regularExpression) {
            m_regex = MakeRegularExpression(text, options.caseSensitive, options.wholeCell);
            m_regex.optimize();
            return;
        }
        // Both encodings keep a text's bytes whole, so an exact search can work on them.
        m_encoded = EncodeText(text, encoding);
        m_encodable = DecodeAs(m_encoded, encoding) == text;
        m_matcher.setPattern(m_encoded);
        const QString folded = FoldEach(text);
        m_foldedAscii = AllAscii(folded);
        if (m_foldedAscii)
            m_folded = folded.toLatin1();
    }

    /** False for an empty text or a regular expression that is not valid. */
    bool IsUsable() const
    {
        return !m_text.isEmpty() && (!m_options.regularExpression || m_regex.isValid());
    }

    /** True when a cell of these stored bytes (never empty) matches. */
    bool Matches(QByteArrayView bytes) const
    {
        if (m_options.regularExpression)
            return MatchesExpression(bytes);
        const bool whole = m_options.wholeCell;
        if (m_options.caseSensitive) {
            if (m_encodable)
                return whole ? bytes == QByteArrayView(m_encoded) : m_matcher.indexIn(bytes) >= 0;
            return MatchesDecoded(bytes);
        }
        if (m_foldedAscii) {
            if (whole ? EqualsFolded(bytes, m_folded) : ContainsFolded(bytes, m_folded))
                return true;
            // A few characters beyond ASCII fold to ASCII letters (the Kelvin sign to k).
            return !IsAscii(bytes) && MatchesDecoded(bytes);
        }
        // The text folds to characters beyond ASCII: no cell of ASCII alone can hold them.
        return !IsAscii(bytes) && MatchesDecoded(bytes);
    }

private:
    bool MatchesDecoded(QByteArrayView bytes) const
    {
        const QString cell = DecodeAs(bytes, m_encoding);
        const Qt::CaseSensitivity cs = m_options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        return m_options.wholeCell ? cell.compare(m_text, cs) == 0 : cell.contains(m_text, cs);
    }

    bool MatchesExpression(QByteArrayView bytes) const
    {
        QString cell = DecodeAs(bytes, m_encoding);
        // The store keeps CR LF; the grid shows a line break as "\n", and so does a pattern.
        if (bytes.contains('\r'))
            cell.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return m_regex.match(cell).hasMatch();
    }

    QString m_text;
    TableFindOptions m_options;
    TextEncoding m_encoding;
    QByteArray m_encoded;
    bool m_encodable = false;
    QByteArrayMatcher m_matcher;
    bool m_foldedAscii = false;
    QByteArray m_folded;
    QRegularExpression m_regex;
};

} // namespace

QString RegularExpressionError(const QString &pattern)
{
    const QRegularExpression regex = MakeRegularExpression(pattern, true, false);
    if (regex.isValid())
        return QString();
    return regex.errorString() + QStringLiteral(" at position ")
           + QString::number(regex.patternErrorOffset() + 1);
}

TableFindResult FindInTable(const TableSlot &slot, const QString &text,
                            const TableFindOptions &options, qint64 row, int col,
                            WorkProgress *progress)
{
    TableFindResult result;
    if (row < 0)
        return result;
    const CellStore &cells = slot.TableCells;
    const CellPattern pattern(text, options, cells.Encoding());
    if (!pattern.IsUsable())
        return result;
    // Cells outside the store's room are empty: they never match.
    const qint64 rows = std::min(slot.TableRowCount, cells.RowRoom());
    const int cols = std::min(slot.TableColCount, cells.ColumnPlaces());

    qint64 unreported = 0;
    int c = std::max(col + 1, 0);
    for (qint64 r = row; r < rows; ++r, c = 0) {
        for (; c < cols; ++c) {
            const QByteArrayView bytes = cells.CellBytes(r, c);
            if (!bytes.isEmpty() && pattern.Matches(bytes)) {
                result.found = true;
                result.row = r;
                result.col = c;
                return result;
            }
        }
        if (progress && ++unreported == kRowsPerReport) {
            progress->Add(unreported);
            unreported = 0;
        }
    }
    if (progress)
        progress->Add(unreported);
    return result;
}

TableFindResult FindInTable(const TableSlot &slot, const QString &text, bool caseSensitive,
                            qint64 row, int col)
{
    TableFindOptions options;
    options.caseSensitive = caseSensitive;
    return FindInTable(slot, text, options, row, col);
}
