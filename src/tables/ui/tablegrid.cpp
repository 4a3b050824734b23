/*
 * Shows the table's rows and keeps three things in step with them: the order in which whole rows
 * were selected, the deletion of rows, and the small button in the current cell. Keys that belong
 * to the window go out through keyPressed first and reach the view's own handling when nobody
 * accepts them. Selection changes feed m_rowOrder, while a reset, insertion or removal of rows
 * rebuilds it from the selection as it then stands. The Delete keys and the row header menu end in
 * DeleteSpans, after an open edit has been stored. The model must be set before the selection is
 * connected, because setModel creates the selection model.
 */
#include "tablegrid.h"

#include "celldelegate.h"
#include "messenger.h"
#include "tablemessages.h"
#include "tablemodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace {
// Upper limit in pixels; PlaceCellButton makes the button smaller in a low or narrow cell.
constexpr int kCellButtonSize = 16;
} // namespace

TableGrid::TableGrid(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("TableGrid"));
    m_model = new TableModel(this);
    setModel(m_model);
    m_delegate = new CellDelegate(this);
    setItemDelegate(m_delegate);
    // Window keys reported by the delegate leave through the same signal as those pressed in the
    // grid itself.
    connect(m_delegate, &CellDelegate::windowKeyPressed, this, &TableGrid::OnWindowKey);

    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setCornerButtonEnabled(true);

    // Uniform rows: the view never measures a row, whatever the table's length.
    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(8);
    rows->setDefaultAlignment(Qt::AlignCenter);
    rows->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rows, &QHeaderView::customContextMenuRequested, this, &TableGrid::ShowRowHeaderMenu);

    QHeaderView *columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(true);
    columns->setDefaultAlignment(Qt::AlignCenter);
    // Resizing a column or row moves the current cell without changing the current index, so
    // currentChanged would not move the button along.
    connect(columns, &QHeaderView::sectionResized, this, &TableGrid::PlaceCellButton);
    connect(rows, &QHeaderView::sectionResized, this, &TableGrid::PlaceCellButton);

    // As a child of the viewport the button shares the coordinates visualRect() returns and is
    // clipped to the cell area, so it cannot cover the headers.
    m_cellButton = new QToolButton(viewport());
    m_cellButton->setObjectName(QStringLiteral("cellButton"));
    m_cellButton->setText(QStringLiteral("..."));
    m_cellButton->setToolTip(QStringLiteral("Edit cell contents in window"));
    // A click must not take the focus away from the grid or from an open editor.
    m_cellButton->setFocusPolicy(Qt::NoFocus);
    m_cellButton->setFixedSize(kCellButtonSize, kCellButtonSize);
    m_cellButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: #ECE9D8; border: 1px solid #8E8F8F; padding: 0px; "
        "font-size: 7pt; } QToolButton:pressed { background: #C9C6B8; }"));
    m_cellButton->hide();
    connect(m_cellButton, &QToolButton::clicked, this, [this] {
        if (currentIndex().isValid())
            emit cellButtonClicked(currentIndex().column());
    });
    // While the table's rows move on a worker the cells are not painted (the
    // model would give empty ones): the grid keeps its last picture.
    connect(m_model, &TableModel::busyChanged, this,
            [this](bool busy) { viewport()->setUpdatesEnabled(!busy); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TableGrid::PlaceCellButton);
    // The rows selected whole, in the order the user selected them.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TableGrid::OnSelectionChanged);
    // QItemSelectionModel clears itself on a model reset without emitting selectionChanged, and
    // inserted or removed rows can shift the selected ranges. Without these connections m_rowOrder
    // would go on naming old row numbers.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TableGrid::RestartRowOrder);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TableGrid::RestartRowOrder);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TableGrid::RestartRowOrder);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TableGrid::PlaceCellButton);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TableGrid::PlaceCellButton);
}

