/*
 * Runs the table commands against real files in a temporary folder: opening, creating, editing,
 * saving and closing tables. Nobody answers the dialogs, so a test queues its answers before the
 * call that needs them: OnNextModal for modal dialogs, m_messages for message boxes and m_dialogs
 * for file choices. The command then runs through TableCommands, the main window or a table
 * window, and the test compares the slot in App().tables, the window caption and the bytes on
 * disk. init() and cleanup() build and remove the main window and its helpers around each test,
 * while the temporary folder lasts for the whole run.
 */
#include "appstate.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "nextmodal.h"
#include "recordingmessenger.h"
#include "scriptedfiledialogs.h"
#include "tablecommands.h"
#include "tablegrid.h"
#include "tableread.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Buttons are found by object name, and case counts: the saving options use "cmdOk", the column
// title dialog "cmdOK".
void Click(QDialog *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

// Opens without text mode, so "\r\n" reaches the comparisons unchanged. A file that cannot be
// opened gives an empty array, the same as an empty file.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestTableCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensATableFile();
    void delimitedTextAsksFirst_data();
    void delimitedTextAsksFirst();
    void severalFilesAskFirst_data();
    void severalFilesAskFirst();
    void newTableThroughTheParameters();
    void saveAsAndReopen();
    void typedTableIsSavedAndReopened();
    void failedSaveKeepsTheTableModified();
    void closingAsks_data();
    void closingAsks();
    void saveFormIsKeptPerTable();
    void windowWithoutTable_data();
    void windowWithoutTable();
    void saveAsLeavesTheTableAsItWasUntilWritten_data();
    void saveAsLeavesTheTableAsItWasUntilWritten();
    void saveAsProposesANameForTheForm_data();
    void saveAsProposesANameForTheForm();
    void delimitedSaveStartsOnTheDelimitedFilter();
    void newTableIsSavedAsFirst();
    void delimiterIsKeptPerTable();
    void toolbarSaveStoresTheOpenEdit();
    void absurdViewSettingsAreClampedForTheGrid();
    void delimitedSaveAsksBeforeChangingCells_data();
    void delimitedSaveAsksBeforeChangingCells();

private:
    QString Fixture(const QString &name);
    // Slot index of the active table window, read from its Tag. It needs an open table window, and
    // the answer changes as soon as another one becomes active.
    TableIndex ActiveIndex() const { return m_main->ActiveTableWindow()->Tag().toInt(); }

    // Shared by all tests of the run, so files written by one are still there for the next. This
    // is why tests remove a target file before checking that a save creates it.
    QTemporaryDir m_dir;
    frmMDIParent *m_main = nullptr;
    RecordingMessenger *m_messages = nullptr;
    ScriptedFileDialogs *m_dialogs = nullptr;
};

