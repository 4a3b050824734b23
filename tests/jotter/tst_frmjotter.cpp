/*
 * Drives a shown jotter window through its methods, menu actions, toolbar buttons and keys, then
 * checks the text, the bytes on disk and the shared state behind App(). Path, settings and
 * hand-over data travel through App(), so a case sets them before the window is built and reads
 * them back after a command. Modal questions and dialogs would block, so their answers are queued
 * first: replies to messages, chosen files, or a handler for the next modal dialog. A file dialog
 * with no queued answer counts as cancelled, and many cases rely on that. The order is therefore
 * reset, prepare files and state, open, queue answers, run the command, check.
 */
#include "appstate.h"
#include "colourdialogs.h"
#include "filesystemcalls.h"
#include "fontdialogs.h"
#include "frmdatetype.h"
#include "frmjotter.h"
#include "frmjotterinfo.h"
#include "nextmodal.h"
#include "recordingmessenger.h"
#include "scriptedcolourdialogs.h"
#include "scriptedfiledialogs.h"
#include "textcontrol.h"
#include "unsafesave.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <cerrno>
#include <sys/stat.h>

/*
 * The jotter window: set-up and hand-over, typing, saving as RTF and as
 * text (the bytes), reopening, closing with each answer, inserting files,
 * dates and symbols, colours and fonts, zoom, keys, and the faults mended:
 * failed saves and reads, Word and HTML documents, hand-overs, insertions
 * that must mark the text altered.
 */

namespace {

// A missing file and an empty one both give an empty array, so a check for expected content fails
// on either instead of crashing.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as failure too, and qFatal ends the whole run, since a case on a
// half-written fixture would prove nothing. The file closes when the function returns, so the
// bytes are there before a window opens it.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
}

// The answer of a file dialog that was accepted with exactly one path.
FileDialogResult Chosen(const QString &path)
{
    return {true, {path}};
}

/** The system's calls, except that no folder takes a temporary file. */
FileSystemCalls FolderWithoutTemporaryFiles()
{
    FileSystemCalls calls = SystemFileCalls();
    // Keeps the POSIX convention of -1 with the reason in errno, so the saving code meets the same
    // failure as in a folder without write permission.
    calls.makeTemporary = [](char *) {
        errno = EACCES;
        return -1;
    };
    return calls;
}

// Tells a file overwritten in place from one replaced by a new file: the first keeps its inode
// number, the second gets another. Gives 0 if the file cannot be examined.
ino_t InodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// Qt Test runs the private slots in order, with init before and cleanup after each test or data
// row. A slot whose name ends in _data fills the table for the slot named without that ending, and
// QFETCH reads the current row by column name, so names and types must agree in both.
class TstFrmJotter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setUpShowsTheFile();
    void typeSaveAsRtfAndTextReopen_data();
    void typeSaveAsRtfAndTextReopen();
    void saveOfUntitledAsksForAName();
    void closingAsks_data();
    void closingAsks();
    void failedSaveKeepsTheTextAltered();
    void unreadableFileStartsUntitled();
    void missingFileIsReported();
    void wordAndHtmlAreNotSavedOver_data();
    void wordAndHtmlAreNotSavedOver();
    void droppedPartsAreAskedAbout();
    void inPlaceSaveIsAskedFirst_data();
    void inPlaceSaveIsAskedFirst();
    void handOverStartsUntitled();
    void insertFileKeepsThePath_data();
    void insertFileKeepsThePath();
    void insertionsMarkTheTextAltered();
    void newAsksAndEmpties();
    void coloursStartVisibleAndCancelChangesNothing();
    void fontDialogCancelChangesNothing();
    void zoomCommands();
    void keyTable();
    void caseChangesKeepFormat();
    void symbolTakesTheBoxFontForAllCharacters();
    void fileInformation();
    void clockAndHelpOpen_data();
    void clockAndHelpOpen();
    void commandsOpenTheirDialogs_data();
    void commandsOpenTheirDialogs();
    void tableCommandsOutsideATableSaySo_data();
    void tableCommandsOutsideATableSaySo();

private:
    // Not a slot, so Qt Test does not run it as a case. The caller owns the window, which goes
    // when the pointer does, at the latest at the end of the case.
    std::unique_ptr<frmJotter> Open(const QString &path);

    // One folder for the whole run, removed with the test object. Files of earlier cases and rows
    // are still there later, so a case that checks for absence needs a name or folder of its own.
    QTemporaryDir m_dir;
    // Made anew for each case, so that answers left over and messages recorded in one cannot reach
    // the next.
    std::unique_ptr<RecordingMessenger> m_messages;
    std::unique_ptr<ScriptedFileDialogs> m_files;
};

void TstFrmJotter::init()
{
    // The reset comes first, because the start values and the setting below would be lost if it
    // followed them.
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    m_messages = std::make_unique<RecordingMessenger>();
    m_files = std::make_unique<ScriptedFileDialogs>();
    App().settings.UseCommonFileDialog = 1; // these cases script the common dialog
}

// Runs after a failed case as well. A failing QCOMPARE or QVERIFY leaves the test function at
// once, so replaced file calls must be undone here or they would spoil the cases that follow.
void TstFrmJotter::cleanup()
{
    ResetFileCalls();
    m_files.reset();
    m_messages.reset();
}

