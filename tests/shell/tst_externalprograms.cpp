/*
 * Tests how a typed command turns into a started program or a warning, and how the office program
 * and the program files folder are looked up. RunYourProgram and the frmSetYourProg dialog work on
 * real files in a ProgramFolder, while a RecordingStarter keeps each start as a list and a
 * RecordingMessenger keeps the messages. The data rows write %1 for the temporary folder, which
 * does not exist until the test body runs, and Fill puts the real path in there. CheckOutcome then
 * accepts either one start or one message, not both.
 */
#include "appstate.h"
#include "externalprograms.h"
#include "frmsetyourprog.h"
#include "processstarter.h"
#include "recordingmessenger.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

/** Keeps the starts instead of starting anything. */
struct RecordingStarter : ProcessStarter
{
    // Takes effect for as long as the object lives, so it must exist before the tested code runs.
    // Two at once do not nest: when the inner one goes it sets nullptr, not the outer one.
    RecordingStarter() { SetProcessStarter(this); }
    ~RecordingStarter() override { SetProcessStarter(nullptr); }
    bool StartDetached(const QString &program, const QStringList &arguments,
                       const QString &) override
    {
        // Program and arguments share one list, program first, so a single comparison covers both:
        // "/tools/ed" with "readme.txt" is kept as {"/tools/ed", "readme.txt"}. The third
        // parameter is not recorded, so no test can check it through this list.
        starts.append(QStringList{program} + arguments);
        // Always reports success, so the caller carries on as after a real start.
        return true;
    }
    QList<QStringList> starts;
};

/**
 * A folder of programs: "ed", "my tools/ed" (a path with a space) and "bin/lattica-tool",
 * which is also the only folder of the search path while the fixture lives.
 */
class ProgramFolder
{
public:
    // The old PATH is read in the initialiser, before the body replaces it.
    ProgramFolder() : m_oldPath(qgetenv("PATH"))
    {
        // Opening a file for writing does not create its folder, so both folders must be there
        // first. A failure here is not checked on its own; it shows when the files inside cannot
        // be opened.
        QDir().mkpath(m_dir.filePath(QStringLiteral("my tools")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("bin")));
        for (const QString &name : {QStringLiteral("ed"), QStringLiteral("my tools/ed"),
                                    QStringLiteral("bin/lattica-tool")}) {
            QFile program(m_dir.filePath(name));
            // Once one file fails, m_valid stays false and the short circuit skips the files after
            // it. The execute bit is added to the permissions the file already has, because a
            // lookup that asks for an executable would pass over a plain file.
            m_valid = m_valid && program.open(QIODevice::WriteOnly) &&
                      program.write("#!/bin/sh\n") > 0 &&
                      program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        }
        // Replaced rather than extended: with "bin" as the only entry, a bare "ed" is not found
        // although %1/ed exists, and a program of the same name installed on the machine cannot
        // change a result.
        qputenv("PATH", m_dir.filePath(QStringLiteral("bin")).toLocal8Bit());
    }
    // The environment belongs to the whole process, so without this the tests that follow would
    // search a folder that is already removed.
    ~ProgramFolder() { qputenv("PATH", m_oldPath); }

    // To be checked before anything is run: with a file missing, the rows that expect the warning
    // would pass for the wrong reason.
    bool IsValid() const { return m_valid && m_dir.isValid(); }
    QString Path() const { return m_dir.path(); }
    /** @p text with "%1" replaced by the folder. */
    QString Fill(QString text) const { return text.replace(QStringLiteral("%1"), m_dir.path()); }
    // An empty list stays empty, which CheckOutcome reads as "nothing may be started". Entries
    // without %1 pass through unchanged.
    QStringList Fill(const QStringList &texts) const
    {
        QStringList filled;
        for (const QString &text : texts)
            filled.append(Fill(text));
        return filled;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    bool m_valid = true;
};

/** The program started, or the one missing-file message, and nothing else. */
void CheckOutcome(const RecordingStarter &starter, const RecordingMessenger &messages,
                  const QStringList &started, const QString &missing)
{
    // An empty list selects the warning case, and missing is not looked at otherwise. A failing
    // check returns from this helper only: the test is marked as failed, but its caller goes on
    // with the next line.
    if (started.isEmpty()) {
        QVERIFY(starter.starts.isEmpty());
        // The count comes before first(), which must not be called on an empty list.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().icon, MessageIcon::Warning);
        QCOMPARE(messages.shown.first().text,
                 QStringLiteral("Cannot locate the following program/file:\r\n\r\n") + missing +
                     QStringLiteral("\r\n"));
    } else {
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(starter.starts.size(), 1);
        QCOMPARE(starter.starts.first(), started);
    }
}

} // namespace