// The message and file dialog helpers exist before the main window is built, and the settings are
// changed only after ResetApp(), which would otherwise come too late and reset them.
void TestTableCommands::init()
{
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    App().tables.SizeTableStore(1);
    m_messages = new RecordingMessenger;
    m_dialogs = new ScriptedFileDialogs;
    App().settings.UseCommonFileDialog = 1; // these cases script the common dialog
    m_main = new frmMDIParent;
    m_main->show();
    // A window may reach the screen some time after show(). Waiting for it lets the tests set
    // focus and send keys to a window that is really there.
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestTableCommands::cleanup()
{
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    // The main window goes before the two helpers, so they still exist while it is being
    // destroyed.
    delete m_main;
    delete m_dialogs;
    delete m_messages;
}

// Puts a copy of a test data file into the temporary folder, so that tests can save over it
// without touching the source. The path is returned even when the copy fails; the warning then
// names the source that was missing.
QString TestTableCommands::Fixture(const QString &name)
{
    const QString path = m_dir.filePath(name);
    // QFile::copy() does not overwrite, so a copy left by an earlier test has to go first.
    QFile::remove(path);
    const QString source = QStringLiteral(LATTICA_TEST_DATA "/tables/") + name;
    if (!QFile::copy(source, path))
        qWarning("cannot copy %s", qPrintable(source));
    // The copy takes over the permissions of its source. A read-only source tree would make the
    // later saves fail, hence the explicit write permission.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

void TestTableCommands::opensATableFile()
{
    const QString path = Fixture(QStringLiteral("example.tbx"));
    // The paths to open are handed over in ChosenFiles, so OpenTables() runs here without a file
    // dialog. Other tests open their files in the same way.
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    frmTBLchild *child = m_main->ActiveTableWindow();
    QVERIFY(child);
    QCOMPARE(child->windowTitle(), path);
    const TableSlot &slot = App().tables.Slot(ActiveIndex());
    QCOMPARE(slot.TableColCaptions, (QStringList{QStringLiteral("Name"), QStringLiteral("Age")}));
    QCOMPARE(slot.TableRowCount, qint64(1));
    QCOMPARE(slot.Cell(0, 1), QStringLiteral("42"));
    // Filling the cells while reading must not count as a change, or closing an untouched table
    // would ask to save it.
    QVERIFY(!slot.TableModified);
    QCOMPARE(App().settings.LastTableFolder, m_dir.path());
    QCOMPARE(App().tables.CurrentTableIndex(), ActiveIndex());
    QVERIFY(m_messages->shown.isEmpty());
}

void TestTableCommands::delimitedTextAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes reads it") << true;
    QTest::newRow("no reads nothing") << false;
}

void TestTableCommands::delimitedTextAsksFirst()
{
    QFETCH(bool, yes);
    const QString path = Fixture(QStringLiteral("example.dtx"));
    QString question;
    OnNextModal([&](QDialog *dialog) {
        // The title is copied while the dialog is open, because the dialog cannot be relied on
        // once OpenTables() has returned.
        question = dialog->windowTitle();
        Click(dialog, yes ? "cmdYes" : "cmdNo");
    });
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    QCOMPARE(question, QStringLiteral("Currently selected file"));
    frmTBLchild *child = m_main->ActiveTableWindow();
    if (yes) {
        const TableSlot &slot = App().tables.Slot(ActiveIndex());
        QCOMPARE(child->windowTitle(), path);
        QCOMPARE(slot.TableColCount, 2);
        // The file supplies no captions, so the columns are numbered from "Column_1". The form and
        // the delimiter found while reading stay in the slot, where the next save takes them from.
        QCOMPARE(slot.TableColCaptions.first(), QStringLiteral("Column_1"));
        QCOMPARE(slot.TableSaveFormat, TableSaveForm::DelimitedText);
        QCOMPARE(slot.FieldDelimiter, QStringLiteral("|"));
    } else {
        // The window opens, holding no table (see windowWithoutTable).
        QCOMPARE(child->windowTitle(), QStringLiteral("Table Editor"));
        QVERIFY(!child->Table());
    }
}

void TestTableCommands::severalFilesAskFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("windows");
    QTest::newRow("no loads none") << int(MessageButton::No) << 0;
    QTest::newRow("yes loads all three") << int(MessageButton::Yes) << 3;
}

// Choosing three files brings one question for all of them. No opens none; Yes opens three windows
// in the order of the paths, so the last window shows the last path.
void TestTableCommands::severalFilesAskFirst()
{
    QFETCH(int, answer);
    QFETCH(int, windows);
    QStringList paths;
    for (const char *name : {"a.tbx", "b.tbx", "c.tbx"}) {
        paths.append(m_dir.filePath(QLatin1String(name)));
        QFile::remove(paths.last());
        QVERIFY(QFile::copy(QStringLiteral(LATTICA_TEST_DATA "/tables/example.tbx"), paths.last()));
    }
    // One scripted file choice: accepted, with the three paths.
    m_dialogs->answers = {{true, paths}};
    m_messages->Answer(static_cast<MessageButton>(answer));
    // The toolbar's "Load a table from disk" works without a table window.
    m_main->findChild<QWidget *>(QStringLiteral("cmdOpenFile"))->setFocus();
    // Several tables loaded end in the list of loaded tables.
    QString listShown;
    if (windows > 0) {
        // The handler is queued only when tables are loaded. After No the list does not open, so
        // listShown has to stay empty.
        OnNextModal([&](QDialog *dialog) {
            listShown = dialog->objectName();
            dialog->reject();
        });
    }
    m_main->OpenTablesWithChoice();
    QCOMPARE(listShown, windows > 0 ? QStringLiteral("frmLoadList") : QString());
    QCOMPARE(m_dialogs->requests.size(), 1);
    QVERIFY(m_dialogs->requests.first().multiple);
    QCOMPARE(m_messages->shown.first().text, QStringLiteral("Load  >   3   <  tables ?"));
    QCOMPARE(m_main->TableWindows().size(), windows);
    if (windows)
        QCOMPARE(m_main->TableWindows().last()->windowTitle(), paths.last());
}

