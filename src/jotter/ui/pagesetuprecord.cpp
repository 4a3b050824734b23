#include "pagesetuprecord.h"

#include "documentpage.h"
#include "twips.h"

#include <cstdlib>

namespace {

// How far a size may be from a paper's and still be that paper: the boxes
// show hundredths of a centimetre, about six twips apart.
constexpr qint64 PaperTolerance = 4;
constexpr qint64 LargestLength = 32767;

} // namespace

const QList<PaperSize> &PaperSizes()
{
    static const QList<PaperSize> papers = {
        {QStringLiteral("A4"), 11906, 16837},    {QStringLiteral("A5"), 8418, 11906},
        {QStringLiteral("B5"), 9978, 14174},     {QStringLiteral("Letter"), 12240, 15840},
        {QStringLiteral("Legal"), 12240, 20160},
    };
    return papers;
}

QStringList PaperSizeEntries()
{
    QStringList entries;
    for (const PaperSize &paper : PaperSizes())
        entries.append(paper.name);
    entries.append(QStringLiteral("User Defined"));
    return entries;
}

int DetectPaperSize(qint32 width, qint32 height)
{
    const QList<PaperSize> &papers = PaperSizes();
    for (int i = 0; i < papers.size(); ++i) {
        if (std::llabs(qint64(width) - papers[i].width) <= PaperTolerance &&
            std::llabs(qint64(height) - papers[i].height) <= PaperTolerance)
            return i;
    }
    return UserDefinedPaper;
}

bool PageValuesValid(const PageSetupRecord &record)
{
    // 64 bits: the boxes can hold any 32-bit value, and sums of them must not wrap.
    const qint64 width = record.pageWidth;
    const qint64 height = record.pageHeight;
    const auto within = [](qint64 margin, qint64 side) { return margin > 0 && margin <= side; };
    if (!(width > 0 && width * 2 < LargestLength) || !(height > 0 && height <= LargestLength))
        return false;
    if (!within(record.leftMargin, width) || !within(record.rightMargin, width) ||
        !within(record.topMargin, height) || !within(record.bottomMargin, height))
        return false;
    // Margins that leave no room for text would make a page nothing can be written on.
    return width - record.leftMargin - record.rightMargin >= Twips::PerInch &&
           height - record.topMargin - record.bottomMargin >= Twips::PerInch;
}

PageSetupRecord RecordFromPage(const DocumentPage &page)
{
    PageSetupRecord record;
    record.leftMargin = page.leftTwips;
    record.topMargin = page.topTwips;
    record.rightMargin = page.rightTwips;
    record.bottomMargin = page.bottomTwips;
    record.pageHeight = page.heightTwips;
    record.pageWidth = page.widthTwips;
    record.paperSize = qint16(DetectPaperSize(page.widthTwips, page.heightTwips));
    return record;
}

DocumentPage PageFromRecord(const PageSetupRecord &record)
{
    DocumentPage page;
    page.leftTwips = record.leftMargin;
    page.topTwips = record.topMargin;
    page.rightTwips = record.rightMargin;
    page.bottomTwips = record.bottomMargin;
    page.heightTwips = record.pageHeight;
    page.widthTwips = record.pageWidth;
    return page;
}
