#include "drivemap.h"
#include "frmelevon.h"
#include "pathresolver.h"
#include "processshellexecutor.h"
#include "windowsversion.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Elevon"));

    // The launcher takes no command line and keeps no files: everything it needs is
    // the system it runs on and the folder it lies in.
    const DriveMap drives;
    ProcessShellExecutor shell(drives);
    frmElevon window(QuerySystemVersion(), PathResolver(drives, QApplication::applicationDirPath()),
                     shell);
    window.show();
    return QApplication::exec();
}