// Opens the jotter on the given path. Two kinds of call are made: with a full path to load a file,
// and with "Untitled.rtf" or an empty string to start an empty text.
std::unique_ptr<frmJotter> TstFrmJotter::Open(const QString &path)
{
    // Must be set before the window is built, which takes its document from there. The window may
    // change it: an empty path or an unreadable file ends as "Untitled.rtf".
    App().jotter.JotterPath = path;
    auto jotter = std::make_unique<frmJotter>();
    jotter->show();
    // A warning is enough here: most checks work on the text and the shared state, not on what is
    // painted.
    if (!QTest::qWaitForWindowExposed(jotter.get()))
        qWarning("the jotter was not shown");
    return jotter;
}

void TstFrmJotter::setUpShowsTheFile()
{
    const QString path = m_dir.filePath(QStringLiteral("note.rtf"));
    WriteFile(path, "{\\rtf1\\ansi {\\b Bold} words\\par}");
    auto jotter = Open(path);
    TextControl &text = jotter->ThisTextCtrl();
    // The closing \par ends the only paragraph and must not show up as an extra line break.
    QCOMPARE(text.Text(), QStringLiteral("Bold words"));
    // [*] is Qt's placeholder for the altered mark. windowTitle() returns it unreplaced, so this
    // comparison holds whether or not the text is altered.
    QCOMPARE(jotter->windowTitle(), path + QStringLiteral("[*]"));
    QVERIFY(!jotter->JotterModified());
    QCOMPARE(text.Zoom(), 100);
    QCOMPARE(text.ViewMode(), 0);
    QVERIFY(App().jotter.JotterFindIgnoreCase);
    QCOMPARE(App().settings.JotterScale, 0.5);
    QVERIFY(m_messages->shown.isEmpty());
    // The loaded document is a new one: the caption's mark still follows it.
    QVERIFY(!jotter->isWindowModified());
    // Puts text in place of the selection, or at the cursor when nothing is selected. It serves
    // throughout as the shortest way to alter a document.
    text.SetSelText(QStringLiteral("x"));
    QVERIFY(jotter->isWindowModified());
}

void TstFrmJotter::typeSaveAsRtfAndTextReopen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");   // the file begins so
    // Must occur somewhere in the saved bytes, while "start" must open them. For RTF, the
    // surrounding header is thus left unchecked.
    QTest::addColumn<QByteArray>("contains");

    QTest::newRow("RTF") << QStringLiteral("typed.rtf") << QByteArray("{\\rtf1") << QByteArray("Hello\\par");
    // The paragraph break typed with Return is one "\n" in the control's text and must be written
    // as the two bytes CR LF.
    QTest::newRow("plain text, CR LF") << QStringLiteral("typed.txt") << QByteArray("Hello\r\nworld")
                                       << QByteArray("Hello\r\nworld");
    QTest::newRow("a name ending in RTF without a dot is RTF") << QStringLiteral("typedRTF")
                                                               << QByteArray("{\\rtf1") << QByteArray("world");
}

void TstFrmJotter::typeSaveAsRtfAndTextReopen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, contains);

    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    TextControl &text = jotter->ThisTextCtrl();
    text.setFocus();
    QTest::keyClicks(&text, QStringLiteral("Hello"));
    QTest::keyClick(&text, Qt::Key_Return);
    QTest::keyClicks(&text, QStringLiteral("world"));
    QVERIFY(jotter->JotterModified());

    const QString path = m_dir.filePath(name);
    // Queued before the command, since the dialog asks for its answer while FileSaveAs is still
    // running.
    m_files->answers.append(Chosen(path));
    jotter->FileSaveAs();
    QVERIFY(m_files->requests.last().save);
    // The dialog proposes the name the document had before the save; the shared path moves to the
    // chosen file afterwards.
    QCOMPARE(m_files->requests.last().fileName, QStringLiteral("Untitled.rtf"));
    QVERIFY(!jotter->JotterModified());
    QCOMPARE(App().jotter.JotterPath, path);
    const QByteArray bytes = ReadAll(path);
    // On failure the first 40 bytes are printed, enough to see which format was written.
    QVERIFY2(bytes.startsWith(start), bytes.left(40).constData());
    QVERIFY(bytes.contains(contains));

    // Reopened, the text is back as typed (a name without ".RTF" loads as plain text).
    jotter.reset();
    auto again = Open(path);
    // "typedRTF" takes the other branch: it was saved as RTF, but loading goes by the dotted
    // ending, so the RTF source itself appears as text.
    if (name.endsWith(QLatin1String(".rtf")) || name.endsWith(QLatin1String(".txt")))
        QCOMPARE(again->ThisTextCtrl().Text(), QStringLiteral("Hello\nworld"));
    else
        QVERIFY(again->ThisTextCtrl().Text().startsWith(QStringLiteral("{\\rtf1")));
}

void TstFrmJotter::saveOfUntitledAsksForAName()
{
    auto jotter = Open(QString());
    // The empty path has been replaced by the name that stands for a document without a file.
    QCOMPARE(App().jotter.JotterPath, QStringLiteral("Untitled.rtf"));
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("x"));
    // No file answer is queued, so Save turns into Save As and is cancelled. The text must stay
    // altered, or closing would lose it without a question.
    jotter->FileSave(); // cancelled
    QCOMPARE(m_files->requests.size(), 1);
    QVERIFY(jotter->JotterModified());
    // Another letter case is a name like any other.
    App().jotter.JotterPath = m_dir.filePath(QStringLiteral("untitled.RTF"));
    // FileSave takes the path from the shared state at the moment of saving. The request count
    // stays at 1, which shows that this name was written directly, without a dialog.
    jotter->FileSave();
    QCOMPARE(m_files->requests.size(), 1);
    QVERIFY(ReadAll(App().jotter.JotterPath).startsWith("{\\rtf1"));
}

