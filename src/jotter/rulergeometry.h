#pragma once

#include <QList>
#include <QPoint>

/** A paragraph's indents in twips: left and right from the text's edges, the first line from the left indent. */
struct RulerIndents
{
    int left = 0;
    int right = 0;
    int firstLine = 0;

    bool operator==(const RulerIndents &) const = default;
};

/**
 * The arithmetic of the editor's ruler, free of widgets: where a length in
 * twips from the text's left edge stands on the ruler at a zoom and a
 * horizontal scroll position, and back; the 1/8 cm grid that dragged marks
 * snap to; which mark lies under a point; the indents a dragged mark gives.
 *
 * The ruler is split in two bands: the first-line mark hangs from the top
 * of the upper band, the left and right indent marks and the tab marks
 * stand on the bottom of the lower band, where a click also sets a tab.
 */
class RulerGeometry
{
public:
    /** The mark a point of the ruler touches. */
    enum class Mark { None, FirstLine, LeftIndent, RightIndent, Tab };

    /** What lies under a point: a mark, and for a tab mark its place in the tab list. */
    struct Hit
    {
        Mark mark = Mark::None;
        int tab = -1;

        bool operator==(const Hit &) const = default;
    };

    /** Half the width of an indent mark in pixels, the reach of a click around it. */
    static constexpr int IndentReach = 5;
    /** How far beside a tab mark a click still takes the mark, in pixels. */
    static constexpr int TabReach = 4;
    /** The narrowest a line may get between the indents, in twips (half a centimetre). */
    static constexpr int NarrowestLine = 284;

    /**
     * A ruler at @p zoomPercent whose text starts at ruler x @p textLeft when
     * nothing is scrolled, scrolled by @p scroll view pixels, for a text
     * @p textWidth twips wide, @p height pixels high.
     */
    RulerGeometry(int zoomPercent, int textLeft, int scroll, int textWidth, int height);

    int Zoom() const { return m_zoom; }
    int TextWidth() const { return m_textWidth; }
    int Height() const { return m_height; }

    /** View pixels a twip takes at the ruler's zoom. */
    double PixelsPerTwip() const;
    /** The ruler x of a length in twips from the text's left edge (may lie outside the ruler). */
    int XOf(int twips) const;
    /** The length in twips from the text's left edge of ruler x @p x. */
    int TwipsAt(int x) const;

    /** @p twips rounded to the nearest 1/8 cm (70.875 twips), so whole centimetres stay exact. */
    static int Snap(int twips);

    /** Whether @p y lies in the lower band, where tabs and the left and right indents stand. */
    bool InLowerBand(int y) const;

    /** The ruler x of the first-line, left and right indent marks of @p indents. */
    int FirstLineX(const RulerIndents &indents) const;
    int LeftX(const RulerIndents &indents) const;
    int RightX(const RulerIndents &indents) const;

    /**
     * The mark under @p point: the first-line mark in the upper band, the left
     * indent mark in the lower band, the right indent mark in either, then
     * the nearest tab mark in the lower band.
     */
    Hit HitTest(QPoint point, const RulerIndents &indents, const QList<int> &tabs) const;

    /**
     * The indents after mark @p mark of @p start is dragged to ruler x @p x,
     * snapped to the grid (the right indent from the text's right edge).
     * The first-line mark moves alone; the left mark keeps the first line
     * where it stands; the right mark moves the right indent. No indent goes
     * into a margin and a line keeps NarrowestLine.
     */
    RulerIndents Dragged(Mark mark, int x, const RulerIndents &start) const;

    /**
     * The tab stop a click at ruler x @p x sets, snapped to the grid; nothing
     * (-1) when it falls outside the text (at or left of its left edge, past
     * its right edge).
     */
    int TabAt(int x) const;

    /** @p tabs with @p position added, in order and without doubles. */
    static QList<int> WithTab(const QList<int> &tabs, int position);

private:
    int m_zoom;
    int m_origin; // ruler x of the text's left edge as scrolled
    int m_textWidth;
    int m_height;
};
