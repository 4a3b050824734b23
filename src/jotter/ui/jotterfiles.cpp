// The jotter's file commands: New, Open, Save, Save As, inserting a file,
// the directory listing and the file information.

#include "frmjotter.h"

#include "appstate.h"
#include "documentformat.h"
#include "documentload.h"
#include "filechoicerunner.h"
#include "filemessages.h"
#include "frmjotterinfo.h"
#include "frmsaving.h"
#include "jotterrules.h"
#include "rtfwriter.h"
#include "textcontrol.h"
#include "unsafesave.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

namespace {

// The notice of a save stays this long after the file was written, so it is seen.
constexpr int SavingNoticeMs = 500;

/** Runs one file choice of @p kind in @p mode proposing @p path; true when a file was chosen. */
bool ChooseFile(qint16 mode, qint16 kind, const QString &path, qint16 presetAccepted)
{
    AppState &app = App();
    app.fileChoice.SavedCurrentDir = QDir::currentPath();
    app.fileChoice.FileChoiceMode = mode;
    app.fileChoice.ChosenPath = path;
    app.fileChoice.FileChoiceKind = kind;
    app.DialogAccepted = presetAccepted;
    RunFileChoice();
    app.fileChoice.FileChoiceMode = ChoiceLoad;
    return app.DialogAccepted != 0;
}

} // namespace

void frmJotter::RestoreCurrentDir()
{
    const QString saved = App().fileChoice.SavedCurrentDir;
    if (!saved.isEmpty())
        QDir::setCurrent(saved);
}

bool frmJotter::ProceedAfterAlteredQuestion()
{
    if (!JotterModified())
        return true;
    switch (AskToSaveAlteredText()) {
    case MessageButton::Yes:
        FileSaveAs();
        return !JotterModified();
    case MessageButton::No:
        return true;
    default:
        return false;
    }
}

void frmJotter::FileNew()
{
    if (!ProceedAfterAlteredQuestion())
        return;
    App().jotter.JotterPath = JotterRules::UntitledName();
    m_text->SetText(QString());
    m_droppedParts.clear();
    m_text->document()->clearUndoRedoStacks();
    SetJotterModified(false);
}

void frmJotter::FileOpen()
{
    if (!ProceedAfterAlteredQuestion())
        return;
    JotterState &jotter = App().jotter;
    if (!ChooseFile(ChoiceLoad, 9, jotter.JotterPath, 0)) {
        RestoreCurrentDir();
        return;
    }
    jotter.JotterPath = App().fileChoice.ChosenPath;
    // The chosen file, whatever a hand-over had left.
    jotter.JotterHandOver = 0;
    SetUpJotter();
}

void frmJotter::FileSave()
{
    const QString path = App().jotter.JotterPath;
    if (path == JotterRules::UntitledName()) {
        FileSaveAs();
        return;
    }
    if (JotterRules::SaveWouldDestroy(path)) {
        // A Word or HTML document would become plain text under its own name.
        SaveAsProposing(JotterRules::RtfNameFor(path));
        return;
    }
    if (!m_droppedParts.isEmpty()) {
        const MessageButton answer =
            ShowMessage(MessageIcon::Question, JotterRules::DroppedPartsQuestion(m_droppedParts), QString(),
                        MessageButton::Yes | MessageButton::No, MessageButton::No);
        if (answer != MessageButton::Yes) {
            FileSaveAs();
            return;
        }
    }
    SaveJotterText();
}

void frmJotter::FileSaveAs()
{
    SaveAsProposing(App().jotter.JotterPath);
}

bool frmJotter::SaveAsProposing(const QString &proposed)
{
    if (!ChooseFile(ChoiceSave, 9, proposed, 1)) {
        RestoreCurrentDir();
        return false;
    }
    App().jotter.JotterPath = App().fileChoice.ChosenPath;
    ShowCaption();
    return SaveJotterText();
}

bool frmJotter::SaveJotterText()
{
    const QString path = App().jotter.JotterPath;
    // No leaves the text altered, as a failed save does; the question said all there is.
    const UnsafeSave unsafe(path);
    if (!unsafe.Allowed())
        return false;
    FileResult result;
    {
        SavingNotice notice(SavingNoticeMs);
        result = m_text->SaveFile(path, SaveFormatForPath(path));
    }
    if (!result.ok) {
        // The text stays marked as altered: nothing of it is on the disk.
        ReportFileError(path, QStringLiteral("save"), result.reason);
        return false;
    }
    m_droppedParts.clear();
    SetJotterModified(false);
    return true;
}

void frmJotter::DirectoryListing()
{
    ChooseFile(ChoiceDirectoryListing, 99, App().jotter.JotterPath, 0);
    RestoreCurrentDir();
}

void frmJotter::InsertFile()
{
    if (!ChooseFile(ChoiceLoad, 16, App().jotter.JotterPath, 1)) {
        RestoreCurrentDir();
        return;
    }
    // The inserted file is read as Open reads it; the document keeps its own path.
    const QString path = App().fileChoice.ChosenPath;
    const DocumentFormat format = LoadFormatForPath(path);
    QTextDocument inserted;
    const DocumentReadResult result = LoadDocument(path, format, inserted);
    if (!result.ok) {
        ReportReadError(path);
        return;
    }
    if (format == DocumentFormat::PlainText)
        m_text->SetSelText(inserted.toPlainText());
    else
        m_text->SetRTFSelText(WriteRtf(inserted));
}

void frmJotter::FileInfo()
{
    ShowJotterFileInfo(App().jotter.JotterPath);
}

void frmJotter::ShowJotterFileInfo(const QString &path)
{
    const QFileInfo file(path);
    const bool readable = file.isFile() && file.isReadable();
    frmJotterInfo info(JotterRules::InfoLines(path, readable ? &file : nullptr, QDir::currentPath(),
                                              QDateTime::currentDateTime(), QLocale::system()),
                       this);
    info.exec();
}
