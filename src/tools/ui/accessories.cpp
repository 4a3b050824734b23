/*
 * Opens the tool windows, each as a local object whose exec blocks until the window is closed. The
 * wallpaper choice hands its request to RunFileChoice through the shared application state and
 * reads the answer from there.
 */
#include "accessories.h"

#include "appstate.h"
#include "filechoicerunner.h"
#include "frmcalculator.h"
#include "frmshowtimer.h"
#include "frmwallpaper.h"

#include <QDir>

namespace {
// The choice offers image files.
constexpr qint16 kImageFiles = 2;
} // namespace

void ShowCalculator(QWidget *owner)
{
    frmCalculator calculator(owner);
    calculator.exec();
}

void ShowClock(QWidget *owner)
{
    frmShowTimer clock(owner);
    clock.exec();
}

void ShowWallpaper(QWidget *owner)
{
    frmWallpaper wallpaper(owner);
    wallpaper.exec();
}

void ChooseWallpaper(QWidget *owner)
{
    AppState &app = App();
    FileChoice &choice = app.fileChoice;
    choice.SavedCurrentDir = QDir::currentPath();
    choice.FileChoiceMode = ChoiceLoad;
    choice.ChosenPath = app.settings.WallpaperPath;
    choice.FileChoiceKind = kImageFiles;
    app.DialogAccepted = 1;
    RunFileChoice();
    if (app.DialogAccepted == 1) {
        // Stored before the window opens, because frmWallpaper reads the path from the settings in
        // its constructor.
        app.settings.WallpaperPath = choice.ChosenPath;
        ShowWallpaper(owner);
    } else {
        QDir::setCurrent(choice.SavedCurrentDir);
    }
}
