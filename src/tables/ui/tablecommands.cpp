#include "tablecommands.h"

#include "appstate.h"
#include "busywork.h"
#include "csvread.h"
#include "csvwrite.h"
#include "filechoicerunner.h"
#include "frmcsvimport.h"
#include "frmsaving.h"
#include "frmsavingoptions.h"
#include "frmshowtext.h"
#include "frmtableparam.h"
#include "frmtblchild.h"
#include "loadedtables.h"
#include "messenger.h"
#include "filemessages.h"
#include "tablemessages.h"
#include "tableread.h"
#include "tablewindowhost.h"
#include "tablewrite.h"
#include "inputfile.h"
#include "unsafesave.h"
#include "workprogress.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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

/**
 * After a read that gave no table: the slot is given up (its old cells go)
 * and its window stays open holding no table, like the start-up placeholder,
 * so nothing can save an empty table over the file.
 */
void LeaveWindowWithoutTable(TableIndex idx, const QString &caption)
{
    TableStore &tables = App().tables;
    TableSlot &slot = tables.Slot(idx);
    auto *child = qobject_cast<frmTBLchild *>(slot.TableWindow.data());
    tables.ReleaseTableSlot(idx);
    if (child) {
        child->SetTag(QString());
        child->ClearGridColumns();
        child->setWindowTitle(caption);
    }
}