void TstFrmJotter::closingAsks_data()
{
    QTest::addColumn<MessageButton>("answer");
    // Whether Save As gets a file name. If not, it counts as cancelled, which must also stop the
    // closing.
    QTest::addColumn<bool>("chooseName");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");

    QTest::newRow("Yes, named: saved and closed") << MessageButton::Yes << true << true << true;
    QTest::newRow("Yes, Save As cancelled: stays") << MessageButton::Yes << false << false << false;
    QTest::newRow("No: closed unsaved") << MessageButton::No << false << true << false;
    QTest::newRow("Cancel: stays") << MessageButton::Cancel << false << false << false;
}

// Covers the ways out of the save question. Yes closes only if the save went through, No closes
// without writing, and Cancel leaves the window open.
void TstFrmJotter::closingAsks()
{
    QFETCH(MessageButton, answer);
    QFETCH(bool, chooseName);
    QFETCH(bool, closes);
    QFETCH(bool, saved);

    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("unsaved words"));
    // The row's name becomes the file name, so a file saved by one row cannot be mistaken for the
    // result of another.
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".rtf"));
    if (chooseName)
        m_files->answers.append(Chosen(path));
    m_messages->Answer(answer);
    jotter->close();
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().text,
             QStringLiteral("Untitled.rtf\r\n\r\nThis text has been altered. Save it to disk?\r\n"));
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Question);
    // The window object lives on after close(), because the test's pointer owns it, so visibility
    // tells whether the closing was accepted.
    QCOMPARE(jotter->isVisible(), !closes);
    QCOMPARE(QFile::exists(path), saved);
    if (closes) // the placement is kept for the next opening
        QVERIFY(App().settings.JotterPlacement[2] > 0);
    // An unaltered text closes without a question.
    jotter->SetJotterModified(false);
    // In the rows where the window has closed already, this is a second close, and it must not ask
    // again either. The count of 1 is still the question from the first close.
    jotter->close();
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(!jotter->isVisible());
}

void TstFrmJotter::failedSaveKeepsTheTextAltered()
{
    // A folder that is a file: no one can write there, root neither.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    WriteFile(blocker, "x");
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("precious"));
    // Set after opening, so the window starts as an untitled text and the one message counted
    // below comes from the save, not from loading.
    App().jotter.JotterPath = blocker + QStringLiteral("/note.rtf");
    jotter->FileSave();
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Error);
    QVERIFY(m_messages->shown.first().text.contains(QStringLiteral("note.rtf")));
    // The mark is what makes a later close ask, so it may be cleared only by a save that
    // succeeded.
    QVERIFY(jotter->JotterModified());
}

void TstFrmJotter::unreadableFileStartsUntitled()
{
    // A file that exists but no reader can read: the next Save must not write an empty text over it.
    const QString path = m_dir.filePath(QStringLiteral("broken.docx"));
    WriteFile(path, "this is no zip archive at all");
    auto jotter = Open(path);
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->shown.first().text.contains(path));
    // Unlike a missing file, whose path is kept, an unreadable one gives up its path, since there
    // is content on disk that an ordinary save would destroy.
    QCOMPARE(App().jotter.JotterPath, QStringLiteral("Untitled.rtf"));
    // The untitled name sends Save to the file dialog. With no answer queued nothing is written,
    // and the old bytes must be intact.
    jotter->FileSave(); // Save As, cancelled
    QCOMPARE(ReadAll(path), QByteArray("this is no zip archive at all"));
}

void TstFrmJotter::missingFileIsReported()
{
    const QString path = m_dir.filePath(QStringLiteral("gone.rtf"));
    auto jotter = Open(path);
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->shown.first().text.startsWith(QStringLiteral("Cannot locate the following program/file:")));
    // The path stays: Save writes the new text there.
    QCOMPARE(App().jotter.JotterPath, path);
    // The missing file leaves an empty, usable text that already carries the wanted name.
    QCOMPARE(jotter->windowTitle(), path + QStringLiteral("[*]"));
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("new"));
    // Needs no dialog: the path is a real one and there is no old content to protect.
    jotter->FileSave();
    QVERIFY(ReadAll(path).contains("new"));
}

void TstFrmJotter::wordAndHtmlAreNotSavedOver_data()
{
    QTest::addColumn<QString>("name");
    // The name Save As must offer: the same base name with the ending .rtf, so page.html becomes
    // page.rtf.
    QTest::addColumn<QString>("proposed");
    QTest::newRow("HTML") << QStringLiteral("page.htm") << QStringLiteral("page.rtf");
    QTest::newRow("HTML long") << QStringLiteral("page.html") << QStringLiteral("page.rtf");
}

void TstFrmJotter::wordAndHtmlAreNotSavedOver()
{
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    const QString path = m_dir.filePath(name);
    const QByteArray html = "<html><body><p>Some <b>web</b> text</p></body></html>";
    // Written afresh for each row. The RTF target page.rtf is shared by both rows, so the second
    // one saves over the file of the first.
    WriteFile(path, html);
    auto jotter = Open(path);
    QCOMPARE(jotter->ThisTextCtrl().Text(), QStringLiteral("Some web text"));
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("More: "));
    const QString rtf = m_dir.filePath(proposed);
    m_files->answers.append(Chosen(rtf));
    jotter->FileSave();
    QCOMPARE(m_files->requests.size(), 1);
    // The proposal is a full path in the document's own folder, not a bare file name.
    QCOMPARE(m_files->requests.first().fileName, rtf);
    QCOMPARE(ReadAll(path), html);
    QVERIFY(ReadAll(rtf).startsWith("{\\rtf1"));
    // Once saved as RTF, the document belongs to the new file, and a further save would go there
    // rather than back to the HTML page.
    QCOMPARE(App().jotter.JotterPath, rtf);
}

