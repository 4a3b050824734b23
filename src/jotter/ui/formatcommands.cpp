#include "formatcommands.h"

#include "appstate.h"
#include "frmaligntxt.h"
#include "frmpagedlg.h"
#include "frmtabwidth.h"
#include "paragraphchange.h"
#include "textcontrol.h"
#include "typedtabstops.h"

void PageSetupCommand(TextControl &control, QWidget *owner)
{
    PageSetupRecord record = RecordFromPage(control.Page());
    frmPageDlg dialog(record, MeasureUnit::Centimetres, owner);
    dialog.exec();
    FinishPageSetup(control, record);
}

void TabsCommand(TextControl &control, QWidget *owner)
{
    frmTabWidth dialog(control, owner);
    dialog.exec();
}

void IndentCommand(TextControl &control, QWidget *owner)
{
    frmIndent dialog(owner);
    dialog.exec();
    FinishIndent(control, dialog.HowClosed());
}

void AlignCommand(TextControl &control, QWidget *owner)
{
    frmAlignTxt dialog(owner);
    FinishAlign(control, dialog.Choose() >= 0);
}

void FinishPageSetup(TextControl &control, const PageSetupRecord &record)
{
    const DocumentPage page = PageFromRecord(record);
    // The same page again would be an edit of a text nobody changed.
    if (page != control.Page())
        control.SetPage(page);
}

void FinishIndent(TextControl &control, frmIndent::Closing closing)
{
    const JotterState &jotter = App().jotter;
    switch (closing) {
    case frmIndent::Closing::Indent:
        ApplyParagraphChange(control, IndentChange(FirstTabStopTwips(control), jotter.IndentFactor,
                                                   jotter.HangingIndent == 1, jotter.RightIndent == 1));
        break;
    case frmIndent::Closing::DeleteIndent:
        ApplyParagraphChange(control, DeleteIndentChange());
        break;
    case frmIndent::Closing::Cancel:
        break;
    }
}

void FinishAlign(TextControl &control, bool accepted)
{
    if (accepted)
        ApplyParagraphChange(control, AlignChange(App().jotter.AlignChoice));
}
