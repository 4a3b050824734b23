#include "tablemodel.h"

#include "appstate.h"
#include "busywork.h"
#include "workprogress.h"

#include <algorithm>
#include <limits>

namespace {
// A view counts rows in int; one place is kept for the new-row line.
constexpr qint64 kMostShownRows = std::numeric_limits<int>::max() - 1;
} // namespace

TableModel::TableModel(QObject *parent) : QAbstractTableModel(parent) {}

TableSlot *TableModel::Slot() const { return App().tables.FindSlot(m_table); }

void TableModel::SetTable(TableIndex idx)
{
    beginResetModel();
    m_table = idx;
    endResetModel();
}

void TableModel::SetColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
    emit columnsReplaced();
}

void TableModel::SetColumnDefault(int col, const QString &value)
{
    if (col >= 0 && col < m_columns.size())
        m_columns[col].defaultValue = value;
}

void TableModel::ReBind()
{
    beginResetModel();
    endResetModel();
}

int TableModel::NewRowLine() const
{
    // While rows are deleted the view keeps seeing the table as it was.
    if (IsBusy())
        return m_busyRows;
    const TableSlot *slot = Slot();
    if (!slot || m_columns.isEmpty())
        return -1;
    return static_cast<int>(std::clamp<qint64>(slot->TableRowCount, 0, kMostShownRows));
}

bool TableModel::IsTableRow(int row) const
{
    const int line = NewRowLine();
    return row >= 0 && row < line;
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const int line = NewRowLine();
    return line < 0 ? 0 : line + 1;
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QString TableModel::ToShown(const QString &stored)
{
    QString text = stored;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString TableModel::ToStored(const QString &shown)
{
    QString text = shown;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Texts start at the top of the cell, where a wrapped text and the editor start too.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The cells are moving on the worker: nothing of them is read meanwhile.
    if (IsBusy())
        return {};
    const TableSlot *slot = Slot();
    if (!slot || !IsTableRow(index.row()) || index.column() >= m_columns.size())
        return role == Qt::EditRole && index.row() == NewRowLine() ? QVariant(QString()) : QVariant();
    // Decoded from the store on every request; nothing is kept here and
    // nothing is marked: showing a table is not a change.
    return ToShown(slot->Cell(index.row(), index.column()));
}

bool TableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() >= m_columns.size() || IsBusy())
        return false;
    TableSlot *slot = Slot();
    if (!slot)
        return false;
    const QString text = ToStored(value.toString());
    if (index.row() == NewRowLine())
        return AppendFromNewRowLine(index.column(), text);
    if (!IsTableRow(index.row()))
        return false;
    if (slot->Cell(index.row(), index.column()) == text)
        return true; // an editor closed without a change is no edit
    slot->SetCell(index.row(), index.column(), text);
    slot->TableModified = true;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool TableModel::AppendFromNewRowLine(int col, const QString &text)
{
    // Leaving the new-row line without typing anything adds no row.
    if (text.isEmpty())
        return false;
    TableSlot *slot = Slot();
    const int line = NewRowLine();
    if (line >= kMostShownRows)
        return false;
    // The new-row line becomes the new table row and a fresh one follows it.
    beginInsertRows({}, line + 1, line + 1);
    const qint64 row = slot->AppendRow();
    for (int c = 0; c < m_columns.size(); ++c) {
        const QString &value = c == col ? text : m_columns.at(c).defaultValue;
        if (!value.isEmpty())
            slot->SetCell(row, c, value);
    }
    slot->TableModified = true;
    endInsertRows();
    emit dataChanged(index(line, 0), index(line, static_cast<int>(m_columns.size()) - 1));
    emit headerDataChanged(Qt::Vertical, line, line + 1);
    return true;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section).caption)
                                                          : QVariant();
    // Row numbers count from 1 as a person counts them; the new-row line shows "*".
    if (section == NewRowLine())
        return QStringLiteral("*");
    return QString::number(section + 1);
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool TableModel::DeleteTableRow(int row)
{
    return IsTableRow(row) && DeleteTableRows({{row, row}}) == 1;
}

QString TableModel::DeletingCaption(qint64 count)
{
    return QStringLiteral("Deleting %1 %2")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
}

qint64 TableModel::DeleteTableRows(const std::vector<RowSpan> &spans)
{
    TableSlot *slot = Slot();
    if (IsBusy() || !slot || spans.empty() || !IsTableRow(static_cast<int>(spans.front().first))
        || !IsTableRow(static_cast<int>(spans.back().last)))
        return 0;
    qint64 count = 0;
    for (const RowSpan &span : spans)
        count += span.last - span.first + 1;
    // One span is one removal the view can follow; several are simpler for it as one reset.
    const bool oneSpan = spans.size() == 1;
    if (oneSpan)
        beginRemoveRows({}, static_cast<int>(spans.front().first), static_cast<int>(spans.front().last));
    else
        beginResetModel();
    // Until the removal ends the view may still ask for the old rows (a
    // resize, a header): it gets their count and numbers, never their cells.
    m_busyRows = NewRowLine();
    emit busyChanged(true);
    WorkProgress progress;
    qint64 deleted = 0;
    RunBusyWork(DeletingCaption(count), progress,
                [&] { deleted = slot->DeleteRows(spans, &progress); });
    m_busyRows = -1;
    if (oneSpan)
        endRemoveRows();
    else
        endResetModel();
    emit busyChanged(false);
    // The row numbers below the first deleted row have changed.
    const int line = NewRowLine();
    if (oneSpan && spans.front().first <= line)
        emit headerDataChanged(Qt::Vertical, static_cast<int>(spans.front().first), line);
    return deleted;
}

bool TableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count < 1 || !IsTableRow(row) || !IsTableRow(row + count - 1))
        return false;
    return DeleteTableRows({{row, row + count - 1}}) == count;
}
