// The editor's own table and paragraph dialogs, opened through the editor.

#include "paragraphdialog.h"
#include "tablepropertiesdialog.h"
#include "textcontrol.h"

bool TextControl::ShowTableDialog()
{
    return TablePropertiesDialog::Run(*this);
}

void TextControl::ShowParagraphDialog()
{
    ParagraphDialog::Run(*this);
}
