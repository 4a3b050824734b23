#include "texttablecommands.h"

#include "appstate.h"
#include "delimitedimport.h"
#include "filedialogs.h"
#include "filemessages.h"
#include "frmdelimdb.h"
#include "frmimportdelimdb.h"
#include "frmtabledlg.h"
#include "frmtableposition.h"
#include "messenger.h"
#include "textcodec.h"
#include "textcontrol.h"
#include "texttabletexts.h"

#include <QFile>

namespace {

// The delimited file the user chooses, as the import's text box shows it;
// empty when the choice is cancelled or the file cannot be read.
QString ChosenDelimitedText()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Get delimited text file from disk");
    request.nameFilters =
        NameFiltersFromPairs(QStringLiteral("Delimited text files (*.dtx)|*.dtx|All files (*.*)|*.*"));
    const FileDialogResult chosen = Dialogs().Show(request);
    if (!chosen.accepted || chosen.files.isEmpty())
        return QString();
    const QString path = chosen.files.constFirst();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportReadError(path);
        return QString();
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ReportReadError(path);
        return QString();
    }
    return DelimitedImport::BoxText(DecodeText(bytes).text);
}

} // namespace

void InsertTableCommand(TextControl &control, QWidget *owner)
{
    App().jotter.TextTableId = qint16(control.TableAtInputPos());
    frmTableDlg dialog(control, owner);
    dialog.exec();
}

void EditTableCommand(TextControl &control, QWidget *)
{
    if (control.TableAtInputPos() == 0 || !control.ShowTableDialog())
        ShowMessage(MessageIcon::Warning, TextTableTexts::NotWithinTable());
}

void AlterTableParamsCommand(TextControl &control, QWidget *owner)
{
    if (!control.InTable()) {
        ShowMessage(MessageIcon::Warning, TextTableTexts::NotPositionedInTable());
        return;
    }
    App().jotter.TextTableId = qint16(control.TableAtInputPos());
    frmTablePosition dialog(control, owner);
    dialog.exec();
}

void ImportDelimitedCommand(TextControl &control, QWidget *owner)
{
    const QString text = ChosenDelimitedText();
    frmImportDelimDb dialog(control, text, owner);
    dialog.exec();
}

void ConvertToDelimitedCommand(TextControl &control, QWidget *owner)
{
    App().jotter.TextTableId = qint16(control.TableAtInputPos());
    frmDelimDb dialog(control, owner);
    dialog.exec();
}