void TstFrmJotter::droppedPartsAreAskedAbout()
{
    const QString path = m_dir.filePath(QStringLiteral("footnote.rtf"));
    // The footnote stands for content that loading drops, so saving the loaded text over this file
    // would lose it.
    const QByteArray rtf = "{\\rtf1\\ansi Text{\\footnote A note.} on.\\par}";
    WriteFile(path, rtf);
    auto jotter = Open(path);
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("x"));
    // No does not end the save: it leads on to Save As, which accounts for the one file request
    // below. As that is cancelled too, the file must keep its exact bytes.
    m_messages->Answer(MessageButton::No); // then Save As, cancelled
    jotter->FileSave();
    QCOMPARE(m_messages->shown.size(), 1);
    // Start and end are compared separately, because the list of dropped parts stands between the
    // brackets and is left open here.
    QVERIFY(m_messages->shown.first().text.startsWith(
        QStringLiteral("This document held parts the jotter cannot keep (")));
    QVERIFY(m_messages->shown.first().text.endsWith(
        QStringLiteral("). Saving replaces it without them. Save anyway?")));
    QCOMPARE(m_files->requests.size(), 1);
    QCOMPARE(ReadAll(path), rtf);
    // Yes saves; the next save asks no more.
    m_messages->Answer(MessageButton::Yes);
    // The earlier No settled nothing, so the same question comes again and is answered with Yes
    // this time.
    jotter->FileSave();
    QVERIFY(ReadAll(path) != rtf);
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("y"));
    jotter->FileSave();
    // Messages add up over the case: one for No, one for Yes, and none for the third save, since
    // the file on disk no longer holds the dropped parts.
    QCOMPARE(m_messages->shown.size(), 2);
}

void TstFrmJotter::inPlaceSaveIsAskedFirst_data()
{
    QTest::addColumn<MessageButton>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes overwrites in place") << MessageButton::Yes << true;
    QTest::newRow("No keeps the old file") << MessageButton::No << false;
}

// A safe save needs a temporary file in the same folder. When none can be made, the jotter must
// ask before it writes into the only copy.
void TstFrmJotter::inPlaceSaveIsAskedFirst()
{
    QFETCH(MessageButton, answer);
    QFETCH(bool, saved);
    QStandardPaths::setTestModeEnabled(true); // the copy of the old file goes to a test cache
    // A folder of its own, so that the listing at the end shows just what this save left behind.
    // Both rows use it, and each rewrites the file first.
    const QString folder = m_dir.filePath(QStringLiteral("inplace"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/inplace.rtf");
    const QByteArray old = "{\\rtf1\\ansi Old text\\par}";
    WriteFile(path, old);
    const ino_t inode = InodeOf(path);
    auto jotter = Open(path);
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("Fresh "));
    // Replaced only once the document is loaded, and put back right after the save, so nothing but
    // the save meets the failure.
    SetFileCalls(FolderWithoutTemporaryFiles());
    m_messages->Answer(answer);
    jotter->FileSave();
    ResetFileCalls();
    QCOMPARE(m_messages->TextsShown(), QStringList{InPlaceSaveQuestion()});
    QCOMPARE(InPlaceSaveQuestion(),
             QStringLiteral("The folder of this file does not allow a safe save. Overwrite the file "
                            "in place? If the save fails half-way, the file is damaged."));
    const MessageRequest &asked = m_messages->shown.first();
    QCOMPARE(asked.icon, MessageIcon::Question);
    QCOMPARE(asked.buttons, MessageButton::Yes | MessageButton::No);
    // Pressing Enter without reading the question must choose the answer that leaves the file
    // alone.
    QCOMPARE(asked.defaultButton, MessageButton::No);
    QCOMPARE(jotter->JotterModified(), !saved);
    // Holds for both answers. Yes writes into the existing file instead of putting a new one in
    // its place, and No does not touch it.
    QCOMPARE(InodeOf(path), inode);
    if (saved)
        QVERIFY(ReadAll(path).contains("Fresh Old text"));
    else
        QCOMPARE(ReadAll(path), old);
    // Hidden files are listed too, so a leftover temporary file or copy with a leading dot would
    // be noticed.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("inplace.rtf")});
}

void TstFrmJotter::handOverStartsUntitled()
{
    const QString path = m_dir.filePath(QStringLiteral("last.rtf"));
    WriteFile(path, "{\\rtf1 last document\\par}");
    // Flag and text must be in place before the window is built. They win over the path passed to
    // Open, whose file is not loaded.
    App().jotter.JotterHandOver = 1;
    App().jotter.JotterColumnText = QStringLiteral("first\r\nsecond\r\n");
    auto jotter = Open(path);
    // Each CR LF becomes one line break, and the last one is kept, unlike the final \par of an RTF
    // file.
    QCOMPARE(jotter->ThisTextCtrl().Text(), QStringLiteral("first\nsecond\n"));
    QCOMPARE(App().jotter.JotterPath, QStringLiteral("Untitled.rtf"));
    // The hand-over counts once. If the flag stayed set, the next document would again be replaced
    // by the copied text.
    QCOMPARE(App().jotter.JotterHandOver, qint16(0));
    QVERIFY(!jotter->JotterModified());
    // Ctrl+S asks for a name instead of overwriting the last document.
    jotter->ThisTextCtrl().setFocus();
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("x"));
    QVERIFY(jotter->isWindowModified());
    // Sent as a key rather than as a call, so the shortcut is tested along with the command. The
    // request it causes is cancelled.
    QTest::keyClick(&jotter->ThisTextCtrl(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_files->requests.size(), 1);
    QCOMPARE(ReadAll(path), QByteArray("{\\rtf1 last document\\par}"));

    // File Open afterwards shows the chosen file, not the copied text.
    jotter->SetJotterModified(false);
    m_files->answers.append(Chosen(path));
    // The mark was cleared above because opening another file over an altered text would bring up
    // the save question first.
    jotter->FileOpen();
    QCOMPARE(jotter->ThisTextCtrl().Text(), QStringLiteral("last document"));
}

void TstFrmJotter::insertFileKeepsThePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("inserted");
    // Whether the first inserted character is expected to be bold.
    QTest::addColumn<bool>("bold");

    QTest::newRow("RTF keeps its format") << QStringLiteral("part.rtf") << QByteArray("{\\rtf1 {\\b strong}\\par}")
                                          << QStringLiteral("strong") << true;
    QTest::newRow("text with CR LF") << QStringLiteral("part.txt") << QByteArray("one\r\ntwo")
                                     << QStringLiteral("one\ntwo") << false;
    QTest::newRow("HTML read as HTML, not as raw bytes")
        << QStringLiteral("part.htm") << QByteArray("<p><b>web</b></p>") << QStringLiteral("web") << true;
}

