#include "documentpage.h"

#include "rtfproperties.h"
#include "twips.h"

#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

namespace {

// A page height past this is an editor's endless view, not paper.
constexpr double EndlessPage = 1.0e6;

int PixelsToTwips(double pixels)
{
    return int(std::lround(pixels * Twips::PerPixel));
}

} // namespace

int DocumentPage::TextWidthTwips() const
{
    return std::max(Twips::PerInch, widthTwips - leftTwips - rightTwips);
}

DocumentPage PageOf(const QTextDocument &document)
{
    DocumentPage page;
    const QTextFrameFormat root = document.rootFrame()->frameFormat();
    const QSizeF size = document.pageSize();
    const bool hasPaper = size.width() > 0 && size.height() > 0 && size.height() < EndlessPage;
    if (hasPaper) {
        page.widthTwips = PixelsToTwips(size.width());
        page.heightTwips = PixelsToTwips(size.height());
    }
    // Root margins other than the document margin were set by a reader.
    const double margin = document.documentMargin();
    auto side = [&](int property, double pixels, int &twips) {
        if (root.hasProperty(property))
            twips = root.intProperty(property);
        else if (pixels != margin)
            twips = PixelsToTwips(pixels);
    };
    side(RtfProperty::PageLeftTwips, root.leftMargin(), page.leftTwips);
    side(RtfProperty::PageRightTwips, root.rightMargin(), page.rightTwips);
    side(RtfProperty::PageTopTwips, root.topMargin(), page.topTwips);
    side(RtfProperty::PageBottomTwips, root.bottomMargin(), page.bottomTwips);
    if (root.hasProperty(RtfProperty::PageWidthTwips))
        page.widthTwips = root.intProperty(RtfProperty::PageWidthTwips);
    if (root.hasProperty(RtfProperty::PageHeightTwips))
        page.heightTwips = root.intProperty(RtfProperty::PageHeightTwips);
    return page;
}

bool HasOwnPage(const QTextDocument &document)
{
    const QTextFrameFormat root = document.rootFrame()->frameFormat();
    if (root.hasProperty(RtfProperty::PageWidthTwips) || root.hasProperty(RtfProperty::PageLeftTwips))
        return true;
    const QSizeF size = document.pageSize();
    const double margin = document.documentMargin();
    return (size.width() > 0 && size.height() > 0 && size.height() < EndlessPage) ||
           root.leftMargin() != margin || root.rightMargin() != margin;
}

void ApplyPage(const DocumentPage &page, QTextDocument &document)
{
    QTextFrame *root = document.rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // Setting the same page again would still be an edit of the document.
    if (format.hasProperty(RtfProperty::PageWidthTwips) && PageOf(document) == page)
        return;
    format.setProperty(RtfProperty::PageWidthTwips, page.widthTwips);
    format.setProperty(RtfProperty::PageHeightTwips, page.heightTwips);
    format.setProperty(RtfProperty::PageLeftTwips, page.leftTwips);
    format.setProperty(RtfProperty::PageRightTwips, page.rightTwips);
    format.setProperty(RtfProperty::PageTopTwips, page.topTwips);
    format.setProperty(RtfProperty::PageBottomTwips, page.bottomTwips);
    root->setFrameFormat(format);
}
