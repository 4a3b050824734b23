// Quick view, the explorer, Glyphscout, the clock and centring of the lister.

#include "frmmygetfile.h"

#include "accessories.h"
#include "appstate.h"
#include "externalprograms.h"
#include "filemessages.h"
#include "listerstart.h"
#include "processstarter.h"
#include "programfolder.h"
#include "quickview.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QUrl>

void frmMyGetFile::OpenFileElsewhere(const QString &path, const QString &missingProgram)
{
    // One rule for every kind: the desktop's opener steps in for a program that cannot start.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ReportMissingFile(missingProgram);
}

void frmMyGetFile::QuickViewFile()
{
    bool usable = true;
    const QString name = FocusedName(&usable);
    if (name.isEmpty())
        return;
    const QString folder = PathBoxText();
    const QString path = JoinPath(folder, name);
    if (!usable) {
        ReportReadError(path);
        return;
    }
    const QuickViewChoice choice = QuickViewFor(path);
    switch (choice.kind) {
    case QuickViewKind::SuiteProgram:
    case QuickViewKind::TextTool: {
        const QString program = FindSuiteProgram(choice.program, App().ProgramFolder);
        if (program.isEmpty() || !Processes().StartDetached(program, {ResolveSuitePath(path)}, folder))
            OpenFileElsewhere(path, program.isEmpty() ? choice.program : program);
        break;
    }
    case QuickViewKind::OfficeProgram: {
        const QString program = FindOfficeProgram(App().ProgramFilesFolder, choice.program);
        if (!QFileInfo(program).isFile() || !Processes().StartDetached(program, {path}, folder))
            OpenFileElsewhere(path, program);
        return; // an office program leaves the list as it is
    }
    case QuickViewKind::RunFile:
        if (!Processes().StartDetached(path, {}, folder))
            OpenFileElsewhere(path, path);
        break;
    case QuickViewKind::Nothing:
        break;
    }
    RereadDirectory();
}

void frmMyGetFile::OpenExplorer() { QDesktopServices::openUrl(QUrl::fromLocalFile(PathBoxText())); }

void frmMyGetFile::ShowClock() { ::ShowClock(this); }

void frmMyGetFile::StartGlyphscout()
{
    const QString folder = PathBoxText();
    const QString program = FindGlyphscout(App().ProgramFolder);
    if (program.isEmpty()) {
        ReportMissingFile(JoinPath(App().ProgramFolder, QStringLiteral("glyphscout")));
        return;
    }
    // The folder exactly as the path box shows it, as one argument.
    if (!Processes().StartDetached(program, {folder}, folder))
        ReportMissingFile(program);
}

void frmMyGetFile::CentreOnScreen()
{
    if (isMaximized())
        showNormal();
    QRect area;
    if (parentWidget())
        area = parentWidget()->window()->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    const QSize size(std::max(minimumWidth(), area.width() * 95 / 100),
                     std::max(minimumHeight(), area.height() * 95 / 100));
    resize(size);
    move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}
