#pragma once

#include "listedentry.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMimeDatabase>

/**
 * The file list of the lister: one row per listed file with its name, size
 * and date of last write, and a type icon. The rows come in already sorted
 * and are replaced as a whole, so a listing costs one reset; icons are looked
 * up once per suffix and kept.
 */
class ListingModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ListingModel(QObject *parent = nullptr);

    /** Replaces every row with @p entries (in their order) in one reset. */
    void SetEntries(QList<ListedEntry> entries);
    /** The rows shown. */
    const QList<ListedEntry> &Entries() const { return m_entries; }
    /** The entry of row @p row. */
    const ListedEntry &Entry(int row) const { return m_entries.at(row); }
    /** The names of every row, in row order. */
    QStringList Names() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QIcon IconFor(const QString &name) const;

    QList<ListedEntry> m_entries;
    QMimeDatabase m_mimeTypes;
    mutable QHash<QString, QIcon> m_iconsBySuffix;
};