class TestExternalPrograms : public QObject
{
    Q_OBJECT
private slots:
    // QTest pairs a slot with the one of the same name ending in _data and runs it once for each
    // row.
    void commandLine_data();
    void commandLine();
    void splitCommand_data();
    void splitCommand();
    void runYourProgram_data();
    void runYourProgram();
    void loadYourProgram_data();
    void loadYourProgram();
    void browseShowsProgramsWithoutExtension();
    void officeProgramFallsBackToTheLastFolder();
    void programFilesFolderEndsWithASeparator();
};

void TestExternalPrograms::commandLine_data()
{
    // QFETCH finds a column by its name and type, so both must stay the same here and in the test
    // body.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("plain") << QStringList{QStringLiteral("/data/a.tbx")}
                           << QStringLiteral("/data/a.tbx");
    // Quotes go only as a pair: this row loses both, while the next one has just the opening quote
    // and keeps it.
    QTest::newRow("quoted") << QStringList{QStringLiteral("\"/data/a.tbx\"")}
                            << QStringLiteral("/data/a.tbx");
    QTest::newRow("opening quote only is taken whole")
        << QStringList{QStringLiteral("\"/data/a.tbx")} << QStringLiteral("\"/data/a.tbx");
    // The words are joined again with a single space, so {"/my", "data/a.tbx"} gives "/my
    // data/a.tbx".
    QTest::newRow("words of an unquoted path with spaces")
        << QStringList{QStringLiteral("/my"), QStringLiteral("data/a.tbx")}
        << QStringLiteral("/my data/a.tbx");
    // A single character is first and last at once, so a check of the two ends alone would take it
    // for a pair and leave nothing.
    QTest::newRow("a lone quote") << QStringList{QStringLiteral("\"")} << QStringLiteral("\"");
}

void TestExternalPrograms::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QCOMPARE(ParseCommandLine(arguments), path);
}

void TestExternalPrograms::splitCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("program only") << QStringLiteral("/usr/bin/ed") << QStringLiteral("/usr/bin/ed")
                                  << QStringList();
    QTest::newRow("one argument") << QStringLiteral("/tools/ed readme.txt")
                                  << QStringLiteral("/tools/ed")
                                  << QStringList{QStringLiteral("readme.txt")};
    // Quotes hold words together and are dropped themselves, which makes two arguments here and
    // not three.
    QTest::newRow("quoted argument")
        << QStringLiteral("/tools/ed \"my notes.txt\" -n") << QStringLiteral("/tools/ed")
        << QStringList{QStringLiteral("my notes.txt"), QStringLiteral("-n")};
    // No shell ever sees the text: its special characters are plain arguments.
    QTest::newRow("shell characters stay arguments")
        << QStringLiteral("/tools/ed a;rm -rf x") << QStringLiteral("/tools/ed")
        << QStringList{QStringLiteral("a;rm"), QStringLiteral("-rf"), QStringLiteral("x")};
}

void TestExternalPrograms::splitCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const ProgramCall call = SplitProgramCommand(command);
    QCOMPARE(call.program, program);
    QCOMPARE(call.arguments, arguments);
}

