#include "frmtblchild.h"

#include "appstate.h"
#include "celleditcommand.h"
#include "exportcommands.h"
#include "frmnamesize.h"
#include "loadedtables.h"
#include "gridlook.h"
#include "messenger.h"
#include "tablecommands.h"
#include "tablegrid.h"
#include "tablelocate.h"
#include "tablemodel.h"
#include "tablewindowhost.h"
#include "twips.h"
#include "viewsettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPointer>

#include <algorithm>

namespace {
// The navigation commands move by this many rows.
constexpr int kRowsPerMove = 20;
// Larger type makes no sense in a grid cell, and laying it out takes the window minutes.
constexpr int kLargestFontSize = 200;
/**
 * The main window's own caption. While a table window is maximized the frame
 * shows "caption - [table]"; the question on closing names the main window only.
 */
QString MainCaption(const QMdiArea *area)
{
    const QWidget *main = TableHost() ? TableHost()->HostWindow() : nullptr;
    if (!main)
        return QStringLiteral("Lattica");
    QString caption = main->windowTitle();
    if (area) {
        const QList<QMdiSubWindow *> windows = area->subWindowList();
        for (const QMdiSubWindow *sub : windows) {
            const QString suffix = QStringLiteral(" - [") + sub->windowTitle() + QLatin1Char(']');
            if (sub->isMaximized() && caption.endsWith(suffix)) {
                caption.chop(suffix.size());
                break;
            }
        }
    }
    return caption;
}
} // namespace

frmTBLchild::frmTBLchild(QWidget *parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Table Editor"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/lattica.svg")));
    m_grid = new TableGrid(this);
    setWidget(m_grid);
    setFocusProxy(m_grid);
    resize(Twips::ToPixels(14310), Twips::ToPixels(7575));
    connect(m_grid, &TableGrid::keyPressed, this, &frmTBLchild::OnGridKey);
    connect(m_grid, &TableGrid::cellButtonClicked, this, [this] {
        // The button takes no focus: a text still being typed in the cell counts first.
        m_grid->CommitEdit();
        MenuEdit_EditCell_Clack();
    });
    connect(this, &QMdiSubWindow::aboutToActivate, this, &frmTBLchild::FirstActivation);
}

void frmTBLchild::SetTag(const QString &tag)
{
    m_tag = tag;
    if (TableSlot *table = Table())
        table->TableWindow = this;
    m_grid->Model()->SetTable(Index());
}

TableIndex frmTBLchild::Index() const
{
    bool ok = false;
    const int idx = m_tag.toInt(&ok);
    return ok && App().tables.IsValidIndex(idx) ? idx : 0;
}

TableSlot *frmTBLchild::Table() const { return App().tables.FindSlot(Index()); }

void frmTBLchild::FirstActivation()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    showMaximized();
    SetGridBackColour(App().settings.TableColour);
    m_grid->setEnabled(true);
    // Opening a table is no change to it, whatever the grid has shown so far.
    if (TableSlot *table = Table())
        table->TableModified = false;
}