/** The name of the file @p path, as the bar of long work shows it. */
QString FileNameOf(const QString &path)
{
    return path.mid(
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
}

QString SavingCaption(const QString &path) { return QStringLiteral("Saving ") + FileNameOf(path); }

/** Said (warning) after reading a CSV file whose quote opened on line @p line never closes. */
QString UnterminatedQuoteWarning(qint64 line)
{
    return QStringLiteral("A quoted field that starts on line ") + QString::number(line) +
           QStringLiteral(" is not closed; the rest of the file was read into it.");
}

/** Said (warning) after reading a CSV file of @p columns columns, more than a table keeps. */
QString ColumnsDroppedWarning(qint64 columns)
{
    return QStringLiteral("This file has ") + QString::number(columns) +
           QStringLiteral(" columns; only the first ") + QString::number(MaxTableColumns) +
           QStringLiteral(" were kept. Save will ask for a new name, so that the file is not "
                          "overwritten with fewer columns.");
}

/** Said (warning) after reading a CSV file whose cells held @p count NUL characters, left out. */
QString NulsDroppedWarning(qint64 count)
{
    return QStringLiteral("The cells of this file held ") + QString::number(count) +
           QStringLiteral(" NUL characters, which a table cannot keep; they were left out.");
}

/** Said (information) after a Windows-1252 table had to be saved as UTF-8. */
QString SavedAsUtf8Notice()
{
    return QStringLiteral("Some characters of this table do not fit Windows-1252, so it was saved "
                          "as UTF-8 with a byte-order mark.");
}

bool IsTabSeparated(const CsvForm &form) { return form.separator == QLatin1Char('\t'); }

/**
 * Asks how the CSV file @p path is to be read: the form accepted in the
 * import dialog, or unset when the user cancelled. A file that holds no text
 * is refused here, before any dialog; one that cannot be opened goes to the
 * read, which reports why.
 */
enum class CsvChoice { Read, Cancelled, Refused };
CsvChoice ChooseCsvForm(const QString &path, CsvForm &form)
{
    // A FIFO or a device would keep the first read waiting for ever: the read refuses them.
    if (NatureOfInput(path) != InputNature::RegularFile)
        return CsvChoice::Read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CsvChoice::Read;
    const QByteArray head = file.read(frmCsvImport::kPreviewBytes);
    file.close();
    if (DetectCsvForm(head, path).binary)
        return CsvChoice::Refused;
    frmCsvImport dialog(path, head, DialogOwner());
    if (dialog.exec() != QDialog::Accepted)
        return CsvChoice::Cancelled;
    form = dialog.ChosenForm();
    return CsvChoice::Read;
}

/**
 * Writes table @p idx to @p path in @p form. Only when the file was written
 * does the table take the path, caption, form and delimiter, and count as
 * saved; a cancelled question or a failed write leaves it exactly as it was.
 */
bool WriteTableTo(TableIndex idx, const QString &path, TableSaveForm form, const CsvForm &csvForm)
{
    AppState &app = App();
    TableSlot &slot = app.tables.Slot(idx);
    QString delimiter = slot.FieldDelimiter;
    std::optional<CsvForm> csvToWrite;
    if (form == TableSaveForm::Csv) {
        // Whether every cell fits Windows-1252 takes a look at all of them: part of the long work.
        RunBusyWork(SavingCaption(path), WorkProgress(), [&] { csvToWrite = CsvFormToWrite(slot, csvForm); });
    }
    if (form == TableSaveForm::DelimitedText) {
        // Looking at every cell of a long table is part of the save's long work.
        DelimitedSaveCheck check;
        RunBusyWork(SavingCaption(path), WorkProgress(), [&] { check = CheckDelimitedSave(slot); });
        if (check.cellsToChange > 0) {
            // Yes needs a delimiter that no cell holds; without one only No and Cancel remain.
            const MessageButtons buttons = check.delimiter.isEmpty()
                                               ? MessageButton::No | MessageButton::Cancel
                                               : MessageButton::Yes | MessageButton::No | MessageButton::Cancel;
            const MessageButton answer =
                ShowMessage(MessageIcon::Warning, TableMessages::DelimitedLossQuestion(check.cellsToChange),
                            QString(), buttons, MessageButton::No);
            if (answer == MessageButton::No)
                return TableCommands::SaveTableAs(
                    idx, TableSaveForm::TableFile,
                    TableCommands::ProposedSaveName(path, TableSaveForm::TableFile));
            if (answer != MessageButton::Yes || check.delimiter.isEmpty())
                return false;
        }
        delimiter = check.delimiter;
    }
    const UnsafeSave unsafe(path);
    if (!unsafe.Allowed())
        return false;
    // The slot is only read while the file is written; the grid may paint it meanwhile.
    WorkProgress progress;
    TableWriteResult result;
    {
        SavingNotice notice;
        RunBusyWork(SavingCaption(path), progress, [&] {
            result = SaveTableToFile(slot, path,
                                     {form, app.settings.TableColour, delimiter, &progress, csvToWrite});
        });
    }
    NormalPointer();
    if (!result.ok()) {
        ReportFileError(path, QStringLiteral("save"), result.reason);
        return false;
    }
    slot.TablePath = path;
    slot.TableSaveFormat = form;
    if (form == TableSaveForm::DelimitedText)
        slot.FieldDelimiter = delimiter;
    // Decided before the slot takes the new form: csvForm may be the slot's own.
    const bool switchedToUtf8 = csvToWrite && csvToWrite->encoding != csvForm.encoding;
    if (csvToWrite) {
        // The file now holds every column the table has: the next Save may write over it.
        slot.TableCsvForm = *csvToWrite;
        slot.TableCsvColumnsDropped = false;
    }
    slot.TableHasFile = true;
    slot.TableModified = false;
    if (slot.TableWindow)
        slot.TableWindow->setProperty("windowTitle", path);
    if (switchedToUtf8)
        ShowMessage(MessageIcon::Information, SavedAsUtf8Notice());
    return true;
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
    // After several files, the list of what is loaded now.
    if (paths.size() > 1)
        ShowLoadedTables();
}

void ReadTableFile(TableIndex idx)
{
    NormalPointer();
    const TableSlot *before = App().tables.FindSlot(idx);
    if (!before)
        return;
    const QString path = before->TablePath;
    const TableFileForm form = TableFileFormOf(path);
    // A CSV or TSV file is no dBASE text: the import dialog asks how to read it instead.
    std::optional<CsvForm> csvForm;
    if (form == TableFileForm::Csv) {
        CsvForm chosen;
        switch (ChooseCsvForm(path, chosen)) {
        case CsvChoice::Refused:
            ReportReadError(path);
            LeaveWindowWithoutTable(idx, path);
            return;
        case CsvChoice::Cancelled:
            LeaveWindowWithoutTable(idx, TableMessages::InitialTableCaption());
            return;
        case CsvChoice::Read:
            csvForm = chosen;
            break;
        }
    } else if (form != TableFileForm::TableFile &&
               frmShowText::Ask(path, DialogOwner()) != frmShowText::AnswerYes) {
        // Nothing is read; the window stays, holding no table.
        LeaveWindowWithoutTable(idx, TableMessages::InitialTableCaption());
        return;
    }
    // The file is read into a table of its own on the worker; the slot and
    // its window take it here, once the read is done.
    WorkProgress progress;
    TableReadResult result;
    // The pointer stays busy until the grid has the table too (a grid of
    // millions of rows takes a moment to lay out); NormalPointer ends it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunBusyWork(QStringLiteral("Opening ") + FileNameOf(path), progress, [&] {
        const TableReadLimits limits{.progress = &progress};
        result = csvForm ? ReadCsvFile(path, *csvForm, limits) : ReadTableFromFile(path, form, limits);
    });
    TableSlot *slot = App().tables.FindSlot(idx);
    if (!slot) {
        NormalPointer();
        return;
    }
    if (!result.ok()) {
        NormalPointer();
        // A file of a kind no table comes from is not an error, only nothing to show.
        if (result.error != TableFileError::UnknownForm)
            ReportReadError(path);
        LeaveWindowWithoutTable(idx, path);
        return;
    }
    const std::optional<qint64> colour = result.settings.colour;
    const qint64 openQuoteLine = result.unterminatedQuoteLine;
    const int columnsDropped = result.csvColumnsDropped;
    const qint64 nulsDropped = result.csvNulsDropped;
    const int columnsKept = result.TableColCount;
    ApplyReadResult(*slot, std::move(result));
    slot->TableHasFile = true;
    if (auto *child = qobject_cast<frmTBLchild *>(slot->TableWindow.data())) {
        child->BuildGridColumns(idx);
        child->ApplyTableFont();
        child->ApplyCellSize();
        if (colour)
            child->SetGridBackColour(static_cast<qint32>(*colour));
    }
    slot->TableModified = false;
    NormalPointer();
    // Said once the table shows, so the user sees what the words are about.
    if (openQuoteLine > 0)
        ShowMessage(MessageIcon::Warning, UnterminatedQuoteWarning(openQuoteLine));
    if (columnsDropped > 0)
        ShowMessage(MessageIcon::Warning, ColumnsDroppedWarning(qint64(columnsKept) + columnsDropped));
    if (nulsDropped > 0)
        ShowMessage(MessageIcon::Warning, NulsDroppedWarning(nulsDropped));
}

