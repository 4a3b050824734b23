#include "focusreturn.h"
#include "folderrules.h"
#include "frmmain.h"
#include "instancename.h"
#include "messageboxmessenger.h"
#include "programfolder.h"
#include "scouticons.h"
#include "scoutinstance.h"
#include "scoutsettings.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphscout"));
    UseMessageBoxes();
    FocusReturn::Install();
    ScoutIcons::UseDesktopIconTheme();

    // One window per user: a later start brings that one forward and ends here,
    // writing nothing; its folder is dropped.
    ScoutInstance instance;
    if (!instance.ClaimOrHandOver(GlyphscoutInstanceName()))
        return 0;

    const QString programFolder = ProgramFolder();
    ScoutPlaces places;
    places.settingsPath = JoinPath(WritableFolderFor(programFolder), ScoutSettingsFileName());
    places.shippedSettingsPath = JoinPath(programFolder, ScoutSettingsFileName());
    places.commandLine = FolderRules::CommandLineFolder(QApplication::arguments());
    places.currentFolder = QDir::currentPath();

    frmMain window(places);
    QObject::connect(&instance, &ScoutInstance::comeForwardRequested, &window,
                     &frmMain::BringForward);
    window.show();
    return QApplication::exec();
}