// Inserting takes over text and format but not the file: the path stays with the document, which
// becomes altered, and the inserted file is left as it was.
void TstFrmJotter::insertFileKeepsThePath()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, inserted);
    QFETCH(bool, bold);

    const QString own = m_dir.filePath(QStringLiteral("own.rtf"));
    WriteFile(own, "{\\rtf1 [] \\par}");
    const QString part = m_dir.filePath(name);
    WriteFile(part, bytes);
    auto jotter = Open(own);
    TextControl &text = jotter->ThisTextCtrl();
    // Position 1 lies between the two brackets of "[] ", so the insertion is seen to land at the
    // cursor and not at either end.
    text.SetSelStart(1);
    m_files->answers.append(Chosen(part));
    jotter->InsertFile();
    // Only the beginning is compared, for example "[strong", so a paragraph break after the
    // inserted part makes no difference.
    QVERIFY2(text.Text().startsWith(QStringLiteral("[") + inserted), qPrintable(text.Text()));
    QCOMPARE(App().jotter.JotterPath, own);
    QVERIFY(jotter->JotterModified());
    QTextCursor cursor(text.document());
    // A cursor reports the format of the character before it. Position 2 therefore reads index 1,
    // the first inserted character after "[".
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().fontWeight() == QFont::Bold, bold);
    QCOMPARE(ReadAll(part), bytes);
}

void TstFrmJotter::insertionsMarkTheTextAltered()
{
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    // Registered before InsertDate, which does not return until its dialog closes; the handler
    // works the dialog from inside that call.
    OnNextModal<frmDateType>([](frmDateType *dialog) {
        dialog->List()->setCurrentRow(2);
        dialog->accept();
    });
    jotter->InsertDate();
    QVERIFY(jotter->JotterModified());
    // The setting holds the row number of the chosen format, here row 2, which gives month, day
    // and two-digit year.
    QCOMPARE(App().settings.JotterDateFormat, qint16(2));
    QCOMPARE(jotter->ThisTextCtrl().Text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));

    // Cancelled: nothing inserted, the list position of the run kept.
    jotter->SetJotterModified(false);
    // Starts at a value no list row has, so the check fails if the handler never ran.
    int preselected = -1;
    OnNextModal<frmTimeType>([&](frmTimeType *dialog) {
        preselected = dialog->List()->currentRow();
        dialog->reject();
    });
    jotter->InsertTime();
    QCOMPARE(preselected, 0);
    QVERIFY(!jotter->JotterModified());
    // Cancelling must not store the preselected row: the list showed row 0 while the setting stays
    // at -1.
    QCOMPARE(App().settings.JotterTimeFormat, qint16(-1));
    OnNextModal<frmDateType>([&](frmDateType *dialog) {
        preselected = dialog->List()->currentRow();
        dialog->reject();
    });
    jotter->InsertDate();
    // The date chosen above is remembered for the next dialog, independently of the time format.
    QCOMPARE(preselected, 2);
}

void TstFrmJotter::newAsksAndEmpties()
{
    const QString path = m_dir.filePath(QStringLiteral("keep.rtf"));
    WriteFile(path, "{\\rtf1 kept\\par}");
    auto jotter = Open(path);
    jotter->ThisTextCtrl().SetSelText(QStringLiteral("more "));
    m_messages->Answer(MessageButton::Cancel);
    jotter->FileNew();
    // Cancel keeps the altered text whole. It also shows that the insertion went in at the start,
    // where the cursor stands after loading.
    QCOMPARE(jotter->ThisTextCtrl().Text(), QStringLiteral("more kept"));
    m_messages->Answer(MessageButton::No);
    jotter->FileNew();
    QCOMPARE(jotter->ThisTextCtrl().Text(), QString());
    // A new text gives up the old path as well, so the next save cannot overwrite keep.rtf.
    QCOMPARE(App().jotter.JotterPath, QStringLiteral("Untitled.rtf"));
    QVERIFY(!jotter->JotterModified());
    QCOMPARE(ReadAll(path), QByteArray("{\\rtf1 kept\\par}"));
}