void TestTableCommands::newTableThroughTheParameters()
{
    // The first dialog is closed without a title: it opens again, empty.
    int shown = 0;
    // A std::function rather than plain auto, because the lambda names itself in order to be
    // queued a second time.
    std::function<void(QDialog *)> fill = [&](QDialog *dialog) {
        ++shown;
        if (shown == 1) {
            // Queued before reject(), since the second dialog opens within the same NewTable()
            // call, right after the first has closed.
            OnNextModal(fill);
            dialog->reject();
            return;
        }
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("txtName"));
        for (const char *title : {"Name", "Age"}) {
            name->setText(QLatin1String(title));
            QTest::keyClick(name, Qt::Key_Return);
        }
        Click(dialog, "cmdOK");
    };
    OnNextModal(fill);
    App().tables.Slot(1).TableSlotFree = false; // the start-up placeholder's slot
    m_main->NewTable();
    QCOMPARE(shown, 2);
    frmTBLchild *child = m_main->ActiveTableWindow();
    // With slot 1 marked as taken the new table gets slot 2, and the number in its name follows
    // the slot.
    QCOMPARE(child->windowTitle(), QStringLiteral("Untitled_2"));
    const TableSlot &slot = App().tables.Slot(2);
    QCOMPARE(slot.TableColCaptions, (QStringList{QStringLiteral("Name"), QStringLiteral("Age")}));
    QCOMPARE(slot.TablePath, QStringLiteral("Untitled_2"));
    QCOMPARE(App().tables.CurrentTableIndex(), 2);
}

void TestTableCommands::saveAsAndReopen()
{
    const QString path = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    const TableIndex idx = ActiveIndex();
    TableSlot &slot = App().tables.Slot(idx);
    // Both texts clash with the layout of a table file: a line break inside a cell, and a cell
    // starting with ";", the mark that begins comment lines. They have to come back unchanged
    // after saving and reading.
    slot.SetCell(0, 0, QStringLiteral("Ann\r\nSecond line"));
    // The file has one row, so the appended one has index 1.
    slot.AppendRow();
    slot.SetCell(1, 0, QStringLiteral("; not a comment"));
    QVERIFY(slot.TableModified);

    const QString copy = m_dir.filePath(QStringLiteral("copy.tbx"));
    m_dialogs->answers = {{true, {copy}}};
    OnNextModal([](QDialog *dialog) { Click(dialog, "cmdOk"); }); // the saving options
    m_main->ActiveTableWindow()->MenuFile_SaveAs_Clack();
    // Save As starts from the present path of the table. The slot and the caption move to the copy
    // once it has been written.
    QCOMPARE(m_dialogs->requests.first().fileName, path);
    QVERIFY(m_dialogs->requests.first().save);
    QVERIFY(!slot.TableModified);
    QCOMPARE(slot.TablePath, copy);
    QCOMPARE(m_main->ActiveTableWindow()->windowTitle(), copy);
    QVERIFY(ReadAll(copy).contains("; End of File: "));

    App().fileChoice.ChosenFiles = {copy};
    TableCommands::OpenTables(true, false);
    const TableSlot &reread = App().tables.Slot(ActiveIndex());
    // The first table is still open, so the copy is read into another slot and the two can be
    // compared side by side.
    QVERIFY(ActiveIndex() != idx);
    QCOMPARE(reread.TableRowCount, qint64(2));
    QCOMPARE(reread.Cell(0, 0), QStringLiteral("Ann\r\nSecond line"));
    QCOMPARE(reread.Cell(1, 0), QStringLiteral("; not a comment"));
    QCOMPARE(reread.TableColCaptions, slot.TableColCaptions);
}

void TestTableCommands::typedTableIsSavedAndReopened()
{
    OnNextModal([](QDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("txtName"));
        for (const char *title : {"Name", "Age"}) {
            name->setText(QLatin1String(title));
            QTest::keyClick(name, Qt::Key_Return);
        }
        Click(dialog, "cmdOK");
    });
    m_main->NewTable();
    frmTBLchild *child = m_main->ActiveTableWindow();
    const TableIndex idx = ActiveIndex();
    QTableView *grid = child->Grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The first key opens the cell editor and becomes its first character. The editor exists only
    // from then on, so it is looked up afterwards and gets the remaining keys, which together give
    // "Ann".
    QTest::keyClicks(grid, QStringLiteral("A"));
    auto *editor = grid->findChild<QPlainTextEdit *>(QStringLiteral("cellEditor"));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("nn"));
    QTest::keyClick(editor, Qt::Key_Return);
    TableSlot &slot = App().tables.Slot(idx);
    // The new table had no rows, though the grid offered row 0 for typing. Storing the edit is
    // what turns it into a real row.
    QCOMPARE(slot.TableRowCount, qint64(1));
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("Ann"));
    QVERIFY(slot.TableModified);

    const QString path = m_dir.filePath(QStringLiteral("typed.tbx"));
    QFile::remove(path);
    m_dialogs->answers = {{true, {path}}};
    OnNextModal([](QDialog *dialog) { Click(dialog, "cmdOk"); });
    child->MenuFile_SaveAs_Clack();
    QVERIFY(!slot.TableModified);
    child->close(); // saved: no question
    QVERIFY(m_messages->shown.isEmpty());
    // The closed window may leave the list only once events are processed, so the check is
    // repeated until it holds or times out.
    QTRY_VERIFY(m_main->TableWindows().isEmpty());

    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    QCOMPARE(ActiveIndex(), idx); // the freed slot is taken again
    QCOMPARE(App().tables.Slot(idx).Cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(App().tables.Slot(idx).TableColCaptions,
             (QStringList{QStringLiteral("Name"), QStringLiteral("Age")}));
}

