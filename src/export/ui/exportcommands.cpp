#include "exportcommands.h"

#include "appstate.h"
#include "busywork.h"
#include "copytexts.h"
#include "frmexportrows.h"
#include "frmsaving.h"
#include "dbfexport.h"
#include "filechoicerunner.h"
#include "filemessages.h"
#include "frmexport.h"
#include "frmjotter.h"
#include "layoutreach.h"
#include "frmrtfexport.h"
#include "messenger.h"
#include "textcontrol.h"
#include "textexport.h"
#include "waitpointer.h"
#include "texttableexport.h"
#include "unsafesave.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

/** The name of the file @p path, as the bar of long work shows it. */
QString FileNameOf(const QString &path)
{
    return path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
}

/**
 * Runs a save file choice of @p kind proposing @p proposed, starting in the
 * table's folder when it has one. The chosen path; empty when cancelled (the
 * current folder is then as it was).
 */
QString ChooseSavePath(const TableSlot &table, int kind, const QString &proposed)
{
    AppState &app = App();
    const QString path = table.TablePath;
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (separator > 0 && QFileInfo(path.left(separator)).isDir())
        QDir::setCurrent(path.left(separator));
    FileChoice &choice = app.fileChoice;
    choice.SavedCurrentDir = QDir::currentPath();
    choice.FileChoiceMode = ChoiceSave;
    choice.FileChoiceKind = static_cast<qint16>(kind);
    choice.ChosenPath = proposed;
    app.DialogAccepted = 1;
    RunFileChoice();
    choice.FileChoiceMode = ChoiceLoad;
    if (app.DialogAccepted == 0) {
        QDir::setCurrent(choice.SavedCurrentDir);
        return QString();
    }
    return choice.ChosenPath;
}

/** Reports a failed export the way a failed save is reported. */
void ReportIfFailed(const QString &path, const TableWriteResult &result)
{
    if (!result.ok())
        ReportFileError(path, QStringLiteral("save"), result.reason);
}

/** Above this many rows a text made for the jotter makes it slow to work in. */
constexpr qint64 SlowJotterRows = 2000;

/** Whether to go on making a jotter text of @p rows rows: asked above SlowJotterRows. */
bool GoOnDespiteSize(qint64 rows, const QString &question)
{
    if (rows <= SlowJotterRows)
        return true;
    return ShowMessage(MessageIcon::Question, question, QString(), MessageButton::Yes | MessageButton::No,
                       MessageButton::No) == MessageButton::Yes;
}

/** Shows the jotter with the hand-over text @p kind (1 a column, 2 rows). */
void HandOverToJotter(qint16 kind, const QString &text, QWidget *owner)
{
    if (!JotterCanShow(text)) {
        ShowMessage(MessageIcon::Warning, TooLongForJotterText(LayoutReach::LineCount(text)));
        return;
    }
    JotterState &jotter = App().jotter;
    (kind == 1 ? jotter.JotterColumnText : jotter.JotterRowsText) = text;
    jotter.JotterHandOver = kind;
    ShowJotter(owner);
}

} // namespace

QString TooLongForJotterText(qint64 lines)
{
    return QStringLiteral("This makes a text of ") + QString::number(lines) +
           QStringLiteral(" lines, more than the jotter can show. \"Export table to text\" (F3) writes the "
                          "table to a file instead.");
}

QString NoRowsSelectedText()
{
    return QStringLiteral("No rows are selected: tick off \"Only export selected rows\" to export every row.");
}

void ExportToText(const ExportSource &source)
{
    if (!source.table)
        return;
    AppState &app = App();
    Settings &settings = app.settings;
    app.DialogAccepted = 0;
    frmExport dialog(settings, source.owner);
    dialog.exec();
    if (app.DialogAccepted != 1)
        return;
    const bool allRows = settings.ExportSelectedRowsOnly != 1;
    // The box stays ticked from the last export: an empty file would look like a
    // successful export of nothing.
    if (!allRows && source.selectedRows.empty()) {
        ShowMessage(MessageIcon::Information, NoRowsSelectedText());
        return;
    }
    const QString path = ChooseSavePath(*source.table, 7, app.TextExportPath);
    if (path.isEmpty())
        return;
    app.TextExportPath = path;

    TextExportOptions options;
    options.allOnOneLine = settings.ExportAllOnOneLine != 0;
    options.separatorChoice = settings.ExportSeparatorChoice;
    options.customSeparator = settings.ExportCustomSeparator;
    options.pageBreak = settings.ExportPageBreak == 1;
    ExportSelection selection = ExportSelection::Everything(source.table->TableRowCount);
    if (!allRows)
        selection.rows = source.selectedRows;
    if (settings.ExportVisibleColumnsOnly == 1)
        selection.columnWritten = source.columnsInView;

    const UnsafeSave unsafe(path);
    if (!unsafe.Allowed())
        return;
    WorkProgress progress;
    TableWriteResult result;
    {
        SavingNotice notice;
        RunBusyWork(QStringLiteral("Exporting ") + FileNameOf(path), progress,
                    [&] { result = SaveTextExport(*source.table, path, options, selection, &progress); });
    }
    ReportIfFailed(path, result);
    // All rows were written: the grid shows them all selected.
    if (allRows && source.selectAllRows)
        source.selectAllRows();
}