void TstFrmJotter::coloursStartVisibleAndCancelChangesNothing()
{
    ScriptedColourDialogs colours;
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    TextControl &text = jotter->ThisTextCtrl();
    // Both settings 0 at the first run: black text on white, not black on black.
    QCOMPARE(text.BackColor(), QColor(Qt::white));
    QCOMPARE(text.TextColour(), QColor(Qt::black));

    jotter->ChooseBackColour(); // cancelled
    // The dialog starts from the colour on screen, not from the stored 0, which would read as
    // black.
    QCOMPARE(colours.initials.first(), QColor(Qt::white));
    QCOMPARE(App().settings.JotterBackColour, 0);
    colours.answers.append({true, QColor(0, 0, 0)}); // black is "no change"
    jotter->ChooseBackColour();
    // In the settings 0 means that no colour was chosen, so black cannot be told apart from it and
    // the background stays white.
    QCOMPARE(text.BackColor(), QColor(Qt::white));
    colours.answers.append({true, QColor(0xF0, 0xE0, 0xD0)});
    jotter->ChooseBackColour();
    // Settings keep red in the lowest byte and blue in the highest, the reverse of the usual
    // RRGGBB. Red F0, green E0, blue D0 thus become 0xD0E0F0.
    QCOMPARE(App().settings.JotterBackColour, 0xD0E0F0);
    QCOMPARE(text.BackColor(), QColor(0xF0, 0xE0, 0xD0));
    colours.answers.append({true, QColor(0x20, 0x40, 0x60)});
    jotter->ChooseForeColour();
    QCOMPARE(text.TextColour(), QColor(0x20, 0x40, 0x60));
    QCOMPARE(App().settings.JotterTextColour, 0x604020);
    // The margin strip beside the text is a separate label and has to follow the background
    // colour, or it would stand out as a bar.
    QCOMPARE(jotter->findChild<QLabel *>(QStringLiteral("lblLeftMargin"))->palette().color(QPalette::Window),
             QColor(0xF0, 0xE0, 0xD0));
}

void TstFrmJotter::fontDialogCancelChangesNothing()
{
    ScriptedFontDialogs fonts;
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    TextControl &text = jotter->ThisTextCtrl();
    text.SetText(QStringLiteral("some words"));
    text.SetSelStart(0);
    // Selects "some", the characters at 0 to 3, so the rest of the text can show whether the font
    // spread too far.
    text.SetSelLength(4);
    const QTextCharFormat before = text.currentCharFormat();
    jotter->ChooseFont();
    // With no answer queued the dialog is cancelled, and the whole format is compared, not just
    // the font.
    QCOMPARE(text.currentCharFormat(), before);
    QFont chosen(QStringLiteral("Courier New"), 20);
    chosen.setBold(true);
    fonts.answers.append({true, chosen});
    jotter->ChooseFont();
    QTextCursor cursor(text.document());
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().fontPointSize(), 20.0);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    // Position 2 read the "o" in "some"; position 6 reads the "w" of "words", outside the
    // selection, which must keep its old size.
    cursor.setPosition(6);
    QVERIFY(cursor.charFormat().fontPointSize() != 20.0);
}

void TstFrmJotter::zoomCommands()
{
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    TextControl &text = jotter->ThisTextCtrl();
    // Found by object name, brackets and number included, so renaming the menu items breaks this
    // lookup.
    auto *item150 = jotter->findChild<QAction *>(QStringLiteral("mnuView_ZoomItem(12)"));
    QVERIFY(item150);
    item150->trigger();
    QCOMPARE(text.Zoom(), 150);
    QVERIFY(item150->isChecked());
    // The object names run against the effect: cmdZoomOut enlarges, here from 150 to 200, and
    // cmdZoomIn makes the text smaller.
    jotter->findChild<QToolButton *>(QStringLiteral("cmdZoomOut"))->click(); // "Zoom in on text"
    QCOMPARE(text.Zoom(), 200);
    jotter->ZoomLarger();
    // 200 is the upper end, so a further step changes nothing. The check mark has left the 150
    // entry because the zoom moved by another way than the menu.
    QCOMPARE(text.Zoom(), 200);
    QVERIFY(!item150->isChecked());
    jotter->SetZoom(30);
    jotter->findChild<QToolButton *>(QStringLiteral("cmdZoomIn"))->click(); // "Zoom out from text"
    // 30 is the lower end: the step down leaves it as it is.
    QCOMPARE(text.Zoom(), 30);
    // The view mode goes 0 -> 2 -> 0 and lives for the run.
    jotter->SetViewMode();
    QCOMPARE(text.ViewMode(), 2);
    QCOMPARE(App().jotter.JotterViewMode, qint16(2));
}

