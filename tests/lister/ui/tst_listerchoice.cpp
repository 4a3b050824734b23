/*
 * Tests how a request for a file is routed to the lister or to the common file dialog, and what
 * comes back. The routing tests fill App().fileChoice, call RunFileChoice() and read the outcome
 * from the same global state, while scripted objects record each request and no window needs a
 * user. Those objects have to exist before the call. The remaining tests feed a kind number or a
 * caption straight to the mapping functions and compare the text they return.
 */
#include "appstate.h"
#include "filechoicerunner.h"
#include "listerpatterns.h"
#include "scriptedfiledialogs.h"
#include "scriptedlister.h"

#include <QTest>

namespace {

/** A list of plain ASCII texts. */
QStringList Names(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}
} // namespace

// QtTest runs the private slots in turn. A slot whose name ends in _data only supplies rows, and
// the slot of the same name then runs once for each row.
class TestListerChoice : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init() before every row as well as every test function. The tests write to the
    // global App(), so each one has to begin from the reset state.
    void init() { ResetApp(); }
    void chooserBySetting_data();
    void chooserBySetting();
    void listerAnswers();
    void directoryListingKeepsThePreset();
    void commonDialogFilters_data();
    void commonDialogFilters();
    void listerPatterns_data();
    void listerPatterns();
    void saveExtension_data();
    void saveExtension();
    void nameFromCaption_data();
    void nameFromCaption();
};

void TestListerChoice::chooserBySetting_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("listerInstalled");
    QTest::addColumn<bool>("listerRuns");
    QTest::newRow("lister by default") << 0 << true << true;
    // Setting 1 alone leads to the common dialog here; 2 behaves like 0 and goes to the lister.
    QTest::newRow("any other value") << 2 << true << true;
    QTest::newRow("common dialog") << 1 << true << false;
    // The setting asks for the lister, but none exists, so the request falls back to the common
    // dialog.
    QTest::newRow("no lister installed") << 0 << false << false;
}

void TestListerChoice::chooserBySetting()
{
    QFETCH(int, setting);
    QFETCH(bool, listerInstalled);
    QFETCH(bool, listerRuns);
    // Created in every row, so that a request sent to the wrong chooser is recorded too.
    ScriptedFileDialogs dialogs;
    std::unique_ptr<ScriptedLister> lister;
    if (listerInstalled)
        lister = std::make_unique<ScriptedLister>();
    App().settings.UseCommonFileDialog = static_cast<qint16>(setting);
    App().fileChoice.FileChoiceMode = ChoiceSave;
    App().fileChoice.FileChoiceKind = 6;
    RunFileChoice();
    // In the row without a lister the pointer is null, hence the test before it is read. Exactly
    // one of the two choosers gets the request: the counts are 1 and 0, or 0 and 1.
    QCOMPARE(lister ? lister->requests.size() : 0, listerRuns ? 1 : 0);
    QCOMPARE(dialogs.requests.size(), listerRuns ? 0 : 1);
    if (listerRuns) {
        QCOMPARE(lister->requests.first().mode, qint16(ChoiceSave));
        QCOMPARE(lister->requests.first().kind, qint16(6));
    }
    // The mode lasts for one request: ChoiceSave went in, and ChoiceLoad is back afterwards,
    // whichever chooser ran.
    QCOMPARE(App().fileChoice.FileChoiceMode, qint16(ChoiceLoad));
    QCOMPARE(App().DialogAccepted, qint16(0));
}

void TestListerChoice::listerAnswers()
{
    ScriptedLister lister;
    // Answers are used up in order. The first run is accepted with two paths, and the second gets
    // the empty answer, which means cancelled.
    lister.answers = {{true, {QStringLiteral("/d/a.tbx"), QStringLiteral("/d/b.tbx")}}, {}};
    App().fileChoice.FileChoiceKind = 1;
    RunFileChoice();
    QCOMPARE(App().fileChoice.ChosenFileCount(), 2);
    QCOMPARE(App().fileChoice.ChosenPath, QStringLiteral("/d/a.tbx"));
    QCOMPARE(App().DialogAccepted, qint16(1));
    // Cancelled: nothing chosen, whatever the caller preset.
    App().DialogAccepted = 1;
    // The preset flag drops from 1 to 0 and the count from 2 to 0, so paths of the earlier run do
    // not survive a cancel.
    RunFileChoice();
    QCOMPARE(App().DialogAccepted, qint16(0));
    QCOMPARE(App().fileChoice.ChosenFileCount(), 0);
}

void TestListerChoice::directoryListingKeepsThePreset()
{
    ScriptedLister lister;
    // In this mode the caller's flag is input: it reaches the lister in the request as 1 and is
    // still 1 afterwards, while a cancelled load clears it.
    App().DialogAccepted = 1;
    App().fileChoice.FileChoiceMode = ChoiceDirectoryListing;
    App().fileChoice.FileChoiceKind = 99;
    RunFileChoice();
    QCOMPARE(lister.requests.size(), 1);
    QCOMPARE(lister.requests.first().presetAccepted, qint16(1));
    QCOMPARE(App().DialogAccepted, qint16(1));
    QCOMPARE(App().fileChoice.FileChoiceMode, qint16(ChoiceLoad));
}

