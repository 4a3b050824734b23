#include "startup.h"

#include "appstate.h"
#include "externalprograms.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "instanceserver.h"
#include "messenger.h"
#include "programfolder.h"
#include "settingsfile.h"
#include "filemessages.h"
#include "tablecommands.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

/** The later start's side of the single-instance rule; true when this start ends here. */
bool HandedOverToRunningInstance(const QString &path, int &exitCode)
{
    const QString name = InstanceServer::ServerName();
    // Only a table that exists is handed over; otherwise the running
    // instance just comes to the front.
    const QString handed = !path.isEmpty() && QFileInfo(path).isFile()
                               ? QFileInfo(path).absoluteFilePath()
                               : QString();
    switch (HandOverToRunningInstance(handed, name)) {
    case HandOverResult::NoInstance:
        return false;
    case HandOverResult::HandedOver:
        exitCode = 0;
        return true;
    case HandOverResult::Failed:
        ShowMessage(MessageIcon::Error, QStringLiteral("Error accessing Lattica"));
        exitCode = 1;
        return true;
    }
    return false;
}

} // namespace

frmMDIParent *StartLattica(const QStringList &arguments, int &exitCode)
{
    exitCode = 0;
    const QString path = ParseCommandLine(arguments);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Two starts at the same moment must not both become the first: the
    // lock makes "is anyone listening, else listen" one step.
    QLockFile lock(InstanceServer::ServerName() + QStringLiteral(".lock"));
    lock.tryLock(5000);
    if (HandedOverToRunningInstance(path, exitCode)) {
        QApplication::restoreOverrideCursor();
        return nullptr;
    }
    auto *server = new InstanceServer(qApp);
    server->Listen();
    lock.unlock();

    AppState &app = App();
    const QString programFolder = ProgramFolder();
    app.ProgramFilesFolder = FindProgramFilesFolder();
    app.SetStartValues(programFolder, WritableFolderFor(programFolder));
    if (ReadSettingsFile(app.SettingsFilePath, app.settings) == SettingsReadResult::Missing)
        ReportMissingFile(app.SettingsFilePath);

    auto *main = new frmMDIParent;
    main->setAttribute(Qt::WA_DeleteOnClose);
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
    return main;
}

int RunLattica(QApplication &app)
{
    int exitCode = 0;
    if (!StartLattica(app.arguments().mid(1), exitCode))
        return exitCode;
    return app.exec();
}