void TestExternalPrograms::runYourProgram_data()
{
    QTest::addColumn<QString>("command"); // %1: the fixture's folder of programs
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QString>("missing");
    QTest::newRow("program and argument")
        << QStringLiteral("%1/ed readme.txt")
        << QStringList{QStringLiteral("%1/ed"), QStringLiteral("readme.txt")} << QString();
    // The whole text names an existing file, so it is not split; cut at the space, the program
    // would be "%1/my".
    QTest::newRow("a path with a space is the whole text")
        << QStringLiteral("%1/my tools/ed") << QStringList{QStringLiteral("%1/my tools/ed")}
        << QString();
    // With the argument added, neither the whole text nor the part before the first space,
    // "%1/my", is a file. The message shows the full text as typed, not the cut part.
    QTest::newRow("a path with a space and an argument is cut at the space")
        << QStringLiteral("%1/my tools/ed readme.txt") << QStringList()
        << QStringLiteral("%1/my tools/ed readme.txt");
    // The start is recorded with the full path found through PATH, not with the bare name.
    QTest::newRow("a bare name on the search path")
        << QStringLiteral("lattica-tool -n \"my notes.txt\"")
        << QStringList{QStringLiteral("%1/bin/lattica-tool"), QStringLiteral("-n"),
                       QStringLiteral("my notes.txt")}
        << QString();
    QTest::newRow("a bare name alone")
        << QStringLiteral("lattica-tool") << QStringList{QStringLiteral("%1/bin/lattica-tool")}
        << QString();
    // There is an "ed" in the fixture's folder, but that folder is not on the search path; only
    // its "bin" is.
    QTest::newRow("a bare name nowhere on the search path")
        << QStringLiteral("ed readme.txt") << QStringList() << QStringLiteral("ed readme.txt");
    // Nothing typed still gives the warning, with this fixed text in the place of the path.
    QTest::newRow("empty command")
        << QString() << QStringList() << QStringLiteral("( Filename empty! )");
    QTest::newRow("no such program")
        << QStringLiteral("%1/nothing x") << QStringList() << QStringLiteral("%1/nothing x");
    // The path exists, so a check for mere existence would not be enough to pass this row.
    QTest::newRow("a folder is no program")
        << QStringLiteral("%1/my tools") << QStringList() << QStringLiteral("%1/my tools");
}

void TestExternalPrograms::runYourProgram()
{
    QFETCH(QString, command);
    QFETCH(QStringList, started);
    QFETCH(QString, missing);
    ProgramFolder folder;
    QVERIFY(folder.IsValid());

    RecordingMessenger messages;
    RecordingStarter starter;
    RunYourProgram(folder.Fill(command));
    CheckOutcome(starter, messages, folder.Fill(started), folder.Fill(missing));
}

void TestExternalPrograms::loadYourProgram_data()
{
    QTest::addColumn<QString>("path"); // %1: the fixture's folder of programs
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QString>("missing");
    // Path and arguments come from separate boxes, so unlike in runYourProgram a path with a space
    // can be combined with arguments.
    QTest::newRow("a path with a space, with arguments")
        << QStringLiteral("%1/my tools/ed") << QStringLiteral("-n \"my notes.txt\"")
        << QStringList{QStringLiteral("%1/my tools/ed"), QStringLiteral("-n"),
                       QStringLiteral("my notes.txt")}
        << QString();
    QTest::newRow("a bare name on the search path")
        << QStringLiteral("lattica-tool") << QStringLiteral("readme.txt")
        << QStringList{QStringLiteral("%1/bin/lattica-tool"), QStringLiteral("readme.txt")}
        << QString();
    // What follows the program in its own box is split off and put before the second box's text:
    // "%1/ed readme.txt" and "-n" give ed, readme.txt, -n.
    QTest::newRow("an argument in the program box comes first")
        << QStringLiteral("%1/ed readme.txt") << QStringLiteral("-n")
        << QStringList{QStringLiteral("%1/ed"), QStringLiteral("readme.txt"), QStringLiteral("-n")}
        << QString();
    // The message names the program alone and leaves out the argument "x", whereas runYourProgram
    // expects the whole command there.
    QTest::newRow("no such program") << QStringLiteral("%1/nothing") << QStringLiteral("x")
                                     << QStringList() << QStringLiteral("%1/nothing");
    QTest::newRow("a bare name nowhere on the search path")
        << QStringLiteral("no-such-tool") << QString() << QStringList()
        << QStringLiteral("no-such-tool");
    QTest::newRow("empty program") << QString() << QStringLiteral("x") << QStringList()
                                   << QStringLiteral("( Filename empty! )");
}

void TestExternalPrograms::loadYourProgram()
{
    QFETCH(QString, path);
    QFETCH(QString, arguments);
    QFETCH(QStringList, started);
    QFETCH(QString, missing);
    ProgramFolder folder;
    QVERIFY(folder.IsValid());
    // App() is shared by all rows, and each row leaves its path and arguments in it, so it is
    // reset before the dialog is made.
    ResetApp();

    RecordingMessenger messages;
    RecordingStarter starter;
    frmSetYourProg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The keys are added to what the box already holds, so the comparisons below also rely on both
    // boxes starting empty. The boxes and the button are found by object name; renaming one in the
    // dialog makes findChild return null here.
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("prgText1")), folder.Fill(path));
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("cmdText1")), arguments);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);

    CheckOutcome(starter, messages, folder.Fill(started), folder.Fill(missing));
    // "&Load" leaves the dialog open, and what was typed stays for the run.
    QVERIFY(dialog.isVisible());
    // The text is kept as typed, not as split: "%1/ed readme.txt" stays whole although it was
    // started as a program with an argument.
    QCOMPARE(App().YourProgramPath, folder.Fill(path));
    QCOMPARE(App().YourProgramArguments, arguments);
}

