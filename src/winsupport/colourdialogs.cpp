#include "colourdialogs.h"

#include <QColorDialog>

namespace {

class SystemColourDialogs : public ColourDialogs
{
public:
    ColourDialogResult Choose(const QColor &initial, QWidget *owner) override
    {
        QColorDialog dialog(initial, owner);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return {true, dialog.selectedColor()};
    }
};

ColourDialogs *g_installed = nullptr;

} // namespace

ColourDialogs &ColourDialog()
{
    static SystemColourDialogs system;
    return g_installed ? *g_installed : system;
}

void SetColourDialogs(ColourDialogs *dialogs) { g_installed = dialogs; }
