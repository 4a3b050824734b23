#pragma once

#include "cellstore.h"
#include "selectioncover.h"

#include <QItemSelection>
#include <QTableView>

#include <vector>

class CellDelegate;
class QKeyEvent;
class QToolButton;
class TableModel;

/**
 * The data grid of a table window: a table view over a TableModel with
 * uniform row heights (the rows are never measured, so a table of a million
 * rows scrolls from the first row to the last at once), word wrap, a
 * new-row line at the end and a small button in the current cell.
 *
 * Keys: the window's own keys (see IsWindowKey) are reported through
 * keyPressed before the grid acts; the window accepts the event to consume
 * it. Ctrl+Delete deletes the current row; Delete deletes the rows selected
 * whole through the row headers, asking first when more than one would go
 * (the headers' context menu offers "Delete row" as well). Typing starts an
 * edit; Enter stores it. While many rows are being deleted (long work, see
 * TableModel::DeleteTableRows) the grid paints none of its cells.
 */
class TableGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TableGrid(QWidget *parent = nullptr);

    /** The grid's model. */
    TableModel *Model() const { return m_model; }

    /** True for the keys the table window handles: Alt+Q, Clear, Ctrl+1, F10. */
    static bool IsWindowKey(const QKeyEvent *event);

    /** Current column (-1 when there is none). */
    int Col() const { return currentIndex().column(); }
    /** Makes column @p col current in the current row (row 0 when none). */
    void SetCol(int col);
    /** Moves the current row by @p rows (negative: up), stopping at the first and last row. */
    void MoveRows(int rows);

    /** Stores the text of an open editor and closes it. */
    void CommitEdit();

    /**
     * The table rows the grid shows selected whole (every column in view),
     * as sorted spans that do not touch; never the new-row line. Read from
     * the selection as it is now; cheap for any number of rows, since it
     * works on the selection's ranges, not its rows.
     */
    std::vector<RowSpan> SelectedRowSpans() const;

    /**
     * Deletes the rows selected whole, as one operation on the table, after
     * asking when there is more than one. Returns the rows deleted.
     */
    qint64 DeleteSelectedRows();

    /** Deletes the current row (never the new-row line). Returns the rows deleted. */
    qint64 DeleteCurrentRow();

    /**
     * The rows of SelectedRowSpans(), span by span in the order the user
     * selected them (a row keeps the place where it became whole while any of
     * its cells stays selected; rows made whole together, by a range, Ctrl+A
     * or Shift+click, come top down); never the new-row line. Cheap for any
     * number of rows.
     */
    std::vector<RowSpan> RowSelectionInOrder() const;
    /** Selects every row of the table (not the new-row line), as one range. */
    void SelectAllRows();
    /** Rows selected whole, all spans together. */
    qint64 SelectedRowCount() const;

    /** The first column, from the left, the grid shows selected whole; -1 when none is. */
    int SelectedColumn() const;

    /** True when column @p col is hidden from view. */
    bool IsColumnHidden(int col) const { return isColumnHidden(col); }
    /** Hides column @p col from view, or shows it again. */
    void SetColumnHidden(int col, bool hidden) { setColumnHidden(col, hidden); }
    /** The columns in view, left to right. */
    QList<int> VisibleColumns() const;

    /**
     * Makes cell (@p row, @p col) current and brings it into view, leaving
     * the selection as it is; a hidden
     * column gives way to the nearest column in view (the left one on a tie).
     * Returns the column made current, -1 when nothing could be (no such row,
     * or no column in view).
     */
    int MoveToCell(int row, int col);

    /** The small button in the current cell. */
    QToolButton *CellButton() const { return m_cellButton; }

    /** Sets the background of the cells. */
    void SetBackColour(const QColor &colour);

signals:
    /** A key of the window (see IsWindowKey), before the grid handles it; accept it to consume it. */
    void keyPressed(QKeyEvent *event);
    /** The cell button of column @p column was clicked. */
    void cellButtonClicked(int column);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void PlaceCellButton();
    void ShowRowHeaderMenu(const QPoint &pos);
    void OnWindowKey(QKeyEvent *event);
    qint64 DeleteSpans(const std::vector<RowSpan> &spans);
    /** The rectangles the selection is made of. */
    std::vector<CellBlock> SelectionBlocks() const;
    /** Per column, whether a row needs it selected to be whole (the columns in view). */
    std::vector<bool> ColumnsThatCount() const;
    void OnSelectionChanged();
    void RestartRowOrder();

    TableModel *m_model = nullptr;
    CellDelegate *m_delegate = nullptr;
    QToolButton *m_cellButton = nullptr;
    /**
     * Rows in the order they became whole, span by span (a row in one span
     * only); kept while any cell of the row stays selected.
     */
    std::vector<RowSpan> m_rowOrder;
};
