#include "typedtabstops.h"

#include "textcontrol.h"
#include "twips.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace {

// The farthest stop kept: what the RTF reader takes back from a file, and far
// inside what the text layout can place.
constexpr qint64 FarthestStopTwips = qint64(1) << 24;

// The editor keeps lengths in pixels of 15 twips, unrounded, as TextControl does.
double TwipsToPixels(qint64 twips)
{
    return double(twips) / Twips::PerPixel;
}

int PixelsToTwips(double pixels)
{
    return int(std::lround(pixels * Twips::PerPixel));
}

void SortByPosition(QList<TypedTabStop> &stops)
{
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TypedTabStop &a, const TypedTabStop &b) { return a.twips < b.twips; });
}

QTextOption::TabType OptionType(TabType type)
{
    switch (type) {
    case TabType::Right:
        return QTextOption::RightTab;
    case TabType::Centred:
        return QTextOption::CenterTab;
    case TabType::Decimal:
        return QTextOption::DelimiterTab;
    case TabType::Left:
        break;
    }
    return QTextOption::LeftTab;
}

TabType TypeOf(QTextOption::TabType type)
{
    switch (type) {
    case QTextOption::RightTab:
        return TabType::Right;
    case QTextOption::CenterTab:
        return TabType::Centred;
    case QTextOption::DelimiterTab:
        return TabType::Decimal;
    case QTextOption::LeftTab:
        break;
    }
    return TabType::Left;
}

QList<TypedTabStop> StopsOf(const QTextBlockFormat &format)
{
    QList<TypedTabStop> stops;
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    for (const QTextOption::Tab &tab : tabs)
        stops.append({PixelsToTwips(tab.position), TypeOf(tab.type)});
    SortByPosition(stops);
    return stops;
}

QList<QTextOption::Tab> TabsOf(const QList<TypedTabStop> &stops)
{
    QList<QTextOption::Tab> tabs;
    for (const TypedTabStop &stop : stops) {
        const QTextOption::TabType type = OptionType(stop.type);
        const QChar delimiter = type == QTextOption::DelimiterTab ? QLatin1Char('.') : QChar();
        tabs.append(QTextOption::Tab(TwipsToPixels(stop.twips), type, delimiter));
    }
    return tabs;
}

} // namespace

QList<TypedTabStop> EvenTabStops(const QList<TypedTabStop> &existing, qint32 widthTwips, TabType type,
                                 bool clearFirst)
{
    QList<TypedTabStop> old = existing;
    SortByPosition(old);
    if (widthTwips <= 0)
        return clearFirst ? QList<TypedTabStop>() : old; // no width: the old stops stay unless cleared
    QList<TypedTabStop> stops;
    for (qint64 i = 1; i <= EvenTabStopCount && i * widthTwips <= FarthestStopTwips; ++i)
        stops.append({int(i * widthTwips), type});
    if (!clearFirst) {
        // Stops past the fourteenth stay, unless a new stop now stands where one stood.
        for (qsizetype i = EvenTabStopCount; i < old.size(); ++i) {
            const bool taken = std::any_of(stops.cbegin(), stops.cend(),
                                           [&](const TypedTabStop &s) { return s.twips == old[i].twips; });
            if (!taken)
                stops.append(old[i]);
        }
    }
    SortByPosition(stops);
    return stops;
}

QList<TypedTabStop> TypedTabStops(const TextControl &control)
{
    return StopsOf(control.textCursor().blockFormat());
}

void SetEvenTabStops(TextControl &control, qint32 widthTwips, TabType type, bool clearFirst)
{
    if (widthTwips <= 0 && !clearFirst)
        return; // nothing to set and nothing to clear: not even an empty edit
    const QTextCursor selection = control.textCursor();
    QTextDocument *document = control.document();
    QTextBlock block = document->findBlock(selection.selectionStart());
    const QTextBlock last = document->findBlock(selection.selectionEnd());
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (;; block = block.next()) {
        if (!block.isValid())
            break;
        QTextBlockFormat format = block.blockFormat();
        const QList<TypedTabStop> stops = EvenTabStops(StopsOf(format), widthTwips, type, clearFirst);
        format.setTabPositions(TabsOf(stops));
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

int FirstTabStopTwips(const TextControl &control)
{
    const QList<TypedTabStop> stops = TypedTabStops(control);
    if (stops.isEmpty())
        return DefaultTabTwips;
    return std::clamp(stops.first().twips, 0, 32767);
}
