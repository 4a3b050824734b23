#include "appstate.h"

#include "programfolder.h"

#include <memory>

namespace {
std::unique_ptr<AppState> g_app;
}

AppState &App()
{
    if (!g_app)
        g_app = std::make_unique<AppState>();
    return *g_app;
}

void ResetApp() { g_app = std::make_unique<AppState>(); }

void AppState::SetStartValues(const QString &programFolder, const QString &dataFolder)
{
    tableFind.TableFindCaseSensitive = false;
    settings.UseCommonFileDialog = 0;
    settings.TableColour = 0xFFFFFF;
    ProgramFolder = programFolder;
    settings.WallpaperPath = JoinPath(programFolder, QStringLiteral("Lattica_Wallpaper.jpg"));
    HelpFilePath = JoinPath(programFolder, QStringLiteral("Lattica_Help.rtf"));
    settings.ShortcutFilePath = JoinPath(dataFolder, QStringLiteral("Lattica.sho"));
    TextExportPath = JoinPath(dataFolder, QStringLiteral("Table_Export.txt"));
    SettingsFilePath = JoinPath(dataFolder, QStringLiteral("Lattica.ini"));
    ShippedSettingsFilePath = JoinPath(programFolder, QStringLiteral("Lattica.ini"));
}
