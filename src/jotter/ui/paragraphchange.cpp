#include "paragraphchange.h"

#include "textcontrol.h"
#include "twips.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

// The editor keeps lengths in pixels of 15 twips, unrounded, as TextControl does.
double TwipsToPixels(int twips)
{
    return double(twips) / Twips::PerPixel;
}

Qt::Alignment QtAlignment(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

ParagraphChange IndentChange(int tabTwips, int factor, bool hanging, bool rightIndent)
{
    if (factor <= 0)
        return DeleteIndentChange();
    ParagraphChange change;
    change.alignment = 3;
    change.leftIndent = tabTwips * factor;
    if (rightIndent)
        change.rightIndent = tabTwips;
    if (hanging)
        change.firstLineIndent = -tabTwips * factor;
    return change;
}

ParagraphChange DeleteIndentChange()
{
    return {3, 0, 0, 0};
}

ParagraphChange AlignChange(int choice)
{
    if (choice == 0)
        return {0, 0, 0, 0};
    if (choice >= 1 && choice <= 3)
        return {choice, std::nullopt, std::nullopt, std::nullopt};
    return {};
}

void ApplyParagraphChange(TextControl &control, const ParagraphChange &change)
{
    if (change == ParagraphChange{})
        return;
    QTextBlockFormat format;
    if (change.alignment)
        format.setAlignment(QtAlignment(*change.alignment));
    // The side indents cannot go past the text's edges, as in SetIndents().
    if (change.leftIndent)
        format.setLeftMargin(TwipsToPixels(std::max(0, *change.leftIndent)));
    if (change.rightIndent)
        format.setRightMargin(TwipsToPixels(std::max(0, *change.rightIndent)));
    if (change.firstLineIndent)
        format.setTextIndent(TwipsToPixels(*change.firstLineIndent));
    // Merging only the values set keeps each paragraph's others as they are.
    QTextCursor cursor = control.textCursor();
    cursor.beginEditBlock();
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

int ParagraphAlignment(const TextControl &control)
{
    const Qt::Alignment alignment = control.textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignJustify)
        return 3;
    if (alignment & Qt::AlignHCenter)
        return 2;
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return 1;
    return 0;
}
