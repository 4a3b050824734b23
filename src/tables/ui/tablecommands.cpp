#include "tablecommands.h"

#include "appstate.h"
#include "filechoicerunner.h"
#include "frmsavingoptions.h"
#include "frmshowtext.h"
#include "frmtableparam.h"
#include "frmtblchild.h"
#include "messenger.h"
#include "filemessages.h"
#include "tablemessages.h"
#include "tableread.h"
#include "tablewindowhost.h"
#include "tablewrite.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

namespace {
TableWindowHost *g_host = nullptr;

QWidget *DialogOwner() { return g_host ? g_host->HostWindow() : nullptr; }

/** The folder part of a path: the text before its last separator. */
QString FolderPart(const QString &path)
{
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return separator < 0 ? QString() : path.left(separator);
}

/**
 * The window of slot @p idx, made when the slot has none, with its Tag set
 * and active. Null without a main window (the commands then act on the store only).
 */
frmTBLchild *ShowSlotWindow(TableIndex idx)
{
    TableSlot &slot = App().tables.Slot(idx);
    auto *child = qobject_cast<frmTBLchild *>(slot.TableWindow.data());
    if (!g_host)
        return child;
    if (!child) {
        child = g_host->AddTableWindow(new frmTBLchild);
        slot.TableWindow = child;
    } else if (QMdiArea *area = child->mdiArea()) {
        area->setActiveSubWindow(child);
    }
    child->SetTag(QString::number(idx));
    return child;
}

void NormalPointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

TableWindowHost *TableHost() { return g_host; }

void SetTableHost(TableWindowHost *host) { g_host = host; }

namespace TableCommands {

void OpenTables(bool newSlots, bool withChoice)
{
    AppState &app = App();
    FileChoice &choice = app.fileChoice;
    if (withChoice) {
        choice.ChosenFiles.clear();
        choice.FileChoiceKind = 1;
        RunFileChoice();
        if (choice.ChosenFileCount() == 0)
            return;
        if (choice.ChosenFileCount() > 1 &&
            ShowMessage(MessageIcon::Warning,
                        TableMessages::LoadTablesQuestion(choice.ChosenFileCount()), QString(),
                        MessageButton::Yes | MessageButton::No) != MessageButton::Yes)
            return;
    }
    const QStringList paths = choice.ChosenFiles;
    TableStore &tables = app.tables;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        TableIndex idx = 0;
        if (!newSlots && i == 0) {
            tables.SizeTableStore(std::max(1, tables.SlotCount()));
            idx = 1;
            tables.Slot(1).TableSlotFree = false;
        } else {
            idx = tables.AllocateTableSlot();
            if (idx < 1)
                continue;
        }
        tables.SetCurrentTableIndex(idx);
        ShowSlotWindow(idx);
        if (paths.at(i).isEmpty()) {
            NormalPointer();
            return;
        }
        tables.Slot(idx).TablePath = paths.at(i);
        ReadTableFile(idx);
    }
    if (!paths.isEmpty())
        app.settings.LastTableFolder = FolderPart(paths.constFirst());
    NormalPointer();
}

void ReadTableFile(TableIndex idx)
{
    NormalPointer();
    TableSlot *slot = App().tables.FindSlot(idx);
    if (!slot)
        return;
    const QString path = slot->TablePath;
    const TableFileForm form = TableFileFormOf(path);
    if (form != TableFileForm::TableFile &&
        frmShowText::Ask(path, DialogOwner()) != frmShowText::AnswerYes)
        return; // nothing is read; the slot keeps what it held
    TableReadResult result = ReadTableFromFile(path, form);
    if (!result.ok())
        ReportReadError(path);
    const std::optional<qint64> colour = result.settings.colour;
    ApplyReadResult(*slot, std::move(result));
    if (auto *child = qobject_cast<frmTBLchild *>(slot->TableWindow.data())) {
        child->BuildGridColumns(idx);
        child->ApplyTableFont();
        child->ApplyCellSize();
        if (colour)
            child->SetGridBackColour(static_cast<qint32>(*colour));
    }
    slot->TableModified = false;
    NormalPointer();
}

bool SaveTable(TableIndex idx)
{
    AppState &app = App();
    TableSlot *slot = app.tables.FindSlot(idx);
    if (!app.tables.AnyTableOpen() || !slot)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TableWriteResult result =
        SaveTableSlot(*slot, app.settings.TableColour, slot->FieldDelimiter);
    NormalPointer();
    if (!result.ok()) {
        ReportFileError(slot->TablePath, QStringLiteral("save"), result.reason);
        return false;
    }
    return true;
}

bool SaveTableAs(TableIndex idx)
{
    AppState &app = App();
    TableSlot *slot = app.tables.FindSlot(idx);
    if (!app.tables.AnyTableOpen() || !slot)
        return false;
    const QString folder = FolderPart(slot->TablePath);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        QDir::setCurrent(folder);
    FileChoice &choice = app.fileChoice;
    choice.SavedCurrentDir = QDir::currentPath();
    choice.FileChoiceMode = ChoiceSave;
    choice.ChosenPath = slot->TablePath;
    choice.FileChoiceKind = slot->TableSaveFormat == TableSaveForm::TableFile ? 6 : 5;
    app.DialogAccepted = 1;
    RunFileChoice();
    if (app.DialogAccepted == 0) {
        choice.FileChoiceMode = ChoiceLoad;
        QDir::setCurrent(choice.SavedCurrentDir);
        return false;
    }
    slot->TablePath = choice.ChosenPath;
    choice.FileChoiceMode = ChoiceLoad;
    const bool saved = SaveTable(idx);
    if (slot->TableWindow)
        slot->TableWindow->setProperty("windowTitle", slot->TablePath);
    return saved;
}

bool SaveTableAsWithOptions(TableIndex idx)
{
    TableSlot *slot = App().tables.FindSlot(idx);
    if (!slot)
        return false;
    frmSavingOptions options(slot->TableSaveFormat, DialogOwner());
    options.exec();
    if (App().DialogAccepted == 0)
        return false;
    slot->TableSaveFormat = options.ChosenForm();
    return SaveTableAs(idx);
}

void NewTable()
{
    TableStore &tables = App().tables;
    const TableIndex idx = tables.AllocateTableSlot();
    if (idx < 1) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Error creating new table !"));
        return;
    }
    tables.SetCurrentTableIndex(idx);
    tables.ResetForNewTable(idx);
    frmTBLchild *child = ShowSlotWindow(idx);
    // Only "&Ok" with a title leaves the dialog; any other way out opens it again.
    while (tables.Slot(idx).TableColCount == 0) {
        frmTableParam dialog(idx, DialogOwner());
        dialog.exec();
        if (g_host && !g_host->HostWindow()->isVisible())
            break; // the program is ending
    }
    tables.Slot(idx).TableSaveFormat = TableSaveForm::TableFile;
    if (child) {
        child->BuildGridColumns(idx);
        child->ApplyTableFont();
        child->ApplyCellSize();
    }
}

} // namespace TableCommands
