#include "jotterfind.h"

#include "appstate.h"
#include "twips.h"

#include <algorithm>

namespace {

const QString &LineEnd()
{
    static const QString crLf = QStringLiteral("\r\n");
    return crLf;
}

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

/** The history's order: letter case ignored first, exact order between texts equal so. */
bool HistoryLess(const QString &a, const QString &b)
{
    const int blind = QString::compare(a, b, Qt::CaseInsensitive);
    return blind != 0 ? blind < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace

namespace JotterFindTexts {

QString NoFurtherFind(const QString &find)
{
    return QStringLiteral("No (further) find for string:") + LineEnd() + LineEnd() + Quoted(find) +
           LineEnd();
}

QString ExchangeQuestion(const QString &find, const QString &replace)
{
    return QStringLiteral("Exchange this instance ?") + LineEnd() + LineEnd() +
           QStringLiteral("Find\t") + Quoted(find) + LineEnd() + LineEnd() +
           QStringLiteral("Replace\t") + Quoted(replace) + LineEnd();
}

QString ReplaceAllQuestion(const QString &find, const QString &replace)
{
    return QStringLiteral("This operation will replace all occurrences of") + LineEnd() +
           LineEnd() + Quoted(find) + LineEnd() + LineEnd() +
           QStringLiteral("with the following string") + LineEnd() + LineEnd() + Quoted(replace) +
           LineEnd() + LineEnd() + QStringLiteral("Are you sure you want to do this?") + LineEnd();
}

QString ConfirmTitle()
{
    return QStringLiteral("Please confirm");
}

QString ReplacedLine(int count)
{
    if (count <= 0)
        return QStringLiteral("No find in this text!");
    return QString::number(count) + QStringLiteral(" replacements in this text.");
}

QString ReplacedAllLine(int count)
{
    // A number is written with a blank where a minus sign would stand.
    const QString number =
        count < 0 ? QString::number(count) : QLatin1Char(' ') + QString::number(count);
    return QStringLiteral("No of replacements: ") + number;
}

QString Summary(const QString &resultLine, const QString &find, const QString &replace)
{
    return resultLine + LineEnd() + LineEnd() + QStringLiteral("Find\t") + Quoted(find) +
           LineEnd() + LineEnd() + QStringLiteral("Replace\t") + Quoted(replace) + LineEnd();
}

QString ClearHistoryQuestion()
{
    return QStringLiteral("Clear history list now?");
}

} // namespace JotterFindTexts

namespace JotterFind {

qsizetype IndexIn(const QString &text, const QString &find, qsizetype from, bool ignoreCase)
{
    if (find.isEmpty() || from < 0 || from > text.size())
        return -1;
    return text.indexOf(find, from, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool TakesSelection(const QString &selection)
{
    return !selection.isEmpty() && selection.size() <= MaxSelectionFindLength &&
           !selection.contains(QLatin1Char('\n')) && !selection.contains(QLatin1Char('\r'));
}

QString OneLine(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QStringList SortedHistory(QStringList entries)
{
    std::stable_sort(entries.begin(), entries.end(), HistoryLess);
    return entries;
}

bool AddToHistory(QStringList &entries, const QString &text)
{
    if (text.isEmpty() || entries.size() >= MaxHistoryEntries || entries.contains(text))
        return false;
    entries.insert(std::upper_bound(entries.cbegin(), entries.cend(), text, HistoryLess) -
                       entries.cbegin(),
                   text);
    return true;
}

void StoreFindTexts(const QString &findBox, const QString &replaceBox, QStringList &entries)
{
    Settings &settings = App().settings;
    if (!replaceBox.isEmpty())
        settings.JotterReplaceText = replaceBox;
    if (!findBox.isEmpty())
        settings.JotterFindText = findBox;
    AddToHistory(entries, settings.JotterFindText);
    AddToHistory(entries, settings.JotterReplaceText);
    // Stored even when nothing was added: a list emptied by Clear History stays empty.
    App().jotter.JotterFindHistory = entries;
}

qint16 NextWindowPlace(qint16 place)
{
    return place >= 0 && place < WindowPlaceCount - 1 ? qint16(place + 1) : qint16(0);
}

QPoint WindowTopLeft(int place, const QRect &screen, const QSize &dialog)
{
    const int right = screen.width() - dialog.width();
    const int bottom = screen.height() - dialog.height() - Twips::ToPixels(BottomClearanceTwips);
    QPoint offset;
    switch (place) {
    case 1:
        offset = QPoint(right, 0);
        break;
    case 2:
        offset = QPoint(right, bottom);
        break;
    case 3:
        offset = QPoint(0, bottom);
        break;
    case 4:
        offset = QPoint(0, 0);
        break;
    default:
        offset = QPoint(right / 2, (screen.height() - dialog.height()) / 2);
        break;
    }
    return screen.topLeft() + offset;
}

} // namespace JotterFind
