#include "fontdialogs.h"

#include <QFontDialog>

namespace {

class SystemFontDialogs : public FontDialogs
{
public:
    FontDialogResult Choose(const QFont &initial, QWidget *owner) override
    {
        QFontDialog dialog(initial, owner);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return {true, dialog.selectedFont()};
    }
};

FontDialogs *g_installed = nullptr;

} // namespace

FontDialogs &FontDialog()
{
    static SystemFontDialogs system;
    return g_installed ? *g_installed : system;
}

void SetFontDialogs(FontDialogs *dialogs) { g_installed = dialogs; }
