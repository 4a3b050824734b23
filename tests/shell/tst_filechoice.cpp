/*
 * Tests the choice of files with scripted dialogs in place of real ones. A test sets the kind, and
 * for saving the mode, in App().fileChoice, runs the choice, and then checks the recorded request
 * or the state left behind. IsTableLoaded is tested separately, on a table slot whose window bears
 * a path as its title. All of it works on the shared App(), so init resets that before each test.
 */
#include "appstate.h"
#include "filechoicerunner.h"
#include "scriptedfiledialogs.h"
#include "recordingmessenger.h"

#include <QObject>
#include <QTest>

class TestFileChoice : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The reset has to come first, or it could undo the setting on the next line.
        ResetApp();
        App().settings.UseCommonFileDialog = 1; // these cases script the common dialog
    }
    void filters_data();
    void filters();
    void loadSeveralTables();
    void saveProposesTheTablesPath();
    void cancelChoosesNothing();
    void kindWithoutFilterKeepsTheLastOne();
    void alreadyLoaded();
};

void TestFileChoice::filters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("filters");
    const QString all = QStringLiteral("All files (*)");
    const QStringList tables = {QStringLiteral("Table Editor file (*.tbx)"),
                                QStringLiteral("Database delimited texts (*.dtx)"),
                                QStringLiteral("Other text files (*.txt)"), all};
    QTest::newRow("0") << 0 << tables;
    // The extra filter goes after "All files", so the .tbx filter remains the first.
    QTest::newRow("1") << 1 << (tables + QStringList{QStringLiteral("CSV and TSV tables (*.csv *.tsv *.tab)")});
    QTest::newRow("5") << 5 << tables;
    QTest::newRow("6") << 6 << tables;
    QTest::newRow("2") << 2 << QStringList{QStringLiteral("Image file (*.jpg)"), all};
    QTest::newRow("3") << 3 << QStringList{QStringLiteral("Programs (*.exe)"), all};
    QTest::newRow("4") << 4 << QStringList{QStringLiteral("Short cut file (*.sho)"), all};
    QTest::newRow("7") << 7 << QStringList{QStringLiteral("Export file (*.exp)"), all};
    QTest::newRow("8") << 8 << QStringList{QStringLiteral("Databases (*.dbf)"), all};
    QTest::newRow("9") << 9 << QStringList{QStringLiteral("Rich Text Format files (*.rtf)"), all};
    // A number with no filters of its own gets "All files" alone when the common dialog is called
    // directly.
    QTest::newRow("99") << 99 << QStringList{all};
    QTest::newRow("10: CSV") << 10 << QStringList{QStringLiteral("CSV files (*.csv)"), all};
    QTest::newRow("11: TSV") << 11 << QStringList{QStringLiteral("TSV files (*.tsv *.tab)"), all};
}

void TestFileChoice::filters()
{
    QFETCH(int, kind);
    QFETCH(QStringList, filters);
    ScriptedFileDialogs dialogs;
    App().fileChoice.FileChoiceKind = static_cast<qint16>(kind);
    // No answer is scripted, because only the request that was recorded matters here.
    ChooseFileWithCommonDialog();
    QCOMPARE(dialogs.requests.first().nameFilters, filters);
    QCOMPARE(dialogs.requests.first().title, QStringLiteral("Select a file to load"));
    // Only the table kind 1 lets the user choose several files.
    QCOMPARE(dialogs.requests.first().multiple, kind == 1);
}

void TestFileChoice::loadSeveralTables()
{
    ScriptedFileDialogs dialogs;
    // One answer: accepted, with three files. The first of them must also become ChosenPath.
    dialogs.answers = {{true, {QStringLiteral("/a.tbx"), QStringLiteral("/b.tbx"),
                               QStringLiteral("/c.tbx")}}};
    App().fileChoice.FileChoiceKind = 1;
    RunFileChoice();
    QCOMPARE(App().fileChoice.ChosenFileCount(), 3);
    QCOMPARE(App().fileChoice.ChosenFiles.at(2), QStringLiteral("/c.tbx"));
    QCOMPARE(App().fileChoice.ChosenPath, QStringLiteral("/a.tbx"));
    QCOMPARE(App().DialogAccepted, qint16(1));
    // The mode is back at 0 after a run, so the next choice does not inherit it.
    QCOMPARE(App().fileChoice.FileChoiceMode, qint16(0));
}

