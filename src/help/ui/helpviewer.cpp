#include "helpviewer.h"

#include "appstate.h"
#include "filemessages.h"
#include "frmtreehelp.h"

#include <QFileInfo>

void ShowHelpText(QWidget *owner)
{
    const QString path = App().HelpFilePath;
    if (!QFileInfo::exists(path)) {
        ReportMissingFile(path);
        return;
    }
    frmTreeHelp viewer(owner);
    viewer.exec();
}
