#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

/**
 * The rows the CSV import dialog shows: a few records as read with the
 * chosen form. With captions on, the first record heads the columns; a
 * column that it does not reach, or every column without captions, is headed
 * "Column_" and its number, as the table will be.
 */
class CsvPreviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    /** Shows @p records, the first as the captions when @p header. */
    void SetRecords(const QList<QStringList> &records, bool header);

    /** The caption of column @p col (0-based) as the header shows it. */
    QString Caption(int col) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_captions;
    QList<QStringList> m_rows;
    int m_columns = 0;
};