bool SaveTable(TableIndex idx)
{
    AppState &app = App();
    TableSlot *slot = app.tables.FindSlot(idx);
    if (!app.tables.AnyTableOpen() || !slot)
        return false;
    // A table that has never been written has no file to go to yet.
    if (!slot->TableHasFile)
        return SaveTableAs(idx);
    // A CSV file read without its columns past the 64th must not be written over with fewer.
    if (slot->TableSaveFormat == TableSaveForm::Csv && slot->TableCsvColumnsDropped)
        return SaveTableAs(idx);
    return WriteTableTo(idx, slot->TablePath, slot->TableSaveFormat, slot->TableCsvForm);
}

bool SaveTableAs(TableIndex idx)
{
    const TableSlot *slot = App().tables.FindSlot(idx);
    if (!slot)
        return false;
    return SaveTableAs(idx, slot->TableSaveFormat,
                       ProposedSaveName(slot->TablePath, slot->TableSaveFormat, slot->TableCsvForm),
                       slot->TableCsvForm);
}

bool SaveTableAs(TableIndex idx, TableSaveForm form, const QString &proposedPath,
                 const std::optional<CsvForm> &csvForm)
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
    choice.ChosenPath = proposedPath;
    const CsvForm csv = csvForm.value_or(slot->TableCsvForm);
    switch (form) {
    case TableSaveForm::TableFile:
        choice.FileChoiceKind = 6;
        break;
    case TableSaveForm::DelimitedText:
        choice.FileChoiceKind = 5;
        break;
    case TableSaveForm::Csv:
        choice.FileChoiceKind = IsTabSeparated(csv) ? ChoiceKindTsv : ChoiceKindCsv;
        break;
    }
    app.DialogAccepted = 1;
    RunFileChoice();
    choice.FileChoiceMode = ChoiceLoad;
    if (app.DialogAccepted == 0) {
        QDir::setCurrent(choice.SavedCurrentDir);
        return false;
    }
    return WriteTableTo(idx, choice.ChosenPath, form, csv);
}

bool SaveTableAsWithOptions(TableIndex idx)
{
    TableSlot *slot = App().tables.FindSlot(idx);
    if (!slot)
        return false;
    frmSavingOptions options(slot->TableSaveFormat, DialogOwner(), slot->TableCsvForm);
    options.exec();
    if (App().DialogAccepted == 0)
        return false;
    // The chosen form belongs to this save only: the table takes it once the file is written.
    const TableSaveForm form = options.ChosenForm();
    const std::optional<CsvForm> csvForm = options.ChosenCsvForm();
    return SaveTableAs(idx, form,
                       ProposedSaveName(slot->TablePath, form, csvForm.value_or(slot->TableCsvForm)),
                       csvForm);
}

QString ProposedSaveName(const QString &path, TableSaveForm form, const CsvForm &csvForm)
{
    const qsizetype nameStart =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const QString name = path.mid(nameStart);
    auto hasExtension = [&name](const char *extension) {
        return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
    };
    const bool tableFile = hasExtension(".tbx");
    const bool delimited = hasExtension(".dtx") || hasExtension(".txt");
    const bool tabSeparated = hasExtension(".tsv") || hasExtension(".tab");
    const bool commaSeparated = hasExtension(".csv");
    const bool csvTab = IsTabSeparated(csvForm);
    switch (form) {
    case TableSaveForm::TableFile:
        if (tableFile)
            return path;
        break;
    case TableSaveForm::DelimitedText:
        if (delimited)
            return path;
        break;
    case TableSaveForm::Csv:
        // A CSV name keeps its extension while the separator agrees with it.
        if (csvTab ? tabSeparated : commaSeparated)
            return path;
        break;
    }
    // Only our own extensions are replaced; any other dot belongs to the name.
    const bool ours = tableFile || delimited || tabSeparated || commaSeparated;
    const QString stem = ours ? path.left(path.size() - 4) : path;
    switch (form) {
    case TableSaveForm::TableFile:
        return stem + QStringLiteral(".tbx");
    case TableSaveForm::DelimitedText:
        return stem + QStringLiteral(".dtx");
    case TableSaveForm::Csv:
        break;
    }
    return stem + (csvTab ? QStringLiteral(".tsv") : QStringLiteral(".csv"));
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