// A failed save returns false, reports one message and leaves the table marked as modified, so the
// change can still be saved elsewhere.
void TestTableCommands::failedSaveKeepsTheTableModified()
{
    const QString path = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    TableSlot &slot = App().tables.Slot(ActiveIndex());
    slot.SetCell(0, 0, QStringLiteral("changed"));
    slot.TableModified = true;
    // The path is changed in the slot itself, pointing into a folder that does not exist, so that
    // the write fails without any dialog.
    slot.TablePath = m_dir.filePath(QStringLiteral("no/such/folder/x.tbx"));
    QVERIFY(!TableCommands::SaveTable(ActiveIndex()));
    QVERIFY(slot.TableModified);
    QCOMPARE(m_messages->shown.size(), 1);
    // Only the start of the message is fixed, because a reason follows the path. That reason must
    // be a real one and not "(unknown)".
    QVERIFY(m_messages->shown.first().text.startsWith(
        QStringLiteral("Cannot save this file :\r\n\r\n") + slot.TablePath));
    QVERIFY(!m_messages->shown.first().text.contains(QStringLiteral("(unknown)")));
    // The old file is untouched.
    QCOMPARE(ReadAll(path), ReadAll(QStringLiteral(LATTICA_TEST_DATA "/tables/example.tbx")));
}

void TestTableCommands::closingAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveChosen");
    QTest::addColumn<bool>("closed");
    QTest::newRow("yes saves and closes") << int(MessageButton::Yes) << true << true;
    // No file choice is scripted for this row, which counts as a cancelled one. The save then
    // fails and the window has to stay open with its slot in use.
    QTest::newRow("yes, save cancelled, stays") << int(MessageButton::Yes) << false << false;
    QTest::newRow("no closes") << int(MessageButton::No) << false << true;
    QTest::newRow("cancel stays") << int(MessageButton::Cancel) << false << false;
}

// Closing a modified table asks first. Yes goes through the file choice although the table already
// has a path, so the change lands in saved.tbx. The slot is freed exactly in the cases where the
// window closes.
void TestTableCommands::closingAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, saveChosen);
    QFETCH(bool, closed);
    const QString path = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    const TableIndex idx = ActiveIndex();
    TableSlot &slot = App().tables.Slot(idx);
    slot.SetCell(0, 0, QStringLiteral("Bea"));
    slot.TableModified = true;
    const QString saved = m_dir.filePath(QStringLiteral("saved.tbx"));
    // A saved.tbx from an earlier row would make the existence check below pass or fail for the
    // wrong reason.
    QFile::remove(saved);
    if (saveChosen)
        m_dialogs->answers = {{true, {saved}}};
    m_messages->Answer(static_cast<MessageButton>(answer));
    m_main->ActiveTableWindow()->close();
    QCOMPARE(m_messages->shown.first().text,
             path + QStringLiteral("\r\n\r\nDo you want to save this table to disk ?\r\n"));
    QCOMPARE(slot.TableSlotFree, closed);
    QTRY_COMPARE(m_main->TableWindows().isEmpty(), closed);
    QCOMPARE(QFile::exists(saved), saveChosen);
    if (saveChosen)
        QVERIFY(ReadAll(saved).contains("Bea"));
}

void TestTableCommands::saveFormIsKeptPerTable()
{
    const QString table = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {table};
    TableCommands::OpenTables(true, false);
    const TableIndex tableIdx = ActiveIndex();
    OnNextModal([](QDialog *dialog) { Click(dialog, "cmdYes"); });
    App().fileChoice.ChosenFiles = {Fixture(QStringLiteral("example.dtx"))};
    TableCommands::OpenTables(true, false);
    // Reading a delimited text does not turn the other table's saves delimited.
    App().tables.Slot(tableIdx).TableModified = true;
    QVERIFY(TableCommands::SaveTable(tableIdx));
    // These are the opening lines of a table file. Had the form been taken from the file read
    // last, the save would have written delimited text here.
    QVERIFY(ReadAll(table).startsWith(";\r\n; Values for colour"));
}