void MakeRtfTextTable(const ExportSource &source)
{
    if (!source.table)
        return;
    AppState &app = App();
    app.DialogAccepted = 0;
    {
        frmRTFexport dialog(app.settings, source.owner);
        dialog.exec();
    }
    if (app.DialogAccepted != 1)
        return;
    const TableSlot &table = *source.table;
    ExportSelection selection = ExportSelection::Everything(table.TableRowCount);
    const bool allRows = app.settings.ExportSelectedRowsOnly != 1;
    if (!allRows)
        selection.rows = source.selectedRows;
    if (app.settings.ExportVisibleColumnsOnly == 1)
        selection.columnWritten = source.columnsInView;
    const QString refusal = TextTableRefusal(table, selection);
    if (!refusal.isEmpty()) {
        ShowMessage(MessageIcon::Warning, refusal);
        return;
    }
    const qint64 rows = selection.RowCount();
    if (!GoOnDespiteSize(rows, QStringLiteral("This makes a text table of ") + QString::number(rows) +
                                   QStringLiteral(" rows; the jotter will be slow. Go on?")))
        return;
    // All rows are taken: the grid shows them all selected, once the table is made.
    if (allRows && source.selectAllRows)
        source.selectAllRows();
    ShowJotterWith(source.owner, [&](frmJotter &jotter) {
        TextControl &text = jotter.ThisTextCtrl();
        AppendTextTable(*text.document(), table, selection);
        jotter.SetJotterModified(true);
    });
}

void CopySelectedColumn(const ExportSource &source)
{
    if (!source.table)
        return;
    if (source.selectedColumn < 0 || source.selectedColumn >= source.table->TableColCount) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("You must first select a column before using this option.\r\n\r\n"
                                   "Click on a column heading to select\r\n"));
        return;
    }
    const qint64 rows = source.table->TableRowCount;
    if (!GoOnDespiteSize(rows, QStringLiteral("This copies a column of ") + QString::number(rows) +
                                   QStringLiteral(" rows into the jotter; the jotter will be slow. Go on?")))
        return;
    QString text;
    {
        const WaitPointer wait;
        text = CopyTexts::ColumnText(*source.table, source.selectedColumn);
    }
    HandOverToJotter(1, text, source.owner);
}

void CopySelectedRows(const ExportSource &source)
{
    if (!source.table)
        return;
    AppState &app = App();
    app.DialogAccepted = 0;
    {
        frmExportRows dialog(app.copyRows, source.owner);
        dialog.exec();
    }
    if (app.DialogAccepted != 1)
        return;
    ExportSelection selection = ExportSelection::Everything(source.table->TableRowCount);
    selection.rows = source.selectedRows;
    selection.columnWritten = source.columnsInView;
    const qint64 rows = selection.RowCount();
    if (!GoOnDespiteSize(rows, QStringLiteral("This copies ") + QString::number(rows) +
                                   QStringLiteral(" rows into the jotter; the jotter will be slow. Go on?")))
        return;
    CopyTexts::RowsOptions options;
    options.visibleOnly = app.copyRows.CopyRowsVisibleOnly == 1;
    options.columnTitles = app.copyRows.CopyRowsColumnTitles == 1;
    options.rowTitles = app.copyRows.CopyRowsRowTitles == 1;
    options.separator = app.settings.CopyRowsSeparator == 1;
    QString text;
    {
        const WaitPointer wait;
        text = CopyTexts::RowsText(*source.table, selection, options);
    }
    HandOverToJotter(2, text, source.owner);
}

void MakeDatabaseOfTable(const ExportSource &source)
{
    if (!source.table)
        return;
    const MessageButton answer =
        ShowMessage(MessageIcon::Question,
                    QStringLiteral("This option is only suitable is no cell contains more than one line of text."
                                   "\r\n\r\nIf this is the case, save the table as an RTF text table. Continue now?"),
                    QString(), MessageButton::Yes | MessageButton::No);
    if (answer == MessageButton::Yes)
        SaveTableAsDatabase(source);
}

void SaveTableAsDatabase(const ExportSource &source)
{
    if (!source.table)
        return;
    const QString path = ChooseSavePath(*source.table, 8, Dbf::SuggestedName(source.table->TablePath));
    if (path.isEmpty())
        return;
    const UnsafeSave unsafe(path);
    if (!unsafe.Allowed())
        return;
    WorkProgress progress;
    TableWriteResult result;
    RunBusyWork(QStringLiteral("Saving ") + FileNameOf(path), progress,
                [&] { result = Dbf::Save(*source.table, path, QDate::currentDate(), &progress); });
    ReportIfFailed(path, result);
}
