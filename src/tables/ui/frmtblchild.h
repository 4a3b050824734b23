#pragma once

#include "exportcommands.h"
#include "tablestore.h"

#include <QMdiSubWindow>
#include <QString>

class QKeyEvent;
class TableGrid;

/**
 * The window of one table inside the main window. It knows its table only
 * through its Tag, the TableIndex as decimal text; the start-up placeholder
 * has an empty Tag and no table. The grid fills the window and shows the
 * table straight from the store.
 *
 * The main window's menus run the public routines whose names end in _Clack
 * (bound in the main window's command table).
 */
class frmTBLchild : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit frmTBLchild(QWidget *parent = nullptr);

    /** The TableIndex as decimal text; empty for the placeholder. */
    QString Tag() const { return m_tag; }
    /** Sets the Tag: the grid shows that table from now on. */
    void SetTag(const QString &tag);

    /** The slot of this window's table, or null when the Tag names none. */
    TableSlot *Table() const;
    /** The TableIndex of the Tag, or 0 when it names none. */
    TableIndex Index() const;

    /** The grid. */
    TableGrid *Grid() const { return m_grid; }

    /**
     * Asks whether the window may close: a modified table asks to be saved
     * (Yes saves under a chosen name, No goes on, Cancel keeps the window).
     * True when it may.
     */
    bool QueryClose();

    /** Closes the window without asking again (after QueryClose said yes). */
    void CloseAsked();

    /**
     * Gives the grid the columns of table @p idx (captions, cell button and
     * word wrap on) and fetches its rows again; in every case the window
     * caption becomes the table's path.
     */
    void BuildGridColumns(TableIndex idx);
    /** Removes the grid's columns. */
    void ClearGridColumns();
    /** The grid font from the table's font name, size and style. */
    void ApplyTableFont();
    /** Row height and column widths from the table's cell size codes. */
    void ApplyCellSize();
    /** The grid background from a stored colour value (negative: a system colour). */
    void SetGridBackColour(qint32 colour);
    /** "Set font name and size" for this table; applies the font when the user applied. */
    void ChooseTableFont();
    /** Makes the first column current. */
    void GoToFirstColumn();
    /** Makes the table's last column current. */
    void GoToLastColumn();
    /** Moves the current row up 20 rows (not past the first). */
    void MoveUpRows();
    /** Moves the current row down 20 rows (not past the last). */
    void MoveDownRows();
    /** Normal size becomes maximized; maximized or minimized becomes normal. */
    void ToggleWindowSize();

public:
    /** Saves this table in its form under its path. */
    void MenuFile_Save_Clack();
    /** The saving options, then saving under a new name. */
    void MenuFile_SaveAs_Clack();
    /** "Set font name and size". */
    void MenuEdit_Font_Clack();
    /** The cell editor window for the current cell. */
    void MenuEdit_EditCell_Clack();
    /** "Find string in table": asks for a text, then finds it after the current cell. */
    void MenuEdit_Find_Clack();
    /** "Next find for string": finds the same text again after the current cell. */
    void MenuEdit_Next_Clack();
    /** "Columns to view": the column chooser. */
    void MnuNavigate_FieldsToView_Clack();
    /** "Resize table cells". */
    void MenuEdit_Resize_Clack();
    /** "Colour for table". */
    void MenuEdit_Colour_Clack();
    /** "Set screen size": the main window's layouts. */
    void mnuWindow_ScreenSize_Clack();
    /** "List of loaded tables". */
    void MenuFile_Loaded_Clack();
    /** "Information on table". */
    void MenuFile_Info_Clack();
    /** "Export table to text". */
    void MenuEdit_Export_Clack();
    /** "Make database of table". */
    void MenuEdit_SaveToDb_Clack();
    /** "Make &RTF text table" (DoRTFtableSave). */
    void MenuEdit_SaveToRTF_Table_Clack();
    /** "Copy selected column": the selected column's texts into the jotter. */
    void MenuEdit_HeadClick_Clack();
    /** "Copy selected rows": the selected rows' cells into the jotter. */
    void MenuEdit_SelRows_Clack();
    /** Move up 20 rows. */
    void mnuNavigate_Beginning_Clack();
    /** Move down 20 rows. */
    void mnuNavigate_End_Clack();
    /** First column. */
    void mnuNavigate_FirstCol_Clack();
    /** Last column. */
    void mnuNavigate_LastCol_Clack();
    /** Normal / maximized. */
    void mnuWindow_Size_Clack();
    /** "Date and time": the clock window. */
    void MenuMisc_Time_Clack();
    /** "Pocket calculator". */
    void MenuMisc_Calc_Clack();
    /** "Show wallpaper". */
    void MenuMisc_ShowWallpaper_Clack();
    /** "Get wallpaper file": a new wallpaper, then showing it. */
    void MenuMisc_GetWallpaper_Clack();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FirstActivation();
    /** What the exports need of this window: the table, the grid's selected rows and columns in view. */
    ExportSource ExportSourceOf();
    /** The grid's row height from the table's cell height code (unchanged for an unknown code). */
    void ApplyRowHeight(const TableSlot &table);
    void OnGridKey(QKeyEvent *event);
    void Release();
    void KeepGridSizes();

    QString m_tag;
    TableGrid *m_grid = nullptr;
    bool m_closeAsked = false;
    bool m_firstActivation = true;
};