void TestTableCommands::windowWithoutTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: a folder of that name
    QTest::addColumn<bool>("confirm");       // the answer to the delimited-text question
    QTest::addColumn<bool>("readError");
    QTest::addColumn<bool>("captionIsPath"); // else "Table Editor"
    QTest::newRow("delimited text, answered No") << "x.dtx" << QByteArray("|a|,|b|\r\n") << false << false << false;
    // A folder named like a table file: it exists, but cannot be read as a file. That brings the
    // read error without depending on permissions.
    QTest::newRow("table file that cannot be read") << "folder.tbx" << QByteArray() << false << true << true;
    // This kind asks the delimited text question as well. Even after Yes no table is read, but the
    // caption is the path.
    QTest::newRow("file of another kind") << "x.dat" << QByteArray("a,b\r\n") << true << false << true;
}

void TestTableCommands::windowWithoutTable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, confirm);
    QFETCH(bool, readError);
    QFETCH(bool, captionIsPath);
    // A table with cells that closes first: its slot is the one the next file gets.
    const QString first = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {first};
    TableCommands::OpenTables(true, false);
    const TableIndex freed = ActiveIndex();
    m_main->ActiveTableWindow()->close();
    // The window has to be gone before the next file is opened, so that its slot is free to be
    // taken again.
    QTRY_VERIFY(m_main->TableWindows().isEmpty());

    const QString path = m_dir.filePath(name);
    if (content.isEmpty()) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A .tbx file is opened without a question, so no handler is queued for it.
    if (!name.endsWith(QLatin1String(".tbx")))
        OnNextModal([confirm](QDialog *dialog) { Click(dialog, confirm ? "cmdYes" : "cmdNo"); });
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);

    frmTBLchild *child = m_main->ActiveTableWindow();
    QVERIFY(child);
    QCOMPARE(child->windowTitle(), captionIsPath ? path : QStringLiteral("Table Editor"));
    QCOMPARE(m_messages->shown.size(), readError ? 1 : 0);
    if (readError)
        QCOMPARE(m_messages->shown.first().text,
                 QStringLiteral("Error reading this file :\r\n\r\n") + path + QStringLiteral("\r\n"));
    // The window holds no table, and the slot it had keeps nothing of the closed table.
    QVERIFY(!child->Table());
    // No columns in the grid and an empty first cell in the slot show that neither still presents
    // the table closed before.
    QCOMPARE(child->Grid()->model()->columnCount(), 0);
    QVERIFY(App().tables.Slot(freed).TableSlotFree);
    QCOMPARE(App().tables.Slot(freed).TableRowCount, qint64(0));
    QVERIFY(App().tables.Slot(freed).TableCells.IsCellEmpty(0, 0));

    // Save, Save As and closing do nothing and ask nothing; the file stays as it was.
    const qsizetype shown = m_messages->shown.size();
    m_main->findChild<QAction *>(QStringLiteral("MenuFile_Save"))->trigger();
    m_main->findChild<QToolButton *>(QStringLiteral("cmdSaveFile"))->click();
    m_main->findChild<QAction *>(QStringLiteral("MenuFile_SaveAs"))->trigger();
    QVERIFY(m_dialogs->requests.isEmpty());
    if (!content.isEmpty())
        QCOMPARE(ReadAll(path), content);
    child->close();
    QTRY_VERIFY(m_main->TableWindows().isEmpty());
    QCOMPARE(m_messages->shown.size(), shown);
}

// Two ways for Save As to end without a file. In both, the path, caption, form and modified mark
// must be what they were before.
void TestTableCommands::saveAsLeavesTheTableAsItWasUntilWritten_data()
{
    QTest::addColumn<bool>("cancelChoice"); // else the chosen path cannot be written
    QTest::newRow("file choice cancelled") << true;
    QTest::newRow("write failed") << false;
}

