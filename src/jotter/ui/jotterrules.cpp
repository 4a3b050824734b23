#include "jotterrules.h"

#include "colourcode.h"
#include "jotterdatetime.h"
#include "twips.h"

#include <algorithm>

namespace JotterRules {
namespace {

// The window goes no smaller than this, in twips.
constexpr int MinimumWidthTwips = 6500;
constexpr int MinimumHeightTwips = 3000;
// A window stored beyond the screen's edge comes back this far inside it, in twips.
constexpr int PullBackTwips = 360;

bool EndsWith(const QString &upper, const char *ending)
{
    return upper.endsWith(QLatin1String(ending));
}

} // namespace

const QList<int> &ZoomSteps()
{
    static const QList<int> steps{30, 50, 75, 90, 95, 100, 105, 110, 115, 120, 125, 150, 200};
    return steps;
}

int SmallerZoom(int zoom)
{
    const qsizetype at = ZoomSteps().indexOf(zoom);
    return at > 0 ? ZoomSteps().at(at - 1) : zoom;
}

int LargerZoom(int zoom)
{
    const qsizetype at = ZoomSteps().indexOf(zoom);
    return at >= 0 && at + 1 < ZoomSteps().size() ? ZoomSteps().at(at + 1) : zoom;
}

bool LoadsAtSetUp(const QString &path, bool exists)
{
    return path.isEmpty() || path.contains(QLatin1String("Untitled")) || exists;
}

bool SaveWouldDestroy(const QString &path)
{
    const QString upper = path.toUpper();
    return EndsWith(upper, ".DOC") || EndsWith(upper, ".DOCX") || EndsWith(upper, ".HTM") ||
           EndsWith(upper, ".HTML");
}

QString RtfNameFor(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QStringLiteral(".rtf");
}

QString AlteredQuestion(const QString &path)
{
    return path + QStringLiteral("\r\n\r\nThis text has been altered. Save it to disk?\r\n");
}

QString DroppedPartsQuestion(const QStringList &parts)
{
    return QStringLiteral("This document held parts the jotter cannot keep (") +
           parts.join(QStringLiteral(", ")) +
           QStringLiteral("). Saving replaces it without them. Save anyway?");
}

QStringList InfoLines(const QString &path, const QFileInfo *file, const QString &currentFolder,
                      const QDateTime &now, const QLocale &locale)
{
    QStringList lines;
    lines.append(QStringLiteral("Name   ") + path);
    if (path.left(8) == QLatin1String("Untitled") || !file) {
        lines.append(QStringLiteral("Archived   (not yet saved!)"));
        lines.append(QStringLiteral("File size   0"));
    } else {
        lines.append(QStringLiteral("Archived   ") +
                     locale.toString(file->lastModified(), QLocale::ShortFormat));
        // Digit groups as "###,###,###" writes them: nothing at all for 0.
        const qint64 size = file->size();
        lines.append(QStringLiteral("File size   ") + (size > 0 ? locale.toString(size) : QString()));
    }
    lines.append(QStringLiteral("Folder   ") + currentFolder);
    lines.append(QStringLiteral("Time   ") + JotterDateTime::Format(QStringLiteral("hh:mm:ss"), now, locale));
    lines.append(QStringLiteral("Date   ") +
                 JotterDateTime::Format(QStringLiteral("dddd, mmm d yyyy"), now, locale));
    return lines;
}

QColor BackColourOf(qint32 code)
{
    return code <= 0 ? QColor(Qt::white) : ColourCode::ToColour(code);
}

QColor TextColourOf(qint32 code)
{
    return code < 0 ? QColor(Qt::black) : ColourCode::ToColour(code);
}

qint32 CodeOf(const QColor &colour)
{
    return ColourCode::Of(colour);
}

QSize MinimumSize()
{
    return {Twips::ToPixels(MinimumWidthTwips), Twips::ToPixels(MinimumHeightTwips)};
}

QRect Placement(const std::array<qint32, 4> &storedTwips, const QRect &screen)
{
    int left = Twips::ToPixels(storedTwips[0]);
    int top = Twips::ToPixels(storedTwips[1]);
    int width = Twips::ToPixels(storedTwips[2]);
    int height = Twips::ToPixels(storedTwips[3]);
    const int pullBack = Twips::ToPixels(PullBackTwips);
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    if (left > screenRight)
        left = screenRight - pullBack;
    if (top > screenBottom)
        top = screenBottom - pullBack;
    if (left + width > screenRight)
        width = screenRight - left;
    if (top + height > screenBottom)
        height = screenBottom - top;
    const QSize minimum = MinimumSize();
    return {left, top, std::max(width, minimum.width()), std::max(height, minimum.height())};
}

} // namespace JotterRules
