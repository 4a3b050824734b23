#include "viewsettings.h"

#include "appstate.h"
#include "colourdialogs.h"
#include "columnchooser.h"
#include "frmresize.h"
#include "frmtblchild.h"
#include "frmwindowsize.h"
#include "gridlook.h"
#include "tablegrid.h"
#include "tablewindowhost.h"
#include "twips.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ViewSettings {

namespace {
// The table window keeps this much of its width for the row headers and the scroll bar.
constexpr qint64 kChooserMarginTwips = 720;
// Every layout leaves this much free below the main window (the task bar's place).
constexpr double kFreeBelowTwips = 320;
} // namespace

std::optional<int> SharedColumnWidthTwips(qint64 windowTwips, int visible)
{
    if (visible < 1)
        return std::nullopt;
    const double width = static_cast<double>(windowTwips - kChooserMarginTwips) / visible;
    return static_cast<int>(std::lround(width));
}

qint32 ColourCode(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

std::optional<qint32> NewTableColour(bool accepted, const QColor &chosen)
{
    if (!accepted || !chosen.isValid())
        return std::nullopt;
    const qint32 code = ColourCode(chosen);
    if (code == 0)
        return std::nullopt;
    return code;
}

QStringList LayoutEntries()
{
    return {QStringLiteral("   Same size as screen"),      QStringLiteral("   Vertical half, left"),
            QStringLiteral("   Horizontal half, top"),     QStringLiteral("   Vertical half, right"),
            QStringLiteral("   Horizontal half, below"),   QStringLiteral("   Quarter of screen size"),
            QStringLiteral("   Centred, 80% of screen")};
}

std::optional<QRect> LayoutTwips(int position, qint64 screenWidth, qint64 screenHeight)
{
    const double s = static_cast<double>(screenWidth);
    const double h = static_cast<double>(screenHeight);
    double left = 0;
    double top = 0;
    double width = s;
    double height = h - kFreeBelowTwips;
    switch (position) {
    case 0:
        break;
    case 1:
        width = s / 2;
        break;
    case 2:
        height = h / 2 - kFreeBelowTwips;
        break;
    case 3:
        left = s / 2;
        width = s / 2;
        break;
    case 4:
        top = h / 2;
        height = h / 2 - kFreeBelowTwips;
        break;
    case 5:
        left = s / 4;
        top = h / 4;
        width = s / 2;
        height = h / 2 - kFreeBelowTwips;
        break;
    case 6:
        left = s / 10;
        top = h / 10;
        width = s - 2 * (s / 10);
        height = h - 2 * (h / 10) - kFreeBelowTwips;
        break;
    default:
        return std::nullopt;
    }
    const auto whole = [](double twips) { return static_cast<int>(std::lround(twips)); };
    return QRect(whole(left), whole(top), whole(width), whole(height));
}

std::optional<QRect> LayoutOnScreen(int position, const QRect &available)
{
    const std::optional<QRect> twips =
        LayoutTwips(position, Twips::FromPixels(available.width()), Twips::FromPixels(available.height()));
    if (!twips)
        return std::nullopt;
    // Edges, not sizes, are turned into pixels: halves that meet stay edge to edge.
    const int left = Twips::ToPixels(twips->left());
    const int top = Twips::ToPixels(twips->top());
    const int right = Twips::ToPixels(qint64(twips->left()) + twips->width());
    const int bottom = Twips::ToPixels(qint64(twips->top()) + twips->height());
    // A screen too low for a layout still gets a window, however small.
    return QRect(available.left() + left, available.top() + top, std::max(right - left, 1),
                 std::max(bottom - top, 1));
}

} // namespace ViewSettings

namespace {

/** The main window: owner of the dialogs, and the window the layouts place. */
QWidget *MainWindowOf(frmTBLchild &window)
{
    QWidget *host = TableHost() ? TableHost()->HostWindow() : nullptr;
    return host ? host : window.window();
}

/** Puts the main window's frame on the rectangle of layout @p position on its screen. */
void PlaceMainWindow(QWidget &main, int position)
{
    QScreen *screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const std::optional<QRect> outer = ViewSettings::LayoutOnScreen(position, screen->availableGeometry());
    if (!outer)
        return;
    // A maximized window ignores any place it is given.
    if (main.isMaximized() || main.isFullScreen() || main.isMinimized())
        main.showNormal();
    // The layout is the whole window, its frame included; the frame's own
    // size comes off the inner size.
    const QSize frame = main.frameGeometry().size() - main.geometry().size();
    main.move(outer->topLeft());
    main.resize(std::max(outer->width() - frame.width(), 1), std::max(outer->height() - frame.height(), 1));
}

} // namespace

void ChooseFieldsToView(frmTBLchild &window)
{
    window.showMaximized();
    ColumnChooser::Of(window)->Open();
}

void ResizeTableCells(frmTBLchild &window)
{
    if (TableSlot *table = window.Table()) {
        frmResize dialog(table, MainWindowOf(window));
        dialog.exec();
    }
    window.ApplyCellSize();
}

void ChooseTableColour(frmTBLchild &window)
{
    const QColor current = GridLook::ColourFromCode(App().settings.TableColour, QApplication::palette(window.Grid()));
    const ColourDialogResult result = ColourDialog().Choose(current, MainWindowOf(window));
    const std::optional<qint32> colour = ViewSettings::NewTableColour(result.accepted, result.colour);
    if (!colour)
        return;
    App().settings.TableColour = *colour;
    // Only this grid changes now; the others keep theirs until they are opened anew.
    window.SetGridBackColour(*colour);
}

void SetScreenSize(frmTBLchild &window)
{
    QWidget *main = MainWindowOf(window);
    frmWindowSize dialog(main);
    if (dialog.exec() == QDialog::Accepted) {
        window.showNormal();
        PlaceMainWindow(*main, App().WindowLayoutChoice);
    }
    // What a resize of the table window does: the grid takes the focus (it fills the window by itself).
    window.Grid()->setFocus();
}
