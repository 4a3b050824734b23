#include "texttableexport.h"

#include "tableslot.h"
#include "texttables.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// What a text table holds at most (the editor's own limits).
constexpr qint64 MaxTextTableRows = 100'000;
constexpr int MaxTextTableColumns = 64;

std::vector<int> TakenColumns(const TableSlot &table, const ExportSelection &selection)
{
    std::vector<int> columns;
    for (int col = 0; col < table.TableColCount; ++col) {
        if (selection.Writes(col))
            columns.push_back(col);
    }
    return columns;
}

} // namespace

QString TextTableCellText(const QString &cell)
{
    QString text;
    text.reserve(cell.size());
    for (const QChar c : cell) {
        if (c == u'\r')
            text.append(u' ');
        else if (c != u'\n')
            text.append(c);
    }
    return text;
}

QString TextTableRefusal(const TableSlot &table, const ExportSelection &selection)
{
    if (selection.RowCount() > MaxTextTableRows)
        return QStringLiteral("A text table holds at most 100,000 rows.");
    if (int(TakenColumns(table, selection).size()) > MaxTextTableColumns)
        return QStringLiteral("A text table holds at most 64 columns.");
    return QString();
}

QTextTable *AppendTextTable(QTextDocument &document, const TableSlot &table, const ExportSelection &selection)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // A table begins a paragraph of its own: inserted at the end of the text
    // it follows the text's last paragraph as if after a line break. Without
    // a table, the line break is written.
    const std::vector<int> columns = TakenColumns(table, selection);
    const qint64 rows = selection.RowCount();
    QTextTable *made = nullptr;
    if (rows > 0 && !columns.empty() && TextTableRefusal(table, selection).isEmpty()) {
        TextTables::NewTableLook look;
        look.cellWidthTwips = TextTableCellTwips;
        made = TextTables::Insert(cursor, int(rows), int(columns.size()), look);
    }
    if (!made)
        cursor.insertText(QStringLiteral("\n"));
    if (made) {
        // Band by band: a big text table is made of bands (TextTables), and
        // each cell is reached in its own band at once. Insert gave every
        // cell its width already.
        const QList<QTextTable *> bands = TextTables::Bands(*made);
        auto band = bands.cbegin();
        int row = 0;
        for (const RowSpan &span : selection.rows) {
            for (qint64 source = span.first; source <= span.last; ++source) {
                if (row == (*band)->rows()) {
                    ++band;
                    row = 0;
                }
                ++row;
                for (int column = 1; column <= int(columns.size()); ++column)
                    TextTables::SetCellText(**band, row, column,
                                            TextTableCellText(table.Cell(source, columns[size_t(column - 1)])));
            }
        }
    }
    cursor.endEditBlock();
    return made;
}
