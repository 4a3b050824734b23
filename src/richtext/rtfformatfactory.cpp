/*
 * Turns the reader's character and paragraph states into Qt text formats. Fonts and colours are
 * collected first, and character states then refer to them by index, so a format is only as
 * complete as the tables were when it was built. CharFormat and BlockFormat each remember their
 * last state and result, which spares a rebuild while consecutive runs or paragraphs look alike.
 * Paragraph formats use neither table, so adding an entry drops just the remembered character
 * format.
 */
#include "rtfformatfactory.h"

#include "twips.h"

#include <QFont>

#include <algorithm>

void RtfFormatFactory::AddFont(int index, const Font &font)
{
    // A full table takes no new index, but an index it already holds can still be redefined.
    if (m_fonts.size() >= MaxFonts && !m_fonts.contains(index))
        return;
    m_fonts.insert(index, font);
    m_hasLastChars = false;
}

void RtfFormatFactory::AddColour(const QColor &colour)
{
    if (m_colours.size() < MaxColours)
        m_colours.append(colour);
    // A remembered format may have been built while this index was still past the end of the
    // table, and so without its colour.
    m_hasLastChars = false;
}

// Falls back to the default font for an unknown index, and gives null when that is missing too.
// The pointer leads into m_fonts, so use it before the next AddFont.
const RtfFormatFactory::Font *RtfFormatFactory::FindFont(int index) const
{
    auto found = m_fonts.constFind(index);
    if (found == m_fonts.constEnd())
        found = m_fonts.constFind(m_defaultFont);
    return found == m_fonts.constEnd() ? nullptr : &found.value();
}

QString RtfFormatFactory::Family(int index) const
{
    const Font *font = FindFont(index < 0 ? m_defaultFont : index);
    return font ? font->name : QString();
}

int RtfFormatFactory::CodePage(int index, int documentCodePage) const
{
    const Font *font = FindFont(index < 0 ? m_defaultFont : index);
    // A font without a positive code page of its own leaves the document's in force.
    return font && font->codePage > 0 ? font->codePage : documentCodePage;
}

QColor RtfFormatFactory::Colour(int index) const
{
    // Index 0 and anything past the table are the automatic colour.
    return index > 0 && index < m_colours.size() ? m_colours.at(index) : QColor();
}

QTextCharFormat RtfFormatFactory::CharFormat(const RtfCharState &state)
{
    // The flag is needed because a state equal to the initial m_lastChars would otherwise match
    // before anything was built.
    if (m_hasLastChars && state == m_lastChars)
        return m_lastCharFormat;

    QTextCharFormat format;
    const QString family = Family(state.font);
    if (!family.isEmpty())
        format.setFontFamilies({family});
    // Half points to points: 24 gives 12. The clamp keeps the size between 0.5 and 1638 points, so
    // zero or a negative value never reaches Qt.
    format.setFontPointSize(std::clamp(state.halfPoints, 1, 3276) / 2.0);
    if (state.bold)
        format.setFontWeight(QFont::Bold);
    if (state.italic)
        format.setFontItalic(true);
    if (state.strike)
        format.setFontStrikeOut(true);
    switch (state.underline) {
    case RtfCharState::NoUnderline: break;
    case RtfCharState::SingleUnderline: format.setUnderlineStyle(QTextCharFormat::SingleUnderline); break;
    case RtfCharState::DottedUnderline: format.setUnderlineStyle(QTextCharFormat::DotLine); break;
    case RtfCharState::DashedUnderline: format.setUnderlineStyle(QTextCharFormat::DashUnderline); break;
    case RtfCharState::WavyUnderline: format.setUnderlineStyle(QTextCharFormat::WaveUnderline); break;
    }
    if (state.vertical == RtfCharState::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (state.vertical == RtfCharState::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (state.caps == RtfCharState::AllCaps)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (state.caps == RtfCharState::SmallCaps)
        format.setFontCapitalization(QFont::SmallCaps);
    // The automatic colour comes back invalid and sets no brush, leaving the choice to whatever
    // displays the text.
    const QColor foreground = Colour(state.foreground);
    if (foreground.isValid())
        format.setForeground(foreground);
    const QColor background = Colour(state.background);
    if (background.isValid())
        format.setBackground(background);
    if (!state.href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(state.href);
    }

    m_lastChars = state;
    m_lastCharFormat = format;
    m_hasLastChars = true;
    return format;
}

QTextBlockFormat RtfFormatFactory::BlockFormat(const RtfParagraphState &state)
{
    if (m_hasLastParagraph && state.SameLayout(m_lastParagraph))
        return m_lastBlockFormat;

    QTextBlockFormat format;
    switch (state.alignment) {
    case RtfParagraphState::Left: break;
    case RtfParagraphState::Centre: format.setAlignment(Qt::AlignHCenter); break;
    case RtfParagraphState::Right: format.setAlignment(Qt::AlignRight); break;
    case RtfParagraphState::Justify: format.setAlignment(Qt::AlignJustify); break;
    }
    // Zero measures stay unset, here and below, so the format carries only properties that differ
    // from Qt's defaults.
    if (state.leftIndent != 0)
        format.setLeftMargin(Twips::ToPixels(state.leftIndent));
    if (state.rightIndent != 0)
        format.setRightMargin(Twips::ToPixels(state.rightIndent));
    if (state.firstIndent != 0)
        format.setTextIndent(Twips::ToPixels(state.firstIndent));
    if (state.spaceBefore != 0)
        format.setTopMargin(Twips::ToPixels(state.spaceBefore));
    if (state.spaceAfter != 0)
        format.setBottomMargin(Twips::ToPixels(state.spaceAfter));
    // For example, 360 gives 150 percent; the cap of 2400 limits the result to 1000 percent. A
    // spacing of zero matches no branch and leaves Qt's single spacing.
    if (state.lineSpacing > 0 && state.lineMultiple) {
        // \slN\slmult1: N/240 of single spacing.
        format.setLineHeight(std::min(state.lineSpacing, 240 * 10) * 100.0 / 240.0,
                             QTextBlockFormat::ProportionalHeight);
    } else if (state.lineSpacing > 0) {
        format.setLineHeight(Twips::ToPixels(state.lineSpacing), QTextBlockFormat::MinimumHeight);
    } else if (state.lineSpacing < 0) {
        // The sign only marks an exact height. Widening before negating matters because the lowest
        // int has no positive counterpart.
        format.setLineHeight(Twips::ToPixels(-static_cast<long long>(state.lineSpacing)),
                             QTextBlockFormat::FixedHeight);
    }
    if (!state.tabs.isEmpty())
        format.setTabPositions(state.tabs);
    if (state.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);

    m_lastParagraph = state;
    m_lastBlockFormat = format;
    m_hasLastParagraph = true;
    return format;
}
