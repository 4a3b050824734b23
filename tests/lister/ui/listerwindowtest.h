#pragma once

#include "../listertree.h"

#include "appstate.h"
#include "frmmygetfile.h"
#include "listersession.h"
#include "listingmodel.h"
#include "processstarter.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace listertest {

/** A list of plain ASCII texts. */
inline QStringList Names(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

/** Program starts, kept instead of made. */
class RecordingStarter : public ProcessStarter
{
public:
    RecordingStarter() { SetProcessStarter(this); }
    ~RecordingStarter() override { SetProcessStarter(nullptr); }
    bool StartDetached(const QString &program, const QStringList &arguments, const QString &folder) override
    {
        starts.append({program, arguments, folder});
        return succeed;
    }
    struct Start
    {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<Start> starts;
    bool succeed = true;
};

/** Fresh program values and lister values for one case. */
inline void ResetListerValues()
{
    ResetApp();
    ResetLister();
}

/**
 * Opens the lister in @p mode for @p kind on @p folder, shown and with its
 * first listing done.
 */
inline std::unique_ptr<frmMyGetFile> OpenLister(qint16 mode, qint16 kind, const QString &folder)
{
    App().fileChoice.FileChoiceMode = mode;
    App().fileChoice.FileChoiceKind = kind;
    App().settings.LoadFolder = folder;
    Lister().SaveFolder = folder;
    auto window = std::make_unique<frmMyGetFile>();
    window->show();
    if (!QTest::qWaitFor([&] { return !window->IsListing(); }, 20000))
        qWarning("the first listing did not end");
    return window;
}

/** Waits until the window's listing has ended. */
inline bool WaitForListing(const frmMyGetFile &window, int timeout = 20000)
{
    return QTest::qWaitFor([&] { return !window.IsListing(); }, timeout);
}

template <typename T> T *Child(const QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

inline QTableView *List(const QWidget &window) { return Child<QTableView>(window, "ListView1"); }

/** The row of the file @p name in the list; -1 when it is not listed. */
inline int RowOf(const frmMyGetFile &window, const QString &name)
{
    return static_cast<int>(window.Model()->Names().indexOf(name));
}

/** Makes @p rows the selected rows of the list and @p current its focused row. */
inline void SelectRows(const frmMyGetFile &window, const QList<int> &rows, int current)
{
    QTableView *list = List(window);
    QItemSelectionModel *selection = list->selectionModel();
    selection->clear();
    if (current >= 0)
        selection->setCurrentIndex(window.Model()->index(current, 0), QItemSelectionModel::NoUpdate);
    for (const int row : rows)
        selection->select(window.Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

/** Creates @p count empty files "f000001.txt" ... in @p folder, fast. */
inline bool MakeManyFiles(const QString &folder, int count)
{
    const QByteArray base = QFile::encodeName(folder);
    for (int i = 1; i <= count; ++i) {
        const QByteArray path = base + '/' + QByteArray("f") + QByteArray::number(i).rightJustified(6, '0') + ".txt";
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0 || ::close(fd) != 0)
            return false;
    }
    return true;
}

} // namespace listertest