void TestTableCommands::saveAsLeavesTheTableAsItWasUntilWritten()
{
    QFETCH(bool, cancelChoice);
    const QString path = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    frmTBLchild *child = m_main->ActiveTableWindow();
    TableSlot &slot = App().tables.Slot(ActiveIndex());
    slot.SetCell(0, 0, QStringLiteral("Bea"));
    slot.TableModified = true;

    // "Save as delimited text", then the file choice is cancelled or the write fails.
    if (!cancelChoice) {
        // A plain file takes the place of a folder, so a path below it cannot be created.
        const QString blocker = m_dir.filePath(QStringLiteral("plain file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        m_dialogs->answers = {{true, {blocker + QStringLiteral("/x.dtx")}}};
    }
    OnNextModal([](QDialog *dialog) {
        // Option2 selects delimited text. The choice must not reach the slot before the file is
        // written, or the next Save would put delimited text into the .tbx file.
        dialog->findChild<QRadioButton *>(QStringLiteral("Option2"))->setChecked(true);
        Click(dialog, "cmdOk");
    });
    m_main->findChild<QAction *>(QStringLiteral("MenuFile_SaveAs"))->trigger();
    QCOMPARE(m_dialogs->requests.size(), 1);
    // A cancelled choice is silent; only the failed write brings a message.
    QCOMPARE(m_messages->shown.size(), cancelChoice ? 0 : 1);

    QCOMPARE(slot.TablePath, path);
    QCOMPARE(child->windowTitle(), path);
    QCOMPARE(slot.TableSaveFormat, TableSaveForm::TableFile);
    QVERIFY(slot.TableModified);
    // The next Save writes the table file it always was.
    m_main->findChild<QAction *>(QStringLiteral("MenuFile_Save"))->trigger();
    QVERIFY(!slot.TableModified);
    QVERIFY(ReadAll(path).startsWith(";\r\n; Values for colour"));
    // In a table file a cell stands on a line of its own, so the line breaks around it make sure
    // that the whole cell was matched.
    QVERIFY(ReadAll(path).contains("\r\nBea\r\n"));
}

void TestTableCommands::saveAsProposesANameForTheForm_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("proposed");
    const int table = int(TableSaveForm::TableFile);
    const int delimited = int(TableSaveForm::DelimitedText);
    QTest::newRow("table file stays .tbx") << "/d/a.tbx" << table << "/d/a.tbx";
    QTest::newRow("table file switched to delimited") << "/d/a.tbx" << delimited << "/d/a.dtx";
    // The extension is recognised whatever its case, and the name is returned with its own
    // spelling.
    QTest::newRow(".txt stays delimited") << "/d/a.TXT" << delimited << "/d/a.TXT";
    QTest::newRow(".dtx switched to table file") << "/d/a.dtx" << table << "/d/a.tbx";
    QTest::newRow("a new table") << "Untitled_2" << table << "Untitled_2.tbx";
    // Only known extensions are replaced. ".2024" is not one of them, so ".dtx" is added behind
    // it, and the dot in the folder name is left alone.
    QTest::newRow("another dot stays") << "/d/v1.5/report.2024" << delimited << "/d/v1.5/report.2024.dtx";
}

// Works on names alone; the paths in the rows need not exist.
void TestTableCommands::saveAsProposesANameForTheForm()
{
    QFETCH(QString, path);
    QFETCH(int, form);
    QFETCH(QString, proposed);
    QCOMPARE(TableCommands::ProposedSaveName(path, static_cast<TableSaveForm>(form)), proposed);
}

void TestTableCommands::delimitedSaveStartsOnTheDelimitedFilter()
{
    const QString path = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    OnNextModal([](QDialog *dialog) {
        dialog->findChild<QRadioButton *>(QStringLiteral("Option2"))->setChecked(true);
        Click(dialog, "cmdOk");
    });
    m_main->ActiveTableWindow()->MenuFile_SaveAs_Clack();
    // No answer is scripted, so the choice ends as cancelled, but the request is still recorded
    // with what the dialog would have started with.
    QCOMPARE(m_dialogs->requests.size(), 1);
    const FileDialogRequest &request = m_dialogs->requests.first();
    QCOMPARE(request.fileName, m_dir.filePath(QStringLiteral("example.dtx")));
    QCOMPARE(request.nameFilters,
             (QStringList{QStringLiteral("Table Editor file (*.tbx)"),
                          QStringLiteral("Database delimited texts (*.dtx)"),
                          QStringLiteral("Other text files (*.txt)"), QStringLiteral("All files (*)")}));
    // The preselected filter has to match the form chosen in the options and the proposed name,
    // which changed from example.tbx to example.dtx.
    QCOMPARE(request.selectedFilter, QStringLiteral("Database delimited texts (*.dtx)"));
}

void TestTableCommands::newTableIsSavedAsFirst()
{
    OnNextModal([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Name"));
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("txtName")), Qt::Key_Return);
        Click(dialog, "cmdOK");
    });
    App().tables.Slot(1).TableSlotFree = false;
    // "Untitled_2" is a relative name. With the temporary folder as current directory, a file
    // written under it by mistake would land where the checks below look.
    QDir::setCurrent(m_dir.path());
    m_main->NewTable();
    const TableIndex idx = ActiveIndex();
    App().tables.Slot(idx).SetCell(0, 0, QStringLiteral("Ann"));
    // The cell is set directly in the slot, not through the grid, so the row is counted by hand.
    App().tables.Slot(idx).TableRowCount = 1;
    // Save on a table that was never written asks for a name instead of writing "Untitled_2".
    QVERIFY(!TableCommands::SaveTable(idx));
    QCOMPARE(m_dialogs->requests.size(), 1);
    QCOMPARE(m_dialogs->requests.first().fileName, QStringLiteral("Untitled_2.tbx"));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Untitled_2"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Untitled_2.tbx"))));
    // Once saved under a name, Save writes there without asking.
    const QString named = m_dir.filePath(QStringLiteral("named.tbx"));
    m_dialogs->answers = {{true, {named}}};
    QVERIFY(TableCommands::SaveTable(idx));
    QCOMPARE(App().tables.Slot(idx).TablePath, named);
    App().tables.Slot(idx).TableModified = true;
    QVERIFY(TableCommands::SaveTable(idx));
    // One request was cancelled and one gave named.dtx's counterpart named.tbx; the third save
    // found a real path and asked nothing.
    QCOMPARE(m_dialogs->requests.size(), 2);
}

