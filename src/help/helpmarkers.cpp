#include "helpmarkers.h"

#include <array>

namespace HelpMarkers {

namespace {

bool EndsTitle(QChar c)
{
    // The document's plain text ends its lines with LF; raw document text uses
    // the Unicode separators, a plain file CR.
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator || c == QChar(kMarker);
}

/** Where the entry at index @p at hangs when no entry of the level above came before it. */
int NearestLowerLevel(const QList<HelpEntry> &entries, qsizetype at)
{
    const int level = entries.at(at).level;
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (entries.at(i).level < level)
            return entries.at(i).number;
    }
    return 0;
}

} // namespace

QList<HelpEntry> Read(const QString &text)
{
    QList<HelpEntry> entries;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(QChar(kMarker), from);
        if (at < 0)
            break;
        const QStringView examined = QStringView(text).mid(at, kExamined);
        HelpEntry entry;
        qsizetype titleStart = 1;
        if (examined.size() > 1 && examined.at(1) >= u'1' && examined.at(1) <= u'4') {
            entry.level = examined.at(1).unicode() - u'0';
            entry.hasLevelDigit = true;
            titleStart = 2;
        }
        qsizetype titleEnd = titleStart;
        while (titleEnd < examined.size() && !EndsTitle(examined.at(titleEnd)))
            ++titleEnd;
        entry.title = examined.mid(titleStart, titleEnd - titleStart).toString();
        entry.position = at + 1;
        entry.number = static_cast<int>(entries.size()) + 1;
        entries.append(entry);
        // The search goes on right after the examined title: a "§" that ended it starts the next
        // entry.
        from = at + titleEnd;
    }

    // The most recent entry of each level that later entries hang under.
    std::array<int, 5> latest{};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        HelpEntry &entry = entries[i];
        if (i == 0) {
            entry.parent = 0;
            latest[1] = entry.number;
            latest[static_cast<size_t>(entry.level)] = entry.number;
            continue;
        }
        switch (entry.level) {
        case 1:
            entry.parent = 0;
            break;
        case 2:
            entry.parent = latest[1];
            break;
        default: {
            const int above = latest[static_cast<size_t>(entry.level - 1)];
            entry.parent = above != 0 ? above : NearestLowerLevel(entries, i);
            break;
        }
        }
        latest[static_cast<size_t>(entry.level)] = entry.number;
    }
    return entries;
}

QString NodeKey(int number)
{
    return QStringLiteral("X_") + QString::number(number);
}

} // namespace HelpMarkers
