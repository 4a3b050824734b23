#include "celleditcommand.h"

#include "appstate.h"
#include "frmedoptions.h"
#include "frmtblchild.h"
#include "tablegrid.h"
#include "tablemodel.h"
#include "tablewindowhost.h"

#include <algorithm>

std::optional<QString> EditedCellText(const QString &former, const QString &edited, qint16 accepted)
{
    if (accepted != frmEdOptions::AppendToCell && accepted != frmEdOptions::ReplaceCell)
        return std::nullopt;
    // Only spaces count as nothing: a text of line breaks is still a text.
    const bool blank =
        std::all_of(edited.cbegin(), edited.cend(), [](QChar c) { return c == u' '; });
    if (blank)
        return std::nullopt;
    if (accepted == frmEdOptions::ReplaceCell)
        return edited;
    return former + QLatin1Char(' ') + edited;
}

void EditCellInWindow(frmTBLchild &window)
{
    TableGrid *grid = window.Grid();
    if (!window.Table() || !grid)
        return;
    grid->CommitEdit();
    TableModel *model = grid->Model();
    QModelIndex cell = grid->currentIndex();
    if (!cell.isValid()) {
        // No cell is current before the grid first had the focus: take the
        // cell the grid itself would take then, the first one in view.
        if (grid->MoveToCell(0, 0) < 0)
            return;
        cell = grid->currentIndex();
    }
    const int row = cell.row();
    const int col = cell.column();
    // The new-row line has no text yet; whatever is saved there appends a row.
    const QString former = model->IsTableRow(row) ? window.Table()->Cell(row, col) : QString();

    App().DialogAccepted = frmEdOptions::LeaveCell;
    QWidget *owner = TableHost() ? TableHost()->HostWindow() : window.window();
    QString edited;
    {
        frmEdOptions editor(former, owner);
        editor.exec();
        edited = editor.CellEditText();
    }
    const qint16 accepted = App().DialogAccepted;

    // Written through the model: the grid shows the change in place and
    // keeps its scroll position and current cell.
    if (const std::optional<QString> text = EditedCellText(former, edited, accepted)) {
        if (model->setData(model->index(row, col), TableModel::ToShown(*text))) {
            // Saving the same text again is a save all the same.
            if (TableSlot *table = window.Table())
                table->TableModified = true;
        }
    }
    grid->viewport()->update();
    grid->setFocus();
}
