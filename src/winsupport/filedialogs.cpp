#include "filedialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace {

class SystemFileDialogs : public FileDialogs
{
public:
    FileDialogResult Show(const FileDialogRequest &request) override
    {
        QFileDialog dialog(QApplication::activeWindow());
        ConfigureFileDialog(dialog, request);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return {true, dialog.selectedFiles()};
    }
};

FileDialogs *g_installed = nullptr;

} // namespace

void ConfigureFileDialog(QFileDialog &dialog, const FileDialogRequest &request)
{
    dialog.setWindowTitle(request.title);
    dialog.setNameFilters(request.nameFilters);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog itself asks before an existing file is replaced; callers never ask again.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

FileDialogs &Dialogs()
{
    static SystemFileDialogs system;
    return g_installed ? *g_installed : system;
}

void SetFileDialogs(FileDialogs *dialogs) { g_installed = dialogs; }

QStringList NameFiltersFromPairs(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i);
        // On this system a file needs no dot: "every file" is "*", not "*.*".
        const QString &patterns = parts.at(i + 1);
        if (patterns == QLatin1String("*.*"))
            name.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
        // The dialog takes the patterns in the brackets apart at blanks, not at ";".
        else if (patterns.contains(QLatin1Char(';')))
            name.replace(QLatin1Char('(') + patterns + QLatin1Char(')'),
                         QLatin1Char('(') + QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                             QLatin1Char(')'));
        filters.append(name);
    }
    return filters;
}