// The modifiers must match exactly, so Ctrl+Alt+Q or Shift+F10 is no window key, while Clear
// counts with any modifier. The keypad flag is masked out, so Ctrl+1 matches on the numeric keypad
// too.
bool TableGrid::IsWindowKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event->key()) {
    case Qt::Key_Clear:
        return true;
    case Qt::Key_Q:
        return mods == Qt::AltModifier;
    case Qt::Key_1:
        return mods == Qt::ControlModifier;
    case Qt::Key_F10:
        return mods == Qt::NoModifier;
    default:
        return false;
    }
}

bool TableGrid::event(QEvent *event)
{
    // The window's keys go to the grid first, before any shortcut of the main window.
    if (event->type() == QEvent::ShortcutOverride && IsWindowKey(static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which then
        // arrives in keyPressEvent.
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void TableGrid::OnWindowKey(QKeyEvent *event)
{
    // Key events arrive accepted. Clearing the flag first makes an accept() by a receiver the sign
    // that the key was consumed, which keyPressEvent checks right after the signal; receivers must
    // therefore be connected directly.
    event->ignore();
    emit keyPressed(event);
}

void TableGrid::keyPressEvent(QKeyEvent *event)
{
    if (IsWindowKey(event)) {
        OnWindowKey(event);
        if (event->isAccepted())
            return;
        // Nobody took the key: the event gets back the accepted state Qt delivers it in and goes
        // through the normal handling.
        event->accept();
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // During an edit Delete belongs to the text, not to the rows.
    if (event->key() == Qt::Key_Delete && state() != EditingState) {
        if (mods == Qt::ControlModifier) {
            DeleteCurrentRow();
            event->accept();
            return;
        }
        // The event is accepted even when the user answers No to the question, so the key cannot
        // go on to the view and start an edit. With no row selected whole, it does go on to the
        // view.
        if (mods == Qt::NoModifier && !SelectedRowSpans().empty()) {
            DeleteSelectedRows();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TableGrid::SetCol(int col)
{
    // An unknown column is ignored, and so is an empty model, where row 0 fails the check below.
    if (col < 0 || col >= m_model->columnCount())
        return;
    const int row = std::max(currentIndex().row(), 0);
    if (row >= m_model->rowCount())
        return;
    setCurrentIndex(m_model->index(row, col));
    scrollTo(currentIndex());
}

void TableGrid::MoveRows(int rows)
{
    const int count = m_model->rowCount();
    if (count < 1)
        return;
    const QModelIndex current = currentIndex();
    const int col = current.isValid() ? current.column() : 0;
    const int from = current.isValid() ? current.row() : 0;
    // Steps past either end stop there: from row 3 of 10, -5 gives row 0 and +20 gives row 9.
    const int to = std::clamp(from + rows, 0, count - 1);
    setCurrentIndex(m_model->index(to, col));
    scrollTo(currentIndex());
}

void TableGrid::CommitEdit()
{
    if (QWidget *editor = m_delegate->OpenEditor()) {
        if (state() == EditingState) {
            // The data must be committed before the editor closes, since closing alone drops the
            // text. NoHint keeps the view from opening an editor in a neighbouring cell.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

std::vector<CellBlock> TableGrid::SelectionBlocks() const
{
    std::vector<CellBlock> blocks;
    const QItemSelection selection = selectionModel()->selection();
    // One block per selection range, with all four edges inclusive; the cost follows the number of
    // ranges, not of rows.
    blocks.reserve(size_t(selection.size()));
    for (const QItemSelectionRange &range : selection)
        blocks.push_back({range.top(), range.bottom(), range.left(), range.right()});
    return blocks;
}

std::vector<bool> TableGrid::ColumnsThatCount() const
{
    // A hidden column cannot be seen selected, so a row is whole without it;
    // with every column hidden, all of them count.
    const int columns = m_model->columnCount();
    // With four columns and column 1 hidden this becomes true, false, true, true.
    std::vector<bool> counted(size_t(std::max(columns, 0)));
    for (int c = 0; c < columns; ++c)
        counted[size_t(c)] = !isColumnHidden(c);
    if (std::find(counted.begin(), counted.end(), true) == counted.end())
        counted.assign(counted.size(), true);
    return counted;
}

std::vector<RowSpan> TableGrid::SelectedRowSpans() const
{
    // The index of the new-row line equals the number of table rows, so passing it as the row
    // count leaves that line out. A negative index counts as no rows.
    return SelectionCover::WholeRows(SelectionBlocks(), std::max(m_model->NewRowLine(), 0), ColumnsThatCount());
}

std::vector<RowSpan> TableGrid::RowSelectionInOrder() const
{
    // m_rowOrder also holds rows that are only partly selected at the moment, so it is matched
    // with the rows that are whole now.
    return SelectionCover::InOrder(m_rowOrder, SelectedRowSpans());
}

void TableGrid::OnSelectionChanged()
{
    // A row keeps its place while any of its cells stays selected (a cell
    // taken off and put back leaves it where it was); rows that became whole
    // come last, top down.
    const std::vector<CellBlock> blocks = SelectionBlocks();
    const qint64 rows = std::max(m_model->NewRowLine(), 0);
    // With rows 5 and 2 in the order and row 3 newly whole, the touched rows keep 5, 2 and then 3
    // is added. Restricting must come first, so that a row fully deselected loses its old place.
    m_rowOrder = SelectionCover::Appended(SelectionCover::Restrict(m_rowOrder, SelectionCover::TouchedRows(blocks, rows)),
                                          SelectionCover::WholeRows(blocks, rows, ColumnsThatCount()));
}

void TableGrid::RestartRowOrder()
{
    // Rows moved or the table changed under the selection: what is selected now, top down.
    m_rowOrder = SelectedRowSpans();
}

void TableGrid::SelectAllRows()
{
    const int rows = m_model->NewRowLine();
    if (rows < 1 || m_model->columnCount() < 1)
        return;
    // Select adds to the present selection, and Rows extends it over full rows.
    selectionModel()->select(QItemSelection(m_model->index(0, 0), m_model->index(rows - 1, m_model->columnCount() - 1)),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

qint64 TableGrid::SelectedRowCount() const
{
    qint64 count = 0;
    // Spans include both ends: 2 to 4 counts as 3 rows.
    for (const RowSpan &span : SelectedRowSpans())
        count += span.last - span.first + 1;
    return count;
}

int TableGrid::SelectedColumn() const
{
    // A table without rows shows its selected column on the new-row line alone.
    const qint64 rows = std::max(m_model->NewRowLine(), 1);
    // Unlike ColumnsThatCount there is no fallback here: with every column hidden all entries stay
    // false.
    std::vector<bool> inView(size_t(std::max(m_model->columnCount(), 0)));
    for (int c = 0; c < m_model->columnCount(); ++c)
        inView[size_t(c)] = !isColumnHidden(c);
    return SelectionCover::FirstWholeColumn(SelectionBlocks(), rows, inView);
}

QList<int> TableGrid::VisibleColumns() const
{
    QList<int> visible;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c))
            visible.append(c);
    }
    return visible;
}

int TableGrid::MoveToCell(int row, int col)
{
    // LocateInTable stores the returned column in its LocateMark, so the result must be the column
    // really made current, not the one asked for.
    if (row < 0 || row >= m_model->rowCount())
        return -1;
    const QList<int> visible = VisibleColumns();
    if (visible.isEmpty())
        return -1;
    int best = visible.first();
    for (int c : visible) {
        // The strict comparison keeps the left column on a tie: with 0, 2 and 4 in view, column 3
        // gives 2.
        if (std::abs(c - col) < std::abs(best - col))
            best = c;
    }
    // Only the current cell moves: the rows the user selected stay selected.
    selectionModel()->setCurrentIndex(m_model->index(row, best), QItemSelectionModel::NoUpdate);
    scrollTo(currentIndex());
    return best;
}

qint64 TableGrid::DeleteSelectedRows()
{
    // The edit is stored before the spans are read, while its row still has its old number.
    CommitEdit();
    const std::vector<RowSpan> spans = SelectedRowSpans();
    qint64 count = 0;
    for (const RowSpan &span : spans)
        count += span.last - span.first + 1;
    if (count == 0)
        return 0;
    // A single row goes without a question; for more, No is the default button.
    if (count > 1
        && ShowMessage(MessageIcon::Warning, TableMessages::DeleteRowsQuestion(count), QString(),
                       MessageButton::Yes | MessageButton::No, MessageButton::No)
               != MessageButton::Yes)
        return 0;
    return DeleteSpans(spans);
}

qint64 TableGrid::DeleteCurrentRow()
{
    CommitEdit();
    const int row = currentIndex().row();
    if (!m_model->IsTableRow(row))
        return 0;
    return DeleteSpans({{row, row}});
}

qint64 TableGrid::DeleteSpans(const std::vector<RowSpan> &spans)
{
    // Remembered now, because deleting rows can change the current index.
    const int col = std::max(currentIndex().column(), 0);
    const qint64 deleted = m_model->DeleteTableRows(spans);
    // When nothing was deleted, the selection and current cell stay as they were. Otherwise spans
    // must be sorted and not empty, as front() gives the row to return to; both callers ensure
    // this.
    if (deleted > 0) {
        clearSelection();
        // The row that took the place of the first one deleted becomes current.
        const int row = std::min(static_cast<int>(spans.front().first), m_model->rowCount() - 1);
        // If the last rows went, the new last row is taken: a span starting at 9 with 9 rows left
        // gives row 8. An empty model gives -1 and no current cell.
        if (row >= 0)
            setCurrentIndex(m_model->index(row, col));
    }
    return deleted;
}

void TableGrid::SetBackColour(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour);
    setPalette(pal);
    // The header keeps the face of buttons.
    horizontalHeader()->setPalette(QPalette());
    verticalHeader()->setPalette(QPalette());
}

void TableGrid::ShowRowHeaderMenu(const QPoint &pos)
{
    const int row = verticalHeader()->logicalIndexAt(pos);
    if (!m_model->IsTableRow(row))
        return;
    QMenu menu(this);
    QAction *remove = menu.addAction(QStringLiteral("Delete row"));
    // exec() returns null when the menu is dismissed, which ends here as well.
    if (menu.exec(verticalHeader()->mapToGlobal(pos)) != remove)
        return;
    // The row under the mouse goes, unless it belongs to a larger row selection.
    const std::vector<RowSpan> spans = SelectedRowSpans();
    const bool inSelection = std::any_of(spans.begin(), spans.end(), [row](const RowSpan &span) {
        return row >= span.first && row <= span.last;
    });
    if (inSelection) {
        DeleteSelectedRows();
        return;
    }
    // DeleteCurrentRow works on the current cell, so the clicked row has to become current first.
    // Clearing the selection leaves the current index alone, so its column can still be read.
    clearSelection();
    setCurrentIndex(m_model->index(row, std::max(currentIndex().column(), 0)));
    DeleteCurrentRow();
}

void TableGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    PlaceCellButton();
}

void TableGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Placed after the base class has scrolled, since the current cell may have left the view or
    // come back into it.
    PlaceCellButton();
}

void TableGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    PlaceCellButton();
}

void TableGrid::updateGeometries()
{
    QTableView::updateGeometries();
    PlaceCellButton();
}

void TableGrid::PlaceCellButton()
{
    if (!m_cellButton) // the view lays itself out before the button is made
        return;
    const QModelIndex current = currentIndex();
    const QRect cell = current.isValid() ? visualRect(current) : QRect();
    // Covers having no current cell, a hidden one, and one scrolled out of view.
    if (!cell.isValid() || !viewport()->rect().intersects(cell)) {
        m_cellButton->hide();
        return;
    }
    // A cell 80 wide and 14 high gives min(16, 78, 12) = 12; one 7 high gives 5, which is raised
    // to 6.
    const int size = std::min({kCellButtonSize, cell.width() - 2, cell.height() - 2});
    m_cellButton->setFixedSize(std::max(size, 6), std::max(size, 6));
    m_cellButton->move(cell.right() - m_cellButton->width(), cell.top() + 1);
    m_cellButton->show();
    // Keeps the button above other children of the viewport, such as an open editor.
    m_cellButton->raise();
}
