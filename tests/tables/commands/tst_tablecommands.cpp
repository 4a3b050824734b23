#include "appstate.h"
#include "scriptedfiledialogs.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "recordingmessenger.h"
#include "tablecommands.h"
#include "tablegrid.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

/** Runs @p act on the next modal dialog as soon as it is shown. */
void OnNextDialog(std::function<void(QDialog *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

void Click(QDialog *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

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
    void unreadableFileOpensAnEmptyTable();

private:
    QString Fixture(const QString &name);
    TableIndex ActiveIndex() const { return m_main->ActiveTableWindow()->Tag().toInt(); }

    QTemporaryDir m_dir;
    frmMDIParent *m_main = nullptr;
    RecordingMessenger *m_messages = nullptr;
    ScriptedFileDialogs *m_dialogs = nullptr;
};

void TestTableCommands::init()
{
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    App().tables.SizeTableStore(1);
    m_messages = new RecordingMessenger;
    m_dialogs = new ScriptedFileDialogs;
    m_main = new frmMDIParent;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestTableCommands::cleanup()
{
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    delete m_main;
    delete m_dialogs;
    delete m_messages;
}

QString TestTableCommands::Fixture(const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    const QString source = QStringLiteral(LATTICA_TEST_DATA "/tables/") + name;
    if (!QFile::copy(source, path))
        qWarning("cannot copy %s", qPrintable(source));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

void TestTableCommands::opensATableFile()
{
    const QString path = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    frmTBLchild *child = m_main->ActiveTableWindow();
    QVERIFY(child);
    QCOMPARE(child->windowTitle(), path);
    const TableSlot &slot = App().tables.Slot(ActiveIndex());
    QCOMPARE(slot.TableColCaptions, (QStringList{QStringLiteral("Name"), QStringLiteral("Age")}));
    QCOMPARE(slot.TableRowCount, qint64(1));
    QCOMPARE(slot.Cell(0, 1), QStringLiteral("42"));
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
    OnNextDialog([&](QDialog *dialog) {
        question = dialog->windowTitle();
        Click(dialog, yes ? "cmdYes" : "cmdNo");
    });
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    QCOMPARE(question, QStringLiteral("Currently selected file"));
    frmTBLchild *child = m_main->ActiveTableWindow();
    const TableSlot &slot = App().tables.Slot(ActiveIndex());
    if (yes) {
        QCOMPARE(child->windowTitle(), path);
        QCOMPARE(slot.TableColCount, 2);
        QCOMPARE(slot.TableColCaptions.first(), QStringLiteral("Column_1"));
        QCOMPARE(slot.TableSaveFormat, TableSaveForm::DelimitedText);
        QCOMPARE(slot.FieldDelimiter, QStringLiteral("|"));
    } else {
        QCOMPARE(child->windowTitle(), QStringLiteral("Table Editor"));
        QCOMPARE(slot.TableColCount, 0);
    }
}

void TestTableCommands::severalFilesAskFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("windows");
    QTest::newRow("no loads none") << int(MessageButton::No) << 0;
    QTest::newRow("yes loads all three") << int(MessageButton::Yes) << 3;
}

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
    m_dialogs->answers = {{true, paths}};
    m_messages->Answer(static_cast<MessageButton>(answer));
    // The toolbar's "Load a table from disk" works without a table window.
    m_main->findChild<QWidget *>(QStringLiteral("cmdOpenFile"))->setFocus();
    m_main->OpenTablesWithChoice();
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
    std::function<void(QDialog *)> fill = [&](QDialog *dialog) {
        ++shown;
        if (shown == 1) {
            OnNextDialog(fill);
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
    OnNextDialog(fill);
    App().tables.Slot(1).TableSlotFree = false; // the start-up placeholder's slot
    m_main->findChild<QAction *>(QStringLiteral("MenuFile_NewTable")); // reachable from the menu
    m_main->NewTable();
    QCOMPARE(shown, 2);
    frmTBLchild *child = m_main->ActiveTableWindow();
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
    slot.SetCell(0, 0, QStringLiteral("Ann\r\nSecond line"));
    slot.AppendRow();
    slot.SetCell(1, 0, QStringLiteral("; not a comment"));
    QVERIFY(slot.TableModified);

    const QString copy = m_dir.filePath(QStringLiteral("copy.tbx"));
    m_dialogs->answers = {{true, {copy}}};
    OnNextDialog([](QDialog *dialog) { Click(dialog, "cmdOk"); }); // the saving options
    m_main->ActiveTableWindow()->MenuFile_SaveAs_Clack();
    QCOMPARE(m_dialogs->requests.first().fileName, path);
    QVERIFY(m_dialogs->requests.first().save);
    QVERIFY(!slot.TableModified);
    QCOMPARE(slot.TablePath, copy);
    QCOMPARE(m_main->ActiveTableWindow()->windowTitle(), copy);
    QVERIFY(ReadAll(copy).contains("; End of File: "));

    App().fileChoice.ChosenFiles = {copy};
    TableCommands::OpenTables(true, false);
    const TableSlot &reread = App().tables.Slot(ActiveIndex());
    QVERIFY(ActiveIndex() != idx);
    QCOMPARE(reread.TableRowCount, qint64(2));
    QCOMPARE(reread.Cell(0, 0), QStringLiteral("Ann\r\nSecond line"));
    QCOMPARE(reread.Cell(1, 0), QStringLiteral("; not a comment"));
    QCOMPARE(reread.TableColCaptions, slot.TableColCaptions);
}

void TestTableCommands::typedTableIsSavedAndReopened()
{
    OnNextDialog([](QDialog *dialog) {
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
    QTest::keyClicks(grid, QStringLiteral("A"));
    auto *editor = grid->findChild<QPlainTextEdit *>(QStringLiteral("cellEditor"));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("nn"));
    QTest::keyClick(editor, Qt::Key_Return);
    TableSlot &slot = App().tables.Slot(idx);
    QCOMPARE(slot.TableRowCount, qint64(1));
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("Ann"));
    QVERIFY(slot.TableModified);

    const QString path = m_dir.filePath(QStringLiteral("typed.tbx"));
    QFile::remove(path);
    m_dialogs->answers = {{true, {path}}};
    OnNextDialog([](QDialog *dialog) { Click(dialog, "cmdOk"); });
    child->MenuFile_SaveAs_Clack();
    QVERIFY(!slot.TableModified);
    child->close(); // saved: no question
    QVERIFY(m_messages->shown.isEmpty());
    QTRY_VERIFY(m_main->TableWindows().isEmpty());

    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    QCOMPARE(ActiveIndex(), idx); // the freed slot is taken again
    QCOMPARE(App().tables.Slot(idx).Cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(App().tables.Slot(idx).TableColCaptions,
             (QStringList{QStringLiteral("Name"), QStringLiteral("Age")}));
}

void TestTableCommands::failedSaveKeepsTheTableModified()
{
    const QString path = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    TableSlot &slot = App().tables.Slot(ActiveIndex());
    slot.SetCell(0, 0, QStringLiteral("changed"));
    slot.TableModified = true;
    slot.TablePath = m_dir.filePath(QStringLiteral("no/such/folder/x.tbx"));
    QVERIFY(!TableCommands::SaveTable(ActiveIndex()));
    QVERIFY(slot.TableModified);
    QCOMPARE(m_messages->shown.size(), 1);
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
    QTest::newRow("yes, save cancelled, stays") << int(MessageButton::Yes) << false << false;
    QTest::newRow("no closes") << int(MessageButton::No) << false << true;
    QTest::newRow("cancel stays") << int(MessageButton::Cancel) << false << false;
}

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
    OnNextDialog([](QDialog *dialog) { Click(dialog, "cmdYes"); });
    App().fileChoice.ChosenFiles = {Fixture(QStringLiteral("example.dtx"))};
    TableCommands::OpenTables(true, false);
    // Reading a delimited text does not turn the other table's saves delimited.
    App().tables.Slot(tableIdx).TableModified = true;
    QVERIFY(TableCommands::SaveTable(tableIdx));
    QVERIFY(ReadAll(table).startsWith(";\r\n; Values for colour"));
}

void TestTableCommands::unreadableFileOpensAnEmptyTable()
{
    const QString folder = m_dir.filePath(QStringLiteral("a folder.tbx"));
    QVERIFY(QDir().mkpath(folder));
    const QString other = Fixture(QStringLiteral("example.tbx"));
    App().fileChoice.ChosenFiles = {other};
    TableCommands::OpenTables(true, false);
    const TableIndex otherIdx = ActiveIndex();
    App().fileChoice.ChosenFiles = {folder};
    TableCommands::OpenTables(true, false);
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().text,
             QStringLiteral("Error reading this file :\r\n\r\n") + folder + QStringLiteral("\r\n"));
    QCOMPARE(m_main->ActiveTableWindow()->windowTitle(), folder);
    QCOMPARE(App().tables.Slot(ActiveIndex()).TableColCount, 0);
    // The other table is untouched.
    QCOMPARE(App().tables.Slot(otherIdx).Cell(0, 0), QStringLiteral("Ann"));
}

QTEST_MAIN(TestTableCommands)
#include "tst_tablecommands.moc"