bool frmTBLchild::QueryClose()
{
    if (m_closeAsked)
        return true;
    // An edit still open in the grid counts before the question.
    m_grid->CommitEdit();
    TableSlot *table = Table();
    if (!table || !table->TableModified)
        return true;
    const MessageButton answer = ShowMessage(
        MessageIcon::Warning,
        table->TablePath + QStringLiteral("\r\n\r\nDo you want to save this table to disk ?\r\n"), MainCaption(mdiArea()),
        MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
    switch (answer) {
    case MessageButton::No:
        return true;
    case MessageButton::Yes:
        // A failed or cancelled save keeps the window open and the table modified.
        return TableCommands::SaveTableAs(Index());
    default:
        return false;
    }
}

void frmTBLchild::CloseAsked()
{
    m_closeAsked = true;
    close();
}

void frmTBLchild::closeEvent(QCloseEvent *event)
{
    if (!QueryClose()) {
        event->ignore();
        return;
    }
    m_closeAsked = true; // asked once; a second close event must not ask again
    Release();
    KeepGridSizes();
    QMdiSubWindow::closeEvent(event);
}

void frmTBLchild::Release()
{
    const TableIndex idx = Index();
    if (idx > 0)
        App().tables.ReleaseTableSlot(idx);
}

void frmTBLchild::KeepGridSizes()
{
    // A grid without columns has no column 0 to measure; the old values stay.
    if (m_grid->Model()->columnCount() > 0) {
        const qint64 width = Twips::FromPixels(m_grid->columnWidth(0));
        App().settings.LastGridColumnWidth = static_cast<qint16>(std::min<qint64>(width, 32767));
    }
    App().settings.LastGridRowHeight =
        static_cast<qint32>(Twips::FromPixels(m_grid->verticalHeader()->defaultSectionSize()));
}

void frmTBLchild::OnGridKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                             Qt::AltModifier | Qt::MetaModifier);
    switch (event->key()) {
    case Qt::Key_Clear:
        event->accept();
        MenuFile_Loaded_Clack();
        return;
    case Qt::Key_Q:
        if (mods == Qt::AltModifier) {
            event->accept();
            close();
        }
        return;
    case Qt::Key_1:
        if (mods == Qt::ControlModifier) {
            event->accept();
            ChooseTableFont();
        }
        return;
    case Qt::Key_F10:
        if (mods == Qt::NoModifier) {
            event->accept();
            MenuFile_SaveAs_Clack();
        }
        return;
    default:
        return;
    }
}

void frmTBLchild::BuildGridColumns(TableIndex idx)
{
    const TableSlot *table = App().tables.FindSlot(idx);
    if (!table)
        return;
    if (table->TableColCount >= 1) {
        m_grid->setEnabled(true);
        ClearGridColumns();
        // The rows get their height while there are none: set afterwards, it
        // would go to each of a million rows one by one.
        ApplyRowHeight(*table);
        QList<TableModel::Column> columns;
        const int count = std::min(table->TableColCount, MaxTableColumns);
        for (int c = 0; c < count; ++c)
            columns.append({table->TableColCaptions.value(c), QString()});
        // New columns drop everything shown and fetch again (the rebind).
        m_grid->Model()->SetColumns(columns);
    }
    setWindowTitle(table->TablePath);
}

void frmTBLchild::ClearGridColumns() { m_grid->Model()->SetColumns({}); }

void frmTBLchild::ApplyTableFont()
{
    const TableSlot *table = Table();
    if (!table)
        return;
    QFont font = m_grid->font();
    if (!table->TableFontName.isEmpty())
        font.setFamily(table->TableFontName);
    // The file keeps whatever size it names; the grid shows what it can.
    if (table->TableFontSize > 0)
        font.setPointSize(std::min(table->TableFontSize, kLargestFontSize));
    GridLook::ApplyFontStyle(font, table->TableFontStyle);
    m_grid->setFont(font);
}

void frmTBLchild::ApplyCellSize()
{
    const TableSlot *table = Table();
    if (!table)
        return;
    ApplyRowHeight(*table);
    if (const auto width = GridLook::ColumnWidthTwips(table->TableCellWidth)) {
        const int columns = std::min(table->TableColCount, m_grid->Model()->columnCount());
        for (int c = 0; c < columns; ++c)
            m_grid->setColumnWidth(c, Twips::ToPixels(*width));
    }
}

void frmTBLchild::ApplyRowHeight(const TableSlot &table)
{
    const auto height = GridLook::RowHeightTwips(table.TableCellHeight);
    QHeaderView *rows = m_grid->verticalHeader();
    if (height && rows->defaultSectionSize() != Twips::ToPixels(*height))
        rows->setDefaultSectionSize(Twips::ToPixels(*height));
}

void frmTBLchild::SetGridBackColour(qint32 colour)
{
    // System colours are the system's, not whatever the grid shows now.
    m_grid->SetBackColour(GridLook::ColourFromCode(colour, QApplication::palette(m_grid)));
}

void frmTBLchild::ChooseTableFont()
{
    TableSlot *table = Table();
    if (!table)
        return;
    frmNameSize dialog(table, TableHost() && TableHost()->HostWindow() ? TableHost()->HostWindow() : this);
    dialog.exec();
    if (dialog.Applied())
        ApplyTableFont();
}

void frmTBLchild::GoToFirstColumn()
{
    if (!Table())
        return;
    m_grid->SetCol(0);
    m_grid->viewport()->update();
    m_grid->setFocus();
}

