#pragma once

#include <QColor>
#include <QRect>
#include <QStringList>

#include <optional>

class frmTBLchild;

/** "Columns to view": the column chooser over @p window's grid (the window is maximized first). */
void ChooseFieldsToView(frmTBLchild &window);
/** "Resize table cells": the row-height and column-width levels of @p window's table, then applied. */
void ResizeTableCells(frmTBLchild &window);
/** "Colour for table": the colour of all grids, applied to @p window's at once. */
void ChooseTableColour(frmTBLchild &window);
/** "Set screen size": one of the main window's layouts on the screen. */
void SetScreenSize(frmTBLchild &window);

/**
 * The rules of the view commands, kept free of widgets: the width of the
 * columns left in view, the stored colour values, the main window's layouts.
 */
namespace ViewSettings {

/**
 * The width in twips of each of @p visible columns that share a table
 * window @p windowTwips wide: (width - 720) / visible, rounded to the nearest
 * twip. Nothing when no column is in view (no width is set then).
 */
std::optional<int> SharedColumnWidthTwips(qint64 windowTwips, int visible);

/** The stored value of @p colour: red + 256 * green + 65536 * blue. */
qint32 ColourCode(const QColor &colour);

/**
 * The table colour after the colour dialog: nothing when it was cancelled
 * or the colour chosen is black (value 0), else the stored value of @p chosen.
 */
std::optional<qint32> NewTableColour(bool accepted, const QColor &chosen);

/** The main window's layouts as the list of "Set screen size" shows them, by position. */
QStringList LayoutEntries();

/**
 * The main window's rectangle in twips for layout @p position on a screen
 * @p screenWidth by @p screenHeight twips (left, top, width, height; 320
 * twips stay free below it). Nothing for a position that is no layout.
 */
std::optional<QRect> LayoutTwips(int position, qint64 screenWidth, qint64 screenHeight);

/**
 * The main window's outer rectangle in pixels for layout @p position on a
 * screen whose available area is @p available: the layout of LayoutTwips
 * with that area's top left as 0, 0. Nothing for a position that is no layout.
 */
std::optional<QRect> LayoutOnScreen(int position, const QRect &available);

} // namespace ViewSettings
