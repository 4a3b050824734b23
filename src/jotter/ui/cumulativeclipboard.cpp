#include "cumulativeclipboard.h"

#include "appstate.h"
#include "frmcliptmp.h"
#include "messenger.h"
#include "rtfwriter.h"
#include "textcontrol.h"

namespace {

void CaretToEnd(TextControl &box)
{
    box.SetSelStart(int(box.Text().size()));
}

} // namespace

QString CumulativeClipboardSeparator()
{
    const QString crLf = QStringLiteral("\r\n");
    return crLf + crLf + QString(64, u'-') + crLf + crLf;
}

void LoadCumulativeClipboard(TextControl &box)
{
    box.SetText(QString());
    const QByteArray &content = App().jotter.CumulativeClipboardRtf;
    if (!content.isEmpty())
        box.SetRTFSelText(content);
    CaretToEnd(box);
}

void CumulativeClipboardCommand(TextControl &control, QWidget *owner)
{
    if (control.SelLength() != 0) {
        DepositInClipboard(control.RTFSelText());
    } else {
        frmClipTmp window(control, owner);
        window.exec();
    }
    control.setFocus();
}

void DepositInClipboard(const QByteArray &rtf)
{
    // The content is put together in a box that is never shown, as the
    // window's box would show it, so what the window loads is what was built.
    TextControl box;
    box.SetViewMode(2);
    LoadCumulativeClipboard(box);
    box.SetRTFSelText(rtf);
    CaretToEnd(box);
    if (!box.Text().isEmpty())
        box.SetSelText(CumulativeClipboardSeparator());
    App().jotter.CumulativeClipboardRtf = WriteRtf(*box.document());
    ShowMessage(MessageIcon::Information, QStringLiteral("Selected text deposited in cumulative clipboard ! "));
}
