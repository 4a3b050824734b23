#include "tablelocate.h"

#include "appstate.h"
#include "busywork.h"
#include "frmlocate.h"
#include "frmtblchild.h"
#include "messenger.h"
#include "tablegrid.h"
#include "tablewindowhost.h"
#include "workprogress.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

/**
 * Searches through more cells than this run as long work; fewer take no
 * noticeable time and stay on the window's own thread.
 */
constexpr qint64 kQuickCells = 200000;

/** Longest piece of the search text the progress caption shows. */
constexpr qsizetype kCaptionTextLength = 40;

/** Keeps a table window's LocateMark; lives and goes with the window. */
class LocateMarkHolder : public QObject
{
    Q_OBJECT
public:
    explicit LocateMarkHolder(QObject *window) : QObject(window) {}
    LocateMark mark;
};

TableFindResult Search(const TableSlot &table, const QString &text, const TableFindOptions &options,
                       const LocateCell &start)
{
    const qint64 rows = table.TableRowCount - start.row;
    if (rows * qMax(table.TableColCount, 1) <= kQuickCells)
        return FindInTable(table, text, options, start.row, start.col);
    // The worker only reads the table; input is held back until it is done.
    TableFindResult result;
    WorkProgress progress;
    progress.Start(rows);
    RunBusyWork(LocateTexts::SearchCaption(text), progress, [&] {
        result = FindInTable(table, text, options, start.row, start.col, &progress);
    });
    return result;
}

} // namespace

namespace LocateTexts {

QString NoMatch(const QString &text)
{
    return QStringLiteral("No match for this string !\r\n\r\n\"") + text + QStringLiteral("\"\r\n");
}

QString InvalidExpression(const QString &pattern, const QString &error)
{
    return QStringLiteral("This is not a valid regular expression:\r\n\r\n\"") + pattern +
           QStringLiteral("\"\r\n\r\n") + error;
}

QString ClearHistoryQuestion() { return QStringLiteral("Clear history list now?"); }

QString SearchCaption(const QString &text)
{
    const QString shown = text.size() > kCaptionTextLength
                              ? text.left(kCaptionTextLength) + QChar(0x2026)
                              : text;
    return QStringLiteral("Finding \"") + shown + QLatin1Char('"');
}

} // namespace LocateTexts

LocateCell LocateScanStart(qint64 currentRow, int currentCol, const LocateMark &mark)
{
    if (currentRow < 0 || currentCol < 0)
        return {0, -1};
    if (mark.shownRow >= 0 && currentRow == mark.shownRow && currentCol == mark.shownCol)
        return {mark.foundRow, mark.foundCol};
    return {currentRow, currentCol};
}

TableFindOptions LocateOptions(const TableFindState &find)
{
    TableFindOptions options;
    options.caseSensitive = find.TableFindCaseSensitive;
    options.wholeCell = find.WholeCell;
    options.regularExpression = find.RegularExpression;
    return options;
}

void LocateInTable(frmTBLchild &window, qint16 &ask)
{
    TableFindState &find = App().tableFind;
    // "Next" before any search asks like "Find".
    if (find.TableFindText.isEmpty())
        ask = 1;
    QPointer<frmTBLchild> guard(&window);
    if (ask != 0) {
        TableWindowHost *host = TableHost();
        QWidget *owner = host && host->HostWindow() ? host->HostWindow() : &window;
        {
            frmLocate dialog(owner);
            dialog.exec();
        }
        if (!find.TableFindAccepted || !guard)
            return;
    }
    const TableSlot *table = window.Table();
    TableGrid *grid = window.Grid();
    if (!table || !grid)
        return;

    const QString text = find.TableFindText;
    const TableFindOptions options = LocateOptions(find);
    if (options.regularExpression) {
        // The dialog lets no broken expression through, but the box may have been ticked
        // afterwards for a text confirmed as a plain one.
        const QString error = RegularExpressionError(text);
        if (!error.isEmpty()) {
            ShowMessage(MessageIcon::Warning, LocateTexts::InvalidExpression(text, error));
            return;
        }
    }

    auto *holder = window.findChild<LocateMarkHolder *>(QString(), Qt::FindDirectChildrenOnly);
    const QModelIndex current = grid->currentIndex();
    const LocateCell start = current.isValid()
                                 ? LocateScanStart(current.row(), current.column(),
                                                   holder ? holder->mark : LocateMark())
                                 : LocateScanStart(-1, -1, LocateMark());
    const TableFindResult hit = Search(*table, text, options, start);
    if (!guard)
        return;
    if (!hit.found) {
        ShowMessage(MessageIcon::Warning, LocateTexts::NoMatch(text));
        return;
    }

    // What is still pending (the dialog going away, repaints) goes before the move.
    QCoreApplication::processEvents();
    if (!guard)
        return;
    const int shownCol = grid->MoveToCell(static_cast<int>(hit.row), hit.col);
    if (shownCol >= 0) {
        if (!holder)
            holder = new LocateMarkHolder(&window);
        holder->mark = {hit.row, hit.col, hit.row, shownCol};
    }
    grid->setFocus();
}

#include "tablelocate.moc"
