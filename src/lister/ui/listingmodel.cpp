#include "listingmodel.h"

#include "listingsort.h"

#include <QFileIconProvider>
#include <QFileInfo>

ListingModel::ListingModel(QObject *parent) : QAbstractTableModel(parent) {}

void ListingModel::SetEntries(QList<ListedEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

QStringList ListingModel::Names() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const ListedEntry &entry : m_entries)
        names.append(entry.name);
    return names;
}

int ListingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int ListingModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 3; }

QVariant ListingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const ListedEntry &entry = m_entries.at(index.row());
    const auto column = static_cast<ListingColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (column == ListingColumn::Name)
            return entry.name;
        // A file that could not be examined shows its name only.
        if (!entry.usable)
            return QString();
        return column == ListingColumn::Size ? SizeText(entry.size) : DateText(entry.modified);
    case Qt::DecorationRole:
        if (column == ListingColumn::Name && entry.usable)
            return IconFor(entry.name);
        return {};
    case Qt::TextAlignmentRole:
        if (column == ListingColumn::Size)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ListingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return QStringLiteral("Name");
    case 1:
        return QStringLiteral("Size");
    case 2:
        return QStringLiteral("mm/dd/yyyy");
    default:
        return {};
    }
}

QIcon ListingModel::IconFor(const QString &name) const
{
    // Every file of one suffix shares one type and so one picture.
    const QString suffix = QFileInfo(name).suffix().toLower();
    const auto found = m_iconsBySuffix.constFind(suffix);
    if (found != m_iconsBySuffix.constEnd())
        return *found;
    const QMimeType type = m_mimeTypes.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    m_iconsBySuffix.insert(suffix, icon);
    return icon;
}