void TestExternalPrograms::browseShowsProgramsWithoutExtension()
{
    ProgramFolder folder;
    QVERIFY(folder.IsValid());
    const QString program = folder.Fill(QStringLiteral("%1/bin/lattica-tool"));
    // A second file whose name ends in .exe: the list must show both, so the filter in force may
    // hide neither.
    QFile other(folder.Fill(QStringLiteral("%1/bin/setup.exe")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    ResetApp();
    // Set before the dialog is made, since this is the path the chooser is expected to propose.
    App().YourProgramPath = program;

    QStringList filters;
    QString selectedFilter;
    QStringList listed;
    frmSetYourProg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The click further down does not return while the chooser is open, so this has to be queued
    // first; it then runs inside the chooser's own event loop. The captured locals are still alive
    // at that time.
    QTimer::singleShot(0, &dialog, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Without a chooser the three results stay empty, and the comparisons after the click
        // fail.
        if (!chooser)
            return;
        filters = chooser->nameFilters();
        selectedFilter = chooser->selectedNameFilter();
        // What the list shows of the proposed program's folder, once it is read.
        auto *model = chooser->findChild<QFileSystemModel *>();
        // QFileSystemModel reads a folder in the background, so the rows appear with a delay. The
        // loop allows 100 rounds of 50 ms, about five seconds, and rebuilds the list in each until
        // both names are there.
        for (int tries = 0; model && listed.size() < 2 && tries < 100; ++tries) {
            QTest::qWait(50);
            const QModelIndex where = model->index(folder.Fill(QStringLiteral("%1/bin")));
            listed.clear();
            for (int row = 0; row < model->rowCount(where); ++row)
                listed.append(model->index(row, 0, where).data().toString());
        }
        // Through QDialog: the chooser's own accept() takes the proposed file.
        static_cast<QDialog *>(chooser)->accept();
    });
    dialog.findChild<QPushButton *>(QStringLiteral("cmdBrowse1"))->click();

    QCOMPARE(filters, (QStringList{QStringLiteral("Programs (*)"),
                                   QStringLiteral("Program files (*.exe)")}));
    QCOMPARE(selectedFilter, QStringLiteral("Programs (*)"));
    // The order of the model's rows is not what is tested, so the names are sorted before the
    // comparison.
    listed.sort();
    QCOMPARE(listed, (QStringList{QStringLiteral("lattica-tool"), QStringLiteral("setup.exe")}));
    // The proposed program comes back into the box and is kept for the run.
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("prgText1"))->text(), program);
    QCOMPARE(App().YourProgramPath, program);
}

void TestExternalPrograms::officeProgramFallsBackToTheLastFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // With no file there, a path is returned all the same, ending in "Office". The folder already
    // ends in a slash and another is added, so the expected text has two in a row; the comparison
    // is of text, not of files.
    QCOMPARE(FindOfficeProgram(folder, QStringLiteral("EXCEL.EXE")),
             folder + QStringLiteral("/Microsoft Office/Office/EXCEL.EXE"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("Microsoft Office/OFFICE11")));
    QFile found(folder + QStringLiteral("Microsoft Office/OFFICE11/EXCEL.EXE"));
    // Opening for writing creates the file, and an empty one is enough to be found.
    QVERIFY(found.open(QIODevice::WriteOnly));
    QCOMPARE(FindOfficeProgram(folder, QStringLiteral("EXCEL.EXE")),
             folder + QStringLiteral("/Microsoft Office/OFFICE11/EXCEL.EXE"));
}

void TestExternalPrograms::programFilesFolderEndsWithASeparator()
{
    QTemporaryDir dir;
    // Spaces at the end are cut and a slash is added. The next check shows that a slash already
    // there is not doubled.
    QCOMPARE(FindProgramFilesFolder(dir.path() + QStringLiteral("  ")),
             dir.path() + QLatin1Char('/'));
    QCOMPARE(FindProgramFilesFolder(dir.path() + QLatin1Char('/')), dir.path() + QLatin1Char('/'));
    // A folder that does not exist gives the root path, which ends with a separator too.
    QCOMPARE(FindProgramFilesFolder(dir.filePath(QStringLiteral("none"))), QDir::rootPath());
}

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestExternalPrograms)
#include "tst_externalprograms.moc"