void TestTableCommands::delimiterIsKeptPerTable()
{
    // One table enclosed in double quotes, another in bars; saving the first keeps its quotes.
    const QString quoted = m_dir.filePath(QStringLiteral("quoted.dtx"));
    const QString barred = m_dir.filePath(QStringLiteral("barred.dtx"));
    // In the first file the bar is part of a cell and the quotes enclose it; in the second the
    // bars enclose. Reading the second must not change how the first is written.
    for (const auto &[path, bytes] : {std::pair{quoted, QByteArray("\"a|b\",\"c\"\r\n")},
                                      std::pair{barred, QByteArray("|x|,|y|\r\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    for (const QString &path : {quoted, barred}) {
        OnNextModal([](QDialog *dialog) { Click(dialog, "cmdYes"); });
        App().fileChoice.ChosenFiles = {path};
        TableCommands::OpenTables(true, false);
    }
    // The files are opened one after the other into neighbouring slots, so the slot before the
    // current one holds the quoted table.
    const TableIndex first = App().tables.CurrentTableIndex() - 1;
    TableSlot &slot = App().tables.Slot(first);
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("a|b"));
    slot.TableModified = true;
    QVERIFY(TableCommands::SaveTable(first));
    // Byte for byte the same as before. With the bar of the table read last, the cell a|b could
    // not have been enclosed.
    QCOMPARE(ReadAll(quoted), QByteArray("\"a|b\",\"c\"\r\n"));
}

void TestTableCommands::toolbarSaveStoresTheOpenEdit()
{
    const QString path = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    QTableView *grid = m_main->ActiveTableWindow()->Grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // Opens the editor on the existing text "Ann" with the cursor behind it, so the keys add to
    // the cell instead of replacing it.
    grid->edit(grid->currentIndex());
    auto *editor = grid->findChild<QPlainTextEdit *>(QStringLiteral("cellEditor"));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral(" typed"));
    // No Enter: the text is still in the editor when the toolbar's Save is clicked.
    m_main->findChild<QToolButton *>(QStringLiteral("cmdSaveFile"))->click();
    QVERIFY(ReadAll(path).contains("\r\nAnn typed\r\n"));
    // Storing the edit changes the table, so it has to happen before the file is written; in the
    // other order the table would be left modified.
    QVERIFY(!App().tables.Slot(ActiveIndex()).TableModified);
}

void TestTableCommands::absurdViewSettingsAreClampedForTheGrid()
{
    // A font of 32000 points froze the window for minutes; the file keeps what it says.
    const QString path = m_dir.filePath(QStringLiteral("absurd.tbx"));
    const QByteArray bytes(";\r\n!16777215\r\n!Verdana\r\n!32000\r\n!9999\r\n!9999\r\n"
                           "!Name\r\n@row_1\r\n@col_1\r\nAnn\r\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    frmTBLchild *child = m_main->ActiveTableWindow();
    // Only the grid is limited, here from 32000 to 200 points. The slot keeps 32000 and 9999, so
    // saving writes back the values that were read.
    QCOMPARE(child->Grid()->font().pointSize(), 200);
    const TableSlot &slot = App().tables.Slot(ActiveIndex());
    QCOMPARE(slot.TableFontSize, 32000);
    QCOMPARE(slot.TableCellHeight, 9999);
    App().tables.Slot(ActiveIndex()).TableModified = true;
    QVERIFY(TableCommands::SaveTable(ActiveIndex()));
    QVERIFY(ReadAll(path).contains("\r\n!32000\r\n!9999\r\n!9999\r\n"));
}

void TestTableCommands::delimitedSaveAsksBeforeChangingCells_data()
{
    QTest::addColumn<QStringList>("cells"); // row 0; the table has two columns
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("asked");          // the count of cells the question names
    QTest::addColumn<QByteArray>("written"); // the .dtx afterwards
    const int all = MessageButton::Yes | MessageButton::No | MessageButton::Cancel;
    const QByteArray untouched("|Ann|,|42|\r\n");
    // Two cells are affected: one holds a line break, the other the present delimiter "|". Neither
    // holds a double quote, so that becomes the new delimiter, and the break is written as a
    // space.
    QTest::newRow("yes: breaks as spaces, a free delimiter")
        << QStringList{QStringLiteral("two\r\nlines"), QStringLiteral("a|b")} << int(MessageButton::Yes) << all << 2
        << QByteArray("\"two lines\",\"a|b\"\r\n");
    // Only the first cell is affected, as "x" holds neither a break nor the delimiter. Cancel
    // leaves the file with its old contents.
    QTest::newRow("cancel: nothing written")
        << QStringList{QStringLiteral("two\r\nlines"), QStringLiteral("x")} << int(MessageButton::Cancel) << all << 1
        << untouched;
    QTest::newRow("no: a table file instead")
        << QStringList{QStringLiteral("two\r\nlines"), QStringLiteral("x")} << int(MessageButton::No) << all << 1
        << untouched;
    // Between them the two cells use every delimiter on offer, so delimited text is impossible and
    // Yes is left out of the buttons. Both cells count: the first holds "|", the second a line
    // break, for which a single "\n" is enough.
    QTest::newRow("no delimiter free: only no and cancel")
        << QStringList{QStringLiteral("|\"'~"), QStringLiteral("^`#\nz")} << int(MessageButton::Cancel)
        << (MessageButton::No | MessageButton::Cancel) << 2 << untouched;
}

// Saving delimited text warns when cells would have to change, names their number and acts on the
// answer. The file is compared after each answer, and the switch below checks what became of the
// slot.
void TestTableCommands::delimitedSaveAsksBeforeChangingCells()
{
    QFETCH(QStringList, cells);
    QFETCH(int, answer);
    QFETCH(int, buttons);
    QFETCH(int, asked);
    QFETCH(QByteArray, written);
    const QString path = Fixture(QStringLiteral("example.dtx"));
    OnNextModal([](QDialog *dialog) { Click(dialog, "cmdYes"); });
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    const TableIndex idx = ActiveIndex();
    TableSlot &slot = App().tables.Slot(idx);
    slot.SetCell(0, 0, cells.at(0));
    slot.SetCell(0, 1, cells.at(1));
    slot.TableModified = true;
    const QString tableFile = m_dir.filePath(QStringLiteral("example.tbx"));
    QFile::remove(tableFile);
    // The file choice is scripted for all rows, but it is meant for No, which turns the save into
    // a Save As. The cancel rows check that it was never requested.
    m_dialogs->answers = {{true, {tableFile}}};
    m_messages->Answer(static_cast<MessageButton>(answer));

    const bool saved = TableCommands::SaveTable(idx);
    QCOMPARE(m_messages->shown.size(), 1);
    const MessageRequest &box = m_messages->shown.first();
    QCOMPARE(box.icon, MessageIcon::Warning);
    QCOMPARE(box.buttons, buttons);
    QCOMPARE(box.text, QStringLiteral("%1 cells hold line breaks or the delimiter, which a delimited text "
                                      "cannot keep. Save as delimited text anyway?")
                           .arg(asked));
    QCOMPARE(ReadAll(path), written);
    switch (static_cast<MessageButton>(answer)) {
    case MessageButton::Yes: {
        QVERIFY(saved);
        // The slot takes over the new delimiter as well, so a later save encloses the cells in the
        // same way.
        QCOMPARE(slot.FieldDelimiter, QStringLiteral("\""));
        // Read back, the file is the table, row for row.
        const TableReadResult reread = ReadTableFromFile(path);
        QCOMPARE(reread.TableRowCount, qint64(1));
        QCOMPARE(reread.TableCells.Cell(0, 0), QStringLiteral("two lines"));
        QCOMPARE(reread.TableCells.Cell(0, 1), QStringLiteral("a|b"));
        break;
    }
    case MessageButton::No:
        // Save As a table file under the same name, with ".tbx".
        QVERIFY(saved);
        QCOMPARE(m_dialogs->requests.size(), 1);
        QCOMPARE(m_dialogs->requests.first().fileName, tableFile);
        QCOMPARE(slot.TablePath, tableFile);
        QCOMPARE(slot.TableSaveFormat, TableSaveForm::TableFile);
        // The table file keeps the line break that delimited text could not, so the cell takes up
        // two lines. The .dtx file was left as it was.
        QVERIFY(ReadAll(tableFile).contains("\r\ntwo\r\nlines\r\n"));
        break;
    // Reached by both cancel rows: the save reports false, and the table stays modified under its
    // old path.
    default:
        QVERIFY(!saved);
        QVERIFY(slot.TableModified);
        QCOMPARE(slot.TablePath, path);
        QVERIFY(m_dialogs->requests.isEmpty());
        break;
    }
}

QTEST_MAIN(TestTableCommands)
#include "tst_tablecommands.moc"
