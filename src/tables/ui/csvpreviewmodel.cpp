#include "csvpreviewmodel.h"

#include "tablemessages.h"

void CsvPreviewModel::SetRecords(const QList<QStringList> &records, bool header)
{
    beginResetModel();
    m_captions.clear();
    m_rows = records;
    if (header && !m_rows.isEmpty())
        m_captions = m_rows.takeFirst();
    // A ragged row widens the table, so the preview is as wide as its widest record.
    m_columns = int(m_captions.size());
    for (const QStringList &row : std::as_const(m_rows))
        m_columns = std::max(m_columns, int(row.size()));
    endResetModel();
}

QString CsvPreviewModel::Caption(int col) const
{
    return col < m_captions.size() ? m_captions.at(col)
                                   : TableMessages::DelimitedColumnCaption(col);
}

int CsvPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CsvPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CsvPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QStringList &row = m_rows.at(index.row());
    QString text = row.value(index.column());
    if (role == Qt::DisplayRole) {
        // One text line a cell: a break inside a quoted field shows as a mark, the tooltip has it
        // whole.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\u21b5"));
        text.replace(QLatin1Char('\n'), QChar(0x21b5));
        text.replace(QLatin1Char('\r'), QChar(0x21b5));
    }
    return text;
}

QVariant CsvPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    return Caption(section);
}
