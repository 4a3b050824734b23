#pragma once

#include "tablestore.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <vector>

/**
 * The grid's view of one table of the store. It keeps no rows of its own:
 * every cell text is read from the table's slot, and decoded, only when the
 * grid asks for it, so a table of any length opens at once.
 *
 * Rows 0 .. TableRowCount - 1 are the table's rows; one more line at the end,
 * the new-row line, is empty: a text committed into it appends a row to the
 * table (the other cells take their column's default value). Reading never
 * marks the table modified; writing a changed cell, adding and deleting rows do.
 *
 * The columns are the grid's own (caption, default value), built from the
 * table by SetColumns; column c shows cell column c of the table.
 */
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    /** One grid column. */
    struct Column
    {
        QString caption;
        /** The text a new row gets in this column when nothing was typed there. */
        QString defaultValue;
    };

    explicit TableModel(QObject *parent = nullptr);

    /** The table shown; 0 (or any index outside the store) shows nothing. */
    TableIndex Table() const { return m_table; }
    /** Shows table @p idx and fetches again. */
    void SetTable(TableIndex idx);

    /** Replaces the grid columns and fetches again. */
    void SetColumns(const QList<Column> &columns);
    /** The grid columns. */
    const QList<Column> &Columns() const { return m_columns; }
    /** Sets the default value of column @p col for rows added later. */
    void SetColumnDefault(int col, const QString &value);

    /** Drops everything shown and fetches again from the store. */
    void ReBind();

    /** Row of the new-row line (the table's row count), or -1 when nothing is shown. */
    int NewRowLine() const;
    /** True when @p row is a row of the table (not the new-row line). */
    bool IsTableRow(int row) const;

    /**
     * Deletes table row @p row (later rows move up) and marks the table
     * modified; false for the new-row line or a row outside the table.
     */
    bool DeleteTableRow(int row);

    /**
     * Deletes the table rows of @p spans (sorted, not touching, inside the
     * table) as one operation on the store and one change of the model, and
     * marks the table modified. Returns the rows deleted.
     *
     * The rows move as long work (see RunBusyWork, "Deleting N rows"): while
     * they do, the model answers as the table was before, without reading a
     * cell of it, and busyChanged tells the view to paint nothing of it.
     */
    qint64 DeleteTableRows(const std::vector<RowSpan> &spans);

    /** True while the table's rows are being deleted: the model reads nothing of the table. */
    bool IsBusy() const { return m_busyRows >= 0; }

    /** The caption of the bar while @p count rows are deleted. */
    static QString DeletingCaption(qint64 count);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    /** The cell text as shown and edited: line breaks as "\n". */
    static QString ToShown(const QString &stored);
    /** The cell text as stored: line breaks as CR LF. */
    static QString ToStored(const QString &shown);

signals:
    /** Rows are being deleted (@p busy true) or done: nothing may paint the table meanwhile. */
    void busyChanged(bool busy);
    /** SetColumns put other columns in place of the old ones. */
    void columnsReplaced();

private:
    TableSlot *Slot() const;
    bool AppendFromNewRowLine(int col, const QString &text);

    TableIndex m_table = 0;
    QList<Column> m_columns;
    /** The new-row line as it was when the deletion started; -1 when none runs. */
    int m_busyRows = -1;
};