void TstFrmJotter::keyTable()
{
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    TextControl &text = jotter->ThisTextCtrl();
    text.setFocus();
    QTest::keyClicks(&text, QStringLiteral("ab"));
    QTest::keyClick(&text, Qt::Key_Tab);
    // Tab must reach the text as a character, where Qt would otherwise move the focus to the next
    // control.
    QCOMPARE(text.Text(), QStringLiteral("ab\t"));
    QVERIFY(text.hasFocus());
    // Enter does nothing to a selection.
    text.SetSelStart(0);
    text.SetSelLength(2);
    QTest::keyClick(&text, Qt::Key_Return);
    // In an ordinary edit control Return would replace the selected "ab" with a line break.
    QCOMPARE(text.Text(), QStringLiteral("ab\t"));
    // Alt+B makes the selection bold; Alt+1 raises it; Alt+0 makes it plain.
    QTest::keyClick(&text, Qt::Key_B, Qt::AltModifier);
    QTextCursor cursor(text.document());
    // Position 1 reads the "a", the first selected character.
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    QTest::keyClick(&text, Qt::Key_1, Qt::AltModifier);
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // One key takes back both changes made above, weight and raised position.
    QTest::keyClick(&text, Qt::Key_0, Qt::AltModifier);
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
    QCOMPARE(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
    // Alt+Q closes (the text is altered: No lets it go).
    m_messages->Answer(MessageButton::No);
    QTest::keyClick(&text, Qt::Key_Q, Qt::AltModifier);
    QVERIFY(!jotter->isVisible());
}

void TstFrmJotter::caseChangesKeepFormat()
{
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    TextControl &text = jotter->ThisTextCtrl();
    // The escape \'df is the sharp s, whose capital form is the two letters SS. The text therefore
    // grows from 23 to 24 characters when it is put in capitals.
    text.SetRTFSelText("{\\rtf1 plain {\\b bold} Stra\\'dfe, done\\par}");
    text.SetSelStart(0);
    text.SetSelLength(int(text.Text().size()));
    text.setFocus();
    QTest::keyClick(&text, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(text.Text(), QStringLiteral("PLAIN BOLD STRASSE, DONE"));
    QTextCursor cursor(text.document());
    // Reads the "O" of "BOLD" at index 7, to show that the new letters took over the format of the
    // ones they replaced.
    cursor.setPosition(8);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    QTest::keyClick(&text, Qt::Key_W, Qt::AltModifier);
    // Small letters do not bring the sharp s back: "SS" becomes "ss".
    QCOMPARE(text.Text(), QStringLiteral("plain bold strasse, done"));
    // The selection must grow with the text. Had it stayed at 23 characters, the second key would
    // have missed the last letter.
    QCOMPARE(text.SelLength(), int(text.Text().size()));
}

void TstFrmJotter::symbolTakesTheBoxFontForAllCharacters()
{
    // The character box answers "ABC" in a font of its own.
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    TextControl &text = jotter->ThisTextCtrl();
    // The font at the cursor before the insertion, needed to check that typing returns to it.
    const QString before = text.currentCharFormat().fontFamilies().toStringList().value(0);
    OnNextModal<QDialog>([](QDialog *box) {
        App().jotter.CharBoxResult = QStringLiteral("ABC");
        App().jotter.CharBoxFontName = QStringLiteral("Symbola");
        // The result travels through the shared state, not through the dialog's return value, so
        // the symbols are inserted although the box is rejected.
        box->reject();
    });
    jotter->InsertSymbol();
    QCOMPARE(text.Text(), QStringLiteral("ABC"));
    // Each position reads the character before it, so 1 to 3 cover A, B and C, and a font set on
    // just the first or last one would show.
    for (int position = 1; position <= 3; ++position) {
        QTextCursor cursor(text.document());
        cursor.setPosition(position);
        QCOMPARE(cursor.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Symbola"));
    }
    QTest::keyClicks(&text, QStringLiteral("d"));
    QTextCursor cursor(text.document());
    cursor.setPosition(4);
    // The "d" typed after the symbols is back in the earlier font; the symbol font must not stick
    // to the cursor.
    QCOMPARE(cursor.charFormat().fontFamilies().toStringList().value(0), before);
    QVERIFY(jotter->JotterModified());
}

void TstFrmJotter::fileInformation()
{
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    QStringList shown;
    // The labels are read inside the handler, while the dialog is still open, and kept in a list
    // for the checks after the click returns.
    OnNextModal<frmJotterInfo>([&](frmJotterInfo *info) {
        for (int i = 1; i <= 6; ++i)
            shown.append(info->findChild<QLabel *>(QStringLiteral("Label%1").arg(i))->text());
        info->accept();
    });
    jotter->findChild<QToolButton *>(QStringLiteral("cmdFileInfo"))->click();
    QCOMPARE(shown.size(), 6);
    // The first three lines are compared word for word; for the others only their presence is
    // checked, through the count of 6.
    QCOMPARE(shown.at(0), QStringLiteral("Name   Untitled.rtf"));
    QCOMPARE(shown.at(1), QStringLiteral("Archived   (not yet saved!)"));
    QCOMPARE(shown.at(2), QStringLiteral("File size   0"));
}

void TstFrmJotter::clockAndHelpOpen_data()
{
    QTest::addColumn<QString>("command"); // a menu item, or a toolbar button
    QTest::addColumn<QString>("window");
    QTest::newRow("clock button") << QStringLiteral("cmdDateTime") << QStringLiteral("frmShowTimer");
    QTest::newRow("clock entry") << QStringLiteral("mnuMisc_Clock") << QStringLiteral("frmShowTimer");
    QTest::newRow("help button") << QStringLiteral("cmdHelp") << QStringLiteral("frmTreeHelp");
    QTest::newRow("help entry") << QStringLiteral("mnuMisc_Help") << QStringLiteral("frmTreeHelp");
}

void TstFrmJotter::clockAndHelpOpen()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    // The help window needs its file on disk, so it is written before the command runs. The clock
    // rows do not depend on it.
    QFile help(App().HelpFilePath);
    QVERIFY(help.open(QIODevice::WriteOnly));
    // The escape \'a7 takes exactly two hex digits, so the 1 after it is an ordinary character of
    // the heading.
    help.write("{\\rtf1\\ansi \\'a71Using tables\\par Open a table with Ctrl+O.\\par}");
    help.close();
    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    QString opened;
    // Without a type the handler takes any dialog, so a wrong one is recorded by name and rejected
    // instead of blocking the test.
    OnNextModal([&](QDialog *dialog) {
        opened = dialog->objectName();
        dialog->reject();
    });
    // Menu entries are actions and toolbar buttons are not, so a name without a matching action is
    // looked up as a button.
    if (auto *action = jotter->findChild<QAction *>(command))
        action->trigger();
    else
        jotter->findChild<QToolButton *>(command)->click();
    QCOMPARE(opened, window);
    QVERIFY(m_messages->shown.isEmpty());
}

void TstFrmJotter::commandsOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("command"); // a menu item; empty: the key below
    // Key and modifiers travel as plain numbers and are turned back into Qt's types when the key
    // is sent. They are 0 in the rows that use a menu item.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("dialog");

    const int none = 0;
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("align text") << QStringLiteral("mnuEdit_Align") << none << none << QStringLiteral("frmAlignTxt");
    QTest::newRow("Ctrl+2") << QString() << int(Qt::Key_2) << ctrl << QStringLiteral("frmAlignTxt");
    QTest::newRow("style elements") << QStringLiteral("mnuEdit_Elements") << none << none
                                    << QStringLiteral("frmElements");
    QTest::newRow("Ctrl+3") << QString() << int(Qt::Key_3) << ctrl << QStringLiteral("frmElements");
    QTest::newRow("indent") << QStringLiteral("mnuEdit_Indent") << none << none << QStringLiteral("frmIndent");
    QTest::newRow("Ctrl+4") << QString() << int(Qt::Key_4) << ctrl << QStringLiteral("frmIndent");
    QTest::newRow("tabs") << QStringLiteral("mnuEdit_Tabs") << none << none << QStringLiteral("frmTabWidth");
    QTest::newRow("page setup") << QStringLiteral("mnuView_Page") << none << none << QStringLiteral("frmPageDlg");
    QTest::newRow("insert table") << QStringLiteral("mnuTable_New") << none << none << QStringLiteral("frmTableDlg");
    QTest::newRow("Ctrl+Shift+3") << QString() << int(Qt::Key_3) << ctrlShift << QStringLiteral("frmTableDlg");
    // On keyboards where Shift+3 gives #, Qt may report the key as either 3 or #, so both forms
    // have to open the table dialog.
    QTest::newRow("Ctrl+#") << QString() << int(Qt::Key_NumberSign) << ctrlShift << QStringLiteral("frmTableDlg");
    // The file choice is cancelled: the dialog opens with an empty text.
    QTest::newRow("import") << QStringLiteral("mnuFormat_TableFromDelimText") << none << none
                            << QStringLiteral("frmImportDelimDb");
    QTest::newRow("convert") << QStringLiteral("mnuFormat_TableToDelimText") << none << none
                             << QStringLiteral("frmDelimDb");
}

void TstFrmJotter::commandsOpenTheirDialogs()
{
    QFETCH(QString, command);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, dialog);

    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    // Stays empty if no dialog appears, and the comparison with the expected name then fails.
    QString opened;
    OnNextModal<QDialog>([&](QDialog *shown) {
        opened = shown->objectName();
        shown->reject();
    });
    if (command.isEmpty())
        QTest::keyClick(&jotter->ThisTextCtrl(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    else
        jotter->findChild<QAction *>(command)->trigger();
    QCOMPARE(opened, dialog);
    QVERIFY(m_messages->shown.isEmpty());
    // After the dialog the text must have the focus again, so that typing can go on. Page setup is
    // exempt from this check.
    QVERIFY(jotter->focusWidget() == &jotter->ThisTextCtrl() || command == QStringLiteral("mnuView_Page"));
}

void TstFrmJotter::tableCommandsOutsideATableSaySo_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");

    QTest::newRow("edit table") << QStringLiteral("mnuTable_Format")
                                << QStringLiteral("Cursor not within a table or more than one cell is selected.");
    QTest::newRow("alter parameters") << QStringLiteral("mnuFormat_TableParams")
                                      << QStringLiteral("Text cursor not positioned within a table !");
}

// Outside a table these commands must answer with exactly one message and open no dialog.
void TstFrmJotter::tableCommandsOutsideATableSaySo()
{
    QFETCH(QString, command);
    QFETCH(QString, message);

    auto jotter = Open(QStringLiteral("Untitled.rtf"));
    // Plain text without a table, so the cursor cannot be inside one wherever it stands.
    jotter->ThisTextCtrl().SetText(QStringLiteral("no table here"));
    jotter->findChild<QAction *>(command)->trigger();
    // Compares the whole list, so a second message would fail the case just as a missing one
    // would.
    QCOMPARE(m_messages->TextsShown(), QStringList{message});
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(TstFrmJotter)
#include "tst_frmjotter.moc"