void TestFileChoice::saveProposesTheTablesPath()
{
    ScriptedFileDialogs dialogs;
    dialogs.answers = {{true, {QStringLiteral("/data/new.dtx")}}};
    App().fileChoice.FileChoiceMode = ChoiceSave;
    App().fileChoice.FileChoiceKind = 5;
    App().fileChoice.ChosenPath = QStringLiteral("/data/old.tbx");
    RunFileChoice();
    const FileDialogRequest &request = dialogs.requests.first();
    QVERIFY(request.save);
    QCOMPARE(request.title, QStringLiteral("Specify a name for the file to be saved"));
    QCOMPARE(request.fileName, QStringLiteral("/data/old.tbx"));
    // Kind 5 has the four table filters, without the CSV one that kind 1 adds.
    QCOMPARE(request.nameFilters.size(), 4);
    QCOMPARE(App().fileChoice.ChosenPath, QStringLiteral("/data/new.dtx"));
    QCOMPARE(App().fileChoice.FileChoiceMode, qint16(0));
}

void TestFileChoice::cancelChoosesNothing()
{
    // With no answer scripted, the dialog counts as cancelled.
    ScriptedFileDialogs dialogs;
    // Leftovers of an earlier choice: a cancel must clear both the list and the accepted flag, not
    // just leave them alone.
    App().fileChoice.ChosenFiles = {QStringLiteral("/old.tbx")};
    App().DialogAccepted = 1;
    App().fileChoice.FileChoiceKind = 1;
    RunFileChoice();
    QCOMPARE(App().DialogAccepted, qint16(0));
    QCOMPARE(App().fileChoice.ChosenFileCount(), 0);
}

void TestFileChoice::kindWithoutFilterKeepsTheLastOne()
{
    ScriptedFileDialogs dialogs;
    App().fileChoice.FileChoiceKind = 8;
    RunFileChoice();
    // Through RunFileChoice, kind 16 repeats the filters of the run before it, here those of kind
    // 8. The order of the two runs is therefore part of the test.
    App().fileChoice.FileChoiceKind = 16;
    RunFileChoice();
    QCOMPARE(dialogs.requests.at(1).nameFilters, dialogs.requests.at(0).nameFilters);
}

void TestFileChoice::alreadyLoaded()
{
    RecordingMessenger messages;
    TableStore &tables = App().tables;
    const int idx = tables.AllocateTableSlot();
    QObject window;
    // The spaces around the path must not prevent a match, and the message shows the path without
    // them. A plain QObject will do, as the title is set as a property.
    window.setProperty("windowTitle", QStringLiteral(" /data/a.tbx "));
    tables.Slot(idx).TableWindow = &window;
    // Upper and lower case count as different: "A.tbx" is not "a.tbx".
    QCOMPARE(IsTableLoaded(QStringLiteral("/data/A.tbx")), 0);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(IsTableLoaded(QStringLiteral("/data/a.tbx")), 1);
    QCOMPARE(messages.shown.first().text,
             QStringLiteral("The following file has already been loaded: \r\n\r\n/data/a.tbx\t\r\n"));
    QCOMPARE(messages.shown.first().icon, MessageIcon::Error);
    // After the release the path no longer counts as loaded, although the window still exists with
    // the same title.
    tables.ReleaseTableSlot(idx);
    QCOMPARE(IsTableLoaded(QStringLiteral("/data/a.tbx")), 0);
}

QTEST_MAIN(TestFileChoice)
#include "tst_filechoice.moc"
