#include "startup.h"

#include "appstate.h"
#include "elementlists.h"
#include "externalprograms.h"
#include "filemessages.h"
#include "focusreturn.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "instanceserver.h"
#include "messageboxmessenger.h"
#include "messenger.h"
#include "programfolder.h"
#include "settingsfile.h"
#include "tablecommands.h"
#include "windowlister.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

/**
 * The single-instance rule. True when a running instance was found and this
 * start ends here (@p exitCode set); otherwise this start is the first and
 * @p server listens under @p name.
 */
bool HandedOverToRunningInstance(const QString &path, const QString &name, InstanceServer *&server,
                                 int &exitCode)
{
    // Only a table that exists is handed over; otherwise the running
    // instance just comes to the front.
    const QString handed = !path.isEmpty() && QFileInfo(path).isFile()
                               ? QFileInfo(path).absoluteFilePath()
                               : QString();
    // Two starts at the same moment must not both become the first: the lock
    // makes "is anyone listening, else listen" one step. It is let go as soon
    // as a running instance answers, so that no later start waits on this one.
    QLockFile lock(name + QStringLiteral(".lock"));
    lock.tryLock(5000);
    const HandOverResult result =
        HandOverToRunningInstance(handed, name, kHandOverWaitMs, [&lock] { lock.unlock(); });
    if (result == HandOverResult::NoInstance) {
        server = new InstanceServer(qApp);
        server->Listen(name);
        return false;
    }
    lock.unlock();
    exitCode = 0;
    if (result == HandOverResult::Failed) {
        QApplication::restoreOverrideCursor();
        ShowMessage(MessageIcon::Error, QStringLiteral("Error accessing Lattica"));
        exitCode = 1;
    }
    return true;
}

/** Reads the settings: the user's own file, else the one shipped beside the program. */
void ReadSettings(AppState &app)
{
    const QString source = FileToRead(app.SettingsFilePath, app.ShippedSettingsFilePath);
    // The message names the file this run will write, which is the one the user can
    // put in place.
    if (source.isEmpty() || ReadSettingsFile(source, app.settings) == SettingsReadResult::Missing)
        ReportMissingFile(app.SettingsFilePath);
}

} // namespace

frmMDIParent *StartLattica(const QStringList &arguments, int &exitCode, const StartPlaces &places)
{
    exitCode = 0;
    const QString path = ParseCommandLine(arguments);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    InstanceServer *server = nullptr;
    const QString name =
        places.serverName.isEmpty() ? InstanceServer::ServerName() : places.serverName;
    if (HandedOverToRunningInstance(path, name, server, exitCode)) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return nullptr;
    }

    // A later start handing over its table while a message below is up only
    // queues it: the server keeps it until the receiver is ready, at the end.
    AppState &app = App();
    const QString programFolder =
        places.programFolder.isEmpty() ? ProgramFolder() : places.programFolder;
    const QString dataFolder =
        places.dataFolder.isEmpty() ? WritableFolderFor(programFolder) : places.dataFolder;
    app.ProgramFilesFolder = FindProgramFilesFolder();
    app.SetStartValues(programFolder, dataFolder);
    ReadSettings(app);

    auto *main = new frmMDIParent;
    main->setAttribute(Qt::WA_DeleteOnClose);
    // The server ends with the main window, which gives the name free again.
    server->setParent(main);
    main->ApplyPlacement();
    main->AttachInstanceServer(server);
    main->show();

    app.tables.SetCurrentTableIndex(1);
    app.tables.SizeTableStore(1);
    auto *placeholder = main->AddTableWindow(new frmTBLchild);
    placeholder->setWindowTitle(QStringLiteral("Untitled_1"));
    app.tables.Slot(1).TableWindow = placeholder;

    if (!path.isEmpty()) {
        if (QFileInfo(path).isFile()) {
            QDir::setCurrent(QFileInfo(path).absolutePath());
            app.fileChoice.ChosenFiles = {QFileInfo(path).absoluteFilePath()};
            TableCommands::OpenTables(false, false);
            placeholder->setWindowTitle(app.fileChoice.ChosenFiles.constFirst());
        } else {
            ReportMissingFile(path);
        }
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Only now do handed-over tables open: after the command line's table.
    server->ReceiverReady();
    return main;
}

int RunLattica(QApplication &app)
{
    UseMessageBoxes();
    FocusReturn::Install();
    RegisterShapeFont();
    // Every file choice goes through the program's own lister unless the settings say otherwise.
    InstallWindowLister();
    int exitCode = 0;
    if (!StartLattica(app.arguments().mid(1), exitCode))
        return exitCode;
    return app.exec();
}