void TestListerChoice::commonDialogFilters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("filter");
    // Labels and patterns alternate between bars: four pairs give eight fields and seven bars.
    const QString tables = QStringLiteral("Table Editor file (*.tbx)|*.tbx|Database delimited texts (*.dtx)|*.dtx|"
                                          "Other text files (*.txt)|*.txt|All files (*.*)|*.*");
    // Only kind 1 gets the fifth pair; saving under kind 6 stops at the four common ones.
    QTest::newRow("open tables") << 1 << tables + QStringLiteral("|CSV and TSV tables (*.csv;*.tsv;*.tab)|*.csv;*.tsv;*.tab");
    QTest::newRow("save table") << 6 << tables;
    QTest::newRow("delimited") << 5 << tables;
    // The cast is needed because a value streamed into a row must have the type its column was
    // declared with.
    QTest::newRow("csv") << int(ChoiceKindCsv) << QStringLiteral("CSV files (*.csv)|*.csv|All files (*.*)|*.*");
    QTest::newRow("tsv") << int(ChoiceKindTsv)
                         << QStringLiteral("TSV files (*.tsv;*.tab)|*.tsv;*.tab|All files (*.*)|*.*");
}

void TestListerChoice::commonDialogFilters()
{
    QFETCH(int, kind);
    QFETCH(QString, filter);
    QCOMPARE(CommonDialogFilter(kind), filter);
    // The dialog offers each pair as one entry, its patterns apart at blanks.
    ScriptedFileDialogs dialogs;
    App().fileChoice.FileChoiceKind = static_cast<qint16>(kind);
    ChooseFileWithCommonDialog();
    // A filter of n pairs holds 2n - 1 bars. The table filter has 7, and 7 / 2 + 1 is 4 entries;
    // kind 1 has 9, which gives 5.
    QCOMPARE(dialogs.requests.first().nameFilters.size(), filter.count(QLatin1Char('|')) / 2 + 1);
    if (kind == 1)
        QCOMPARE(dialogs.requests.first().nameFilters.last(), QStringLiteral("CSV and TSV tables (*.csv *.tsv *.tab)"));
}

void TestListerChoice::listerPatterns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("0") << 0 << Names({"*.tbx", "*.txt", "*.dtx", "*.*"});
    // The last entry is a single string with three patterns, so it is one choice in the list. Kind
    // 11 has its patterns as separate entries. The order counts too, since the lists are compared
    // item by item.
    QTest::newRow("1") << 1 << Names({"*.tbx", "*.txt", "*.dtx", "*.*", "*.csv;*.tsv;*.tab"});
    QTest::newRow("2") << 2 << Names({"*.jpg", "*.bmp", "*.png", "*.gif", "*.tif"});
    QTest::newRow("3") << 3 << Names({"*.exe", "*.*"});
    QTest::newRow("4") << 4 << Names({"*.sho", "*.*"});
    QTest::newRow("5") << 5 << Names({"*.txt", "*.*"});
    QTest::newRow("6") << 6 << Names({"*.tbx", "*.txt", "*.dtx", "*.*"});
    QTest::newRow("7") << 7 << Names({"*.txt", "*.*"});
    QTest::newRow("8") << 8 << Names({"*.dbf", "*.*"});
    QTest::newRow("9") << 9 << Names({"*.rtf", "*.txt", "*.*"});
    QTest::newRow("10") << 10 << Names({"*.csv", "*.*"});
    QTest::newRow("11") << 11 << Names({"*.tsv", "*.tab", "*.*"});
    QTest::newRow("16") << 16 << QStringList();
    QTest::newRow("99") << 99 << Names({"*.*", "*.tbx", "*.rtf", "*.txt"});
}

void TestListerChoice::listerPatterns()
{
    QFETCH(int, kind);
    QFETCH(QStringList, patterns);
    QCOMPARE(PatternsForKind(kind), patterns);
}

void TestListerChoice::saveExtension_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("extension");
    QTest::newRow("table") << 6 << QStringLiteral(".tbx");
    QTest::newRow("text") << 5 << QStringLiteral(".txt");
    QTest::newRow("dbf") << 8 << QStringLiteral(".dbf");
    QTest::newRow("rtf") << 9 << QStringLiteral(".rtf");
    QTest::newRow("shortcuts") << 4 << QStringLiteral(".sho");
    // Kinds 16 and 99 have no extension of their own. A null QString equals an empty one, so
    // either result passes.
    QTest::newRow("inserted text") << 16 << QString();
    QTest::newRow("every file") << 99 << QString();
}

void TestListerChoice::saveExtension()
{
    QFETCH(int, kind);
    QFETCH(QString, extension);
    QCOMPARE(SaveExtensionForKind(kind), extension);
}

void TestListerChoice::nameFromCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("path") << QStringLiteral("/data/tables/a b.tbx") << QStringLiteral("a b.tbx");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Data\\x.tbx") << QStringLiteral("x.tbx");
    // The name starts after the last slash, and backslashes count only if there is no slash. Here
    // the cut falls after "C:\a/", and the later backslash stays in the name.
    QTest::newRow("slash wins") << QStringLiteral("C:\\a/b\\c.tbx") << QStringLiteral("b\\c.tbx");
    QTest::newRow("bare") << QStringLiteral("Untitled 3") << QStringLiteral("Untitled 3");
}

void TestListerChoice::nameFromCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(NameFromCaption(caption), name);
}

// The class is declared in a .cpp file, so its moc output has to be included after it, on the next
// line.
QTEST_MAIN(TestListerChoice)
#include "tst_listerchoice.moc"
