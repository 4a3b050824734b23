#include "filechoicerunner.h"

#include "appstate.h"
#include "filedialogs.h"
#include "listerchooser.h"
#include "messenger.h"

#include <QVariant>

namespace {
const QString kAllFiles = QStringLiteral("All files (*.*)|*.*");
// Table opening also offers the comma- and tab-separated tables.
const QString kCsvAndTsvTables =
    QStringLiteral("CSV and TSV tables (*.csv;*.tsv;*.tab)|*.csv;*.tsv;*.tab");
ListerChooser *g_lister = nullptr;
} // namespace

ListerChooser *InstalledLister() { return g_lister; }

void SetListerChooser(ListerChooser *lister) { g_lister = lister; }

QString CommonDialogFilter(int kind)
{
    switch (kind) {
    case 0:
    case 1:
    case 5:
    case 6: {
        const QString tables =
            QStringLiteral("Table Editor file (*.tbx)|*.tbx|Database delimited texts "
                           "(*.dtx)|*.dtx|Other text files (*.txt)|*.txt|") +
            kAllFiles;
        return kind == 1 ? tables + QLatin1Char('|') + kCsvAndTsvTables : tables;
    }
    case 2:
        return QStringLiteral("Image file (*.jpg)|*.jpg|") + kAllFiles;
    case 3:
        return QStringLiteral("Programs (*.exe)|*.exe|") + kAllFiles;
    case 4:
        return QStringLiteral("Short cut file (*.sho)|*.sho|") + kAllFiles;
    case 7:
        return QStringLiteral("Export file (*.exp)|*.exp|") + kAllFiles;
    case 8:
        return QStringLiteral("Databases (*.dbf)|*.dbf|") + kAllFiles;
    case 9:
        return QStringLiteral("Rich Text Format files (*.rtf)|*.rtf|") + kAllFiles;
    case ChoiceKindCsv:
        return QStringLiteral("CSV files (*.csv)|*.csv|") + kAllFiles;
    case ChoiceKindTsv:
        return QStringLiteral("TSV files (*.tsv;*.tab)|*.tsv;*.tab|") + kAllFiles;
    case 99:
        return kAllFiles;
    default:
        return QString();
    }
}

void ChooseFileWithCommonDialog()
{
    AppState &app = App();
    FileChoice &choice = app.fileChoice;
    FileDialogRequest request;
    const QString filter = CommonDialogFilter(choice.FileChoiceKind);
    // The dialog is one and reused: a kind without filters keeps the last ones.
    if (!filter.isEmpty())
        choice.CommonDialogFilter = filter;
    request.nameFilters = NameFiltersFromPairs(choice.CommonDialogFilter);
    const int kind = choice.FileChoiceKind;
    const bool tableKind = kind == 0 || kind == 1 || kind == 5 || kind == 6;
    if (choice.FileChoiceMode == ChoiceSave) {
        request.title = QStringLiteral("Specify a name for the file to be saved");
        request.fileName = choice.ChosenPath;
        request.save = true;
        // A delimited save starts on the delimited texts' entry of the same filter.
        if (kind == 5)
            request.selectedFilter = NameFiltersFromPairs(choice.CommonDialogFilter).value(1);
    } else {
        request.title = QStringLiteral("Select a file to load");
        request.multiple = kind == 1;
        if (tableKind)
            request.fileName = choice.ChosenPath;
    }
    const FileDialogResult result = Dialogs().Show(request);
    if (!result.accepted || result.files.isEmpty()) {
        app.DialogAccepted = 0;
        choice.ChosenFiles.clear();
    } else {
        choice.ChosenPath = result.files.constFirst();
        choice.ChosenFiles = result.files;
        app.DialogAccepted = 1;
    }
    choice.FileChoiceMode = ChoiceLoad;
}

void RunFileChoice()
{
    ListerChooser *lister = InstalledLister();
    if (App().settings.UseCommonFileDialog == 1 || !lister) {
        ChooseFileWithCommonDialog();
        return;
    }
    lister->Run();
    App().fileChoice.FileChoiceMode = ChoiceLoad;
}

int IsTableLoaded(const QString &path)
{
    const TableStore &tables = App().tables;
    for (int idx = 1; idx <= tables.SlotCount(); ++idx) {
        const TableSlot &slot = tables.Slot(idx);
        if (slot.TableSlotFree || !slot.TableWindow)
            continue;
        const QString caption = slot.TableWindow->property("windowTitle").toString().trimmed();
        if (!caption.isEmpty() && caption == path) {
            ShowMessage(MessageIcon::Error,
                        QStringLiteral("The following file has already been loaded: \r\n\r\n") +
                            path + QStringLiteral("\t\r\n"));
            return 1;
        }
    }
    return 0;
}