void frmTBLchild::GoToLastColumn()
{
    const TableSlot *table = Table();
    if (!table)
        return;
    m_grid->SetCol(table->TableColCount - 1);
    m_grid->viewport()->update();
    m_grid->setFocus();
}

void frmTBLchild::MoveUpRows()
{
    m_grid->MoveRows(-kRowsPerMove);
    m_grid->setFocus();
}

void frmTBLchild::MoveDownRows()
{
    m_grid->MoveRows(kRowsPerMove);
    m_grid->setFocus();
}

void frmTBLchild::ToggleWindowSize()
{
    if (isMaximized() || isMinimized())
        showNormal();
    else
        showMaximized();
}

void frmTBLchild::MenuFile_Save_Clack()
{
    if (const TableIndex idx = Index(); idx > 0)
        TableCommands::SaveTable(idx);
}

void frmTBLchild::MenuFile_SaveAs_Clack()
{
    if (const TableIndex idx = Index(); idx > 0)
        TableCommands::SaveTableAsWithOptions(idx);
}

void frmTBLchild::MenuEdit_Font_Clack() { ChooseTableFont(); }

void frmTBLchild::MenuEdit_EditCell_Clack()
{
    if (Table())
        EditCellInWindow(*this);
}

void frmTBLchild::MenuEdit_Find_Clack()
{
    if (!Table())
        return;
    qint16 ask = 1;
    LocateInTable(*this, ask);
}

void frmTBLchild::MenuEdit_Next_Clack()
{
    if (!Table())
        return;
    qint16 ask = 0;
    LocateInTable(*this, ask);
}

void frmTBLchild::MnuNavigate_FieldsToView_Clack()
{
    if (Table())
        ChooseFieldsToView(*this);
}

void frmTBLchild::MenuEdit_Resize_Clack()
{
    if (Table())
        ResizeTableCells(*this);
}

void frmTBLchild::MenuEdit_Colour_Clack()
{
    if (Table())
        ChooseTableColour(*this);
}

void frmTBLchild::mnuWindow_ScreenSize_Clack() { SetScreenSize(*this); }

void frmTBLchild::MenuFile_Loaded_Clack() { ShowLoadedTables(); }

ExportSource frmTBLchild::ExportSourceOf()
{
    ExportSource source;
    source.table = Table();
    source.selectedRows = m_grid->RowSelectionInOrder();
    source.selectedColumn = m_grid->SelectedColumn();
    const int columns = source.table ? source.table->TableColCount : 0;
    for (int c = 0; c < columns; ++c)
        source.columnsInView.push_back(!m_grid->IsColumnHidden(c));
    source.selectAllRows = [grid = QPointer<TableGrid>(m_grid)] {
        if (grid)
            grid->SelectAllRows();
    };
    source.owner = TableHost() ? TableHost()->HostWindow() : this;
    return source;
}

void frmTBLchild::MenuEdit_Export_Clack()
{
    if (Table())
        ExportToText(ExportSourceOf());
}

void frmTBLchild::MenuEdit_SaveToRTF_Table_Clack()
{
    if (Table())
        MakeRtfTextTable(ExportSourceOf());
}

void frmTBLchild::MenuEdit_HeadClick_Clack()
{
    if (Table())
        CopySelectedColumn(ExportSourceOf());
}

void frmTBLchild::MenuEdit_SelRows_Clack()
{
    if (Table())
        CopySelectedRows(ExportSourceOf());
}

void frmTBLchild::MenuEdit_SaveToDb_Clack()
{
    if (Table())
        MakeDatabaseOfTable(ExportSourceOf());
}

void frmTBLchild::MenuFile_Info_Clack()
{
    if (Table())
        ShowTableInformation(*this);
}

void frmTBLchild::mnuNavigate_Beginning_Clack() { MoveUpRows(); }

void frmTBLchild::mnuNavigate_End_Clack() { MoveDownRows(); }

void frmTBLchild::mnuNavigate_FirstCol_Clack() { GoToFirstColumn(); }

void frmTBLchild::mnuNavigate_LastCol_Clack() { GoToLastColumn(); }

void frmTBLchild::mnuWindow_Size_Clack() { ToggleWindowSize(); }
