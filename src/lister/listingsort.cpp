#include "listingsort.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

/** What one entry is compared by, worked out once instead of in every comparison. */
struct SortKey
{
    qint64 number = 0; // the size, or the moment of the last write
    QString folded;    // the name in case-folded form, compared as it stands
    qsizetype index = 0;
};

} // namespace

void SortListing(QList<ListedEntry> &entries, ListingColumn column, bool descending)
{
    const qsizetype count = entries.size();
    std::vector<SortKey> keys(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const ListedEntry &entry = entries.at(i);
        SortKey &key = keys[size_t(i)];
        key.index = i;
        key.folded = entry.name.toCaseFolded();
        if (column == ListingColumn::Size) {
            key.number = entry.size;
        } else if (column == ListingColumn::Date) {
            // A file that could not be examined has no date and goes before every dated one.
            key.number = entry.modified.isValid() ? entry.modified.toMSecsSinceEpoch()
                                                  : std::numeric_limits<qint64>::min();
        }
    }

    const auto byName = [&entries](const SortKey &a, const SortKey &b) {
        // Folding once per name instead of in each comparison keeps 100,000 names quick.
        const int byCase = QString::compare(a.folded, b.folded, Qt::CaseSensitive);
        if (byCase != 0)
            return byCase < 0;
        // Names that differ only in letter case (or not at all, when both could not be
        // decoded) still get one fixed order.
        const QByteArray &left = entries.at(a.index).rawName;
        const QByteArray &right = entries.at(b.index).rawName;
        if (left != right)
            return left < right;
        return a.index < b.index;
    };
    const auto ascending = [column, &byName](const SortKey &a, const SortKey &b) {
        if (column != ListingColumn::Name && a.number != b.number)
            return a.number < b.number;
        return byName(a, b);
    };
    if (descending)
        std::sort(keys.begin(), keys.end(),
                  [&ascending](const SortKey &a, const SortKey &b) { return ascending(b, a); });
    else
        std::sort(keys.begin(), keys.end(), ascending);

    QList<ListedEntry> sorted;
    sorted.reserve(count);
    for (const SortKey &key : keys)
        sorted.append(std::move(entries[key.index]));
    entries = std::move(sorted);
}

QString SizeText(qint64 size, const QLocale &locale)
{
    if (size == 0)
        return QString();
    // The "C" locale leaves the group separator out unless told otherwise.
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(size);
}

QString DateText(const QDateTime &modified)
{
    if (!modified.isValid())
        return QString();
    return modified.toString(QStringLiteral("MM/dd/yyyy  HH:mm"));
}
