#include "appstate.h"
#include "filebytes.h"
#include "filedialogs.h"
#include "filemessages.h"
#include "frmedoptions.h"
#include "frmshortcuts.h"
#include "nextmodal.h"
#include "recordingmessenger.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

/*
 * The shortcut window: the list from the shortcut file, inserting at the
 * caret of the text box, switching to another file, saving the list (and a
 * save that fails), its keys and its smallest size, and the cell editor
 * opening it.
 */

namespace {

/** A list of entries written as UTF-8 literals. */
QStringList Lines(std::initializer_list<const char *> lines)
{
    QStringList list;
    for (const char *line : lines)
        list.append(QString::fromUtf8(line));
    return list;
}

QStringList Entries(const QListWidget &list)
{
    QStringList entries;
    for (int row = 0; row < list.count(); ++row)
        entries.append(list.item(row)->text());
    return entries;
}

QPushButton *ButtonOf(const QWidget &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

/**
 * File dialogs that answer from a script (cancel when it is empty) and note
 * each request with the current directory it was made in. Like the
 * program's own lister they may leave another current directory behind.
 */
class FolderNotingDialogs : public FileDialogs
{
public:
    FolderNotingDialogs() { SetFileDialogs(this); }
    ~FolderNotingDialogs() override { SetFileDialogs(nullptr); }

    FileDialogResult Show(const FileDialogRequest &request) override
    {
        requests.append(request);
        folders.append(QDir::currentPath());
        if (!wanderTo.isEmpty())
            QDir::setCurrent(wanderTo);
        return answers.isEmpty() ? FileDialogResult{} : answers.takeFirst();
    }

    /** The next choice takes @p path. */
    void Choose(const QString &path) { answers.append(FileDialogResult{true, {path}}); }

    QList<FileDialogRequest> requests;
    QStringList folders;
    QList<FileDialogResult> answers;
    QString wanderTo; ///< the current directory a choice leaves; empty: the one it found
};

/** Whether @p a and @p b name the same existing folder. */
bool SameFolder(const QString &a, const QString &b)
{
    return QDir(a).canonicalPath() == QDir(b).canonicalPath();
}

} // namespace

class TstShortcutWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnTheShortcutFile();
    void missingOrUnreadableFile_data();
    void missingOrUnreadableFile();
    void insertion_data();
    void insertion();
    void insertionTriggers_data();
    void insertionTriggers();
    void nothingChosenInsertsNothing();
    void getShortcutFile_data();
    void getShortcutFile();
    void choiceStartsInTheFileFolder_data();
    void choiceStartsInTheFileFolder();
    void save_data();
    void save();
    void failedSaveKeepsPathListAndFile();
    void escapeAndExitClose_data();
    void escapeAndExitClose();
    void smallestSizeAndListPlace();
    void cellEditorOpensTheWindow();

private:
    /** Writes @p bytes as the shortcut file in use and gives its path. */
    QString UseShortcutFile(const QByteArray &bytes,
                            const QString &name = QStringLiteral("Lattica.sho"));

    RecordingMessenger *m_messages = nullptr;
    FolderNotingDialogs *m_dialogs = nullptr;
    QTemporaryDir *m_dir = nullptr;
    QString m_startDir;
};

void TstShortcutWindow::init()
{
    ResetApp();
    m_startDir = QDir::currentPath();
    m_messages = new RecordingMessenger;
    m_dialogs = new FolderNotingDialogs;
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TstShortcutWindow::cleanup()
{
    QDir::setCurrent(m_startDir);
    delete m_dir;
    m_dir = nullptr;
    delete m_dialogs;
    m_dialogs = nullptr;
    delete m_messages;
    m_messages = nullptr;
}

QString TstShortcutWindow::UseShortcutFile(const QByteArray &bytes, const QString &name)
{
    const QString path = m_dir->filePath(name);
    if (!WriteBytes(path, bytes))
        qWarning("cannot write the shortcut file");
    App().settings.ShortcutFilePath = path;
    return path;
}

void TstShortcutWindow::opensOnTheShortcutFile()
{
    const QString path = UseShortcutFile("first\r\n\r\nthird");
    QPlainTextEdit box;
    frmShortcuts window(box);

    QCOMPARE(window.windowTitle(), QStringLiteral("File: ") + path);
    QCOMPARE(Entries(*window.List()), Lines({"first", "", "third"}));
    QCOMPARE(window.List()->currentRow(), 0);
    QVERIFY(window.List()->item(0)->isSelected());
    QCOMPARE(window.List()->font().family(), QStringLiteral("Cambria"));
    QCOMPARE(window.List()->font().pointSizeF(), 10.5);
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));

    const QList<QPair<const char *, QString>> buttons = {
        {"cmdExit", QStringLiteral("E&xit window")},
        {"cmdShortCutList", QStringLiteral("&Copy item to edit box")},
        {"cmdGetShortCuts", QStringLiteral("&Get short cut file")},
        {"cmdSaveShortCuts", QStringLiteral("Sa&ve short cuts")},
    };
    for (const auto &[name, caption] : buttons) {
        QPushButton *button = ButtonOf(window, name);
        QVERIFY2(button, name);
        QCOMPARE(button->text(), caption);
    }
    QVERIFY(m_messages->shown.isEmpty());

    const QString shots = qEnvironmentVariable("LATTICA_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        UseShortcutFile(
            QString::fromUtf8(
                "Kind regards,\r\nPlease find attached the table.\r\n\r\n"
                "Net price: 12.50 €\r\n“Approved” — see notes\r\nStraße, café, naïve\r\n")
                .toUtf8());
        window.LoadShortcutList();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.grab().save(QDir(shots).filePath(QStringLiteral("frmShortcuts.png"))));
    }
}

void TstShortcutWindow::missingOrUnreadableFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("reported");

    QTest::newRow("no file there") << "gone.sho" << false;
    QTest::newRow("no path") << "" << false;
    // Reading the start of a process's memory fails whoever reads it.
    QTest::newRow("a file that cannot be read") << "/proc/self/mem" << true;
}

void TstShortcutWindow::missingOrUnreadableFile()
{
    QFETCH(QString, path);
    QFETCH(bool, reported);
    if (reported && !QFileInfo(path).isFile())
        QSKIP("this system has no process memory file");

    const QString used =
        path.isEmpty() || path.startsWith(QLatin1Char('/')) ? path : m_dir->filePath(path);
    App().settings.ShortcutFilePath = used;
    QPlainTextEdit box;
    frmShortcuts window(box);
    QCOMPARE(window.List()->count(), 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("File: ") + used);
    if (!reported) {
        QVERIFY(m_messages->shown.isEmpty());
        return;
    }
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.constFirst().text, FileMessageTexts::MissingFile(used));
}

void TstShortcutWindow::insertion_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");

    // The box holds "Hello world"; the list "first", "", "third".
    QTest::newRow("at the caret") << 5 << 5 << 0 << "Hellofirst world" << 10;
    QTest::newRow("at the start") << 0 << 0 << 2 << "thirdHello world" << 5;
    QTest::newRow("at the end") << 11 << 11 << 0 << "Hello worldfirst" << 16;
    QTest::newRow("selected forwards: before the selection, which stays")
        << 6 << 11 << 0 << "Hello firstworld" << 11;
    QTest::newRow("selected backwards: before the selection, which stays")
        << 11 << 6 << 2 << "Hello thirdworld" << 11;
    QTest::newRow("the empty entry inserts nothing") << 6 << 11 << 1 << "Hello world" << 6;
}

void TstShortcutWindow::insertion()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, caret);

    UseShortcutFile("first\r\n\r\nthird\r\n");
    QPlainTextEdit box(QStringLiteral("Hello world"));
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);

    frmShortcuts window(box);
    window.show();
    window.List()->setCurrentRow(row);
    ButtonOf(window, "cmdShortCutList")->click();

    QCOMPARE(box.toPlainText(), text);
    QVERIFY(!box.textCursor().hasSelection());
    QCOMPARE(box.textCursor().position(), caret);
    // The window stays open for the next shortcut.
    QVERIFY(window.isVisible());
    ButtonOf(window, "cmdShortCutList")->click();
    QCOMPARE(box.toPlainText().size(), text.size() + window.List()->item(row)->text().size());
}

void TstShortcutWindow::insertionTriggers_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the button") << "button";
    QTest::newRow("its mnemonic") << "Alt+C";
    QTest::newRow("a double click") << "double click";
    QTest::newRow("Enter in the list") << "Enter";
    QTest::newRow("Return in the list") << "Return";
}

void TstShortcutWindow::insertionTriggers()
{
    QFETCH(QString, how);

    UseShortcutFile("first\r\n\r\nthird\r\n");
    QPlainTextEdit box;
    frmShortcuts window(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QListWidget *list = window.List();
    list->setCurrentRow(2);
    list->setFocus();
    if (how == QLatin1String("button")) {
        QTest::mouseClick(ButtonOf(window, "cmdShortCutList"), Qt::LeftButton);
    } else if (how == QLatin1String("Alt+C")) {
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    } else if (how == QLatin1String("double click")) {
        const QPoint at = list->visualItemRect(list->item(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(list, how == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Return);
    }
    QTRY_COMPARE(box.toPlainText(), QStringLiteral("third"));
    QVERIFY(window.isVisible());
}

void TstShortcutWindow::nothingChosenInsertsNothing()
{
    UseShortcutFile("first\r\n");
    QPlainTextEdit box(QStringLiteral("Hello"));
    frmShortcuts window(box);
    window.List()->clearSelection();
    ButtonOf(window, "cmdShortCutList")->click();
    QCOMPARE(box.toPlainText(), QStringLiteral("Hello"));

    // An empty list: the same.
    App().settings.ShortcutFilePath = UseShortcutFile(QByteArray(), QStringLiteral("empty.sho"));
    frmShortcuts empty(box);
    QCOMPARE(empty.List()->count(), 0);
    ButtonOf(empty, "cmdShortCutList")->click();
    QCOMPARE(box.toPlainText(), QStringLiteral("Hello"));
}

void TstShortcutWindow::getShortcutFile_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("another file") << true << "other.sho" << Lines({"alpha", "beta"});
    QTest::newRow("cancelled") << false << "" << Lines({"first", "second"});
    // The chosen file is gone: the list stays as it was, as with any missing file.
    QTest::newRow("a file that is not there") << true << "gone.sho" << Lines({"first", "second"});
}

void TstShortcutWindow::getShortcutFile()
{
    QFETCH(bool, accepted);
    QFETCH(QString, chosen);
    QFETCH(QStringList, entries);

    const QString path = UseShortcutFile("first\r\nsecond\r\n");
    QVERIFY(WriteBytes(m_dir->filePath(QStringLiteral("other.sho")), "alpha\nbeta"));
    const QString chosenPath = m_dir->filePath(chosen);
    if (accepted)
        m_dialogs->Choose(chosenPath);
    m_dialogs->wanderTo = QStringLiteral("/");

    QPlainTextEdit box;
    frmShortcuts window(box);
    ButtonOf(window, "cmdGetShortCuts")->click();

    QCOMPARE(m_dialogs->requests.size(), 1);
    const FileDialogRequest &request = m_dialogs->requests.constFirst();
    QVERIFY(!request.save);
    QCOMPARE(request.title, QStringLiteral("Select a file to load"));
    QCOMPARE(request.nameFilters, NameFiltersFromPairs(QStringLiteral(
                                      "Short cut file (*.sho)|*.sho|All files (*.*)|*.*")));
    QCOMPARE(App().fileChoice.FileChoiceKind, qint16(4));
    QCOMPARE(App().fileChoice.FileChoiceMode, qint16(0));

    const QString inUse = accepted ? chosenPath : path;
    QCOMPARE(App().settings.ShortcutFilePath, inUse);
    QCOMPARE(window.windowTitle(), QStringLiteral("File: ") + inUse);
    QCOMPARE(Entries(*window.List()), entries);
    QCOMPARE(window.List()->currentRow(), 0);
    QVERIFY(m_messages->shown.isEmpty());
    // Whatever the chooser did, the current directory is the one the choice started in.
    QVERIFY2(SameFolder(QDir::currentPath(), m_dir->path()), qPrintable(QDir::currentPath()));
}

void TstShortcutWindow::choiceStartsInTheFileFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");

    QTest::newRow("the file's folder") << "in/Lattica.sho"
                                       << "in";
    QTest::newRow("a file in the root folder") << "/Lattica.sho"
                                               << "/";
    // A folder that is not there leaves the current directory.
    QTest::newRow("a folder that is not there") << "nowhere/Lattica.sho"
                                                << ".";
    QTest::newRow("no path") << ""
                             << ".";
}

void TstShortcutWindow::choiceStartsInTheFileFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);

    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("in")));
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const QString current = QDir::currentPath();
    const QString used =
        path.isEmpty() || path.startsWith(QLatin1Char('/')) ? path : m_dir->filePath(path);
    const QString expected =
        folder.startsWith(QLatin1Char('/')) ? folder : QDir(current).filePath(folder);
    App().settings.ShortcutFilePath = used;

    QPlainTextEdit box;
    frmShortcuts window(box);
    m_dialogs->wanderTo = QStringLiteral("/proc");
    ButtonOf(window, "cmdGetShortCuts")->click();
    QVERIFY2(SameFolder(QDir::currentPath(), expected), qPrintable(QDir::currentPath()));
    QVERIFY(QDir::setCurrent(current));
    ButtonOf(window, "cmdSaveShortCuts")->click();

    QCOMPARE(m_dialogs->folders.size(), 2);
    for (const QString &shown : std::as_const(m_dialogs->folders))
        QVERIFY2(SameFolder(shown, expected), qPrintable(shown));
    for (const FileDialogRequest &request : std::as_const(m_dialogs->requests)) {
        if (request.save)
            QCOMPARE(request.fileName, used);
    }
    // Both were cancelled: back in the folder they started in.
    QVERIFY2(SameFolder(QDir::currentPath(), expected), qPrintable(QDir::currentPath()));
    QCOMPARE(App().settings.ShortcutFilePath, used);
}

void TstShortcutWindow::save_data()
{
    QTest::addColumn<QByteArray>("shortcuts");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("two entries over a longer file")
        << QByteArray("one\r\ntwo\r\n")
        << QByteArray("1\r\n2\r\n3\r\n4\r\n5 and a long line to end with\r\n")
        << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("a last line without a line end is written with CR LF")
        << QByteArray("one\r\nlast") << QByteArray() << QByteArray("one\r\nlast\r\n");
    QTest::newRow("three lines, the middle one empty")
        << QByteArray("first\n\nthird") << QByteArray() << QByteArray("first\r\n\r\nthird\r\n");
    QTest::newRow("characters beyond the code page") << QByteArray("caf\xC3\xA9\r\n\xC5\x82"
                                                                   "a\r\n")
                                                     << QByteArray("old\r\n")
                                                     << QByteArray("caf\xC3\xA9\r\n\xC5\x82"
                                                                   "a\r\n");
    QTest::newRow("an empty list") << QByteArray() << QByteArray("old\r\n") << QByteArray();
}

void TstShortcutWindow::save()
{
    QFETCH(QByteArray, shortcuts);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, written);

    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("saved")));
    const QString path = UseShortcutFile(shortcuts);
    const QString savedPath = m_dir->filePath(QStringLiteral("saved/new.sho"));
    if (!target.isNull())
        QVERIFY(WriteBytes(savedPath, target));
    m_dialogs->Choose(savedPath);
    m_dialogs->wanderTo = QStringLiteral("/");

    QPlainTextEdit box;
    frmShortcuts window(box);
    const QStringList entries = Entries(*window.List());
    ButtonOf(window, "cmdSaveShortCuts")->click();

    QCOMPARE(m_dialogs->requests.size(), 1);
    const FileDialogRequest &request = m_dialogs->requests.constFirst();
    QVERIFY(request.save);
    QCOMPARE(request.fileName, path);
    QCOMPARE(request.title, QStringLiteral("Specify a name for the file to be saved"));
    QCOMPARE(App().fileChoice.FileChoiceMode, qint16(0));

    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(ReadBytes(savedPath), written);
    QCOMPARE(ReadBytes(path), shortcuts);
    QCOMPARE(Entries(*window.List()), entries);
    QCOMPARE(App().settings.ShortcutFilePath, savedPath);
    QCOMPARE(window.windowTitle(), QStringLiteral("File: ") + savedPath);
    // After a save the current directory stays where the chooser left it.
    QCOMPARE(QDir::currentPath(), QStringLiteral("/"));
}

void TstShortcutWindow::failedSaveKeepsPathListAndFile()
{
    const QString path = UseShortcutFile("first\r\n\r\nthird\r\n");
    // A regular file where the folder should be: no one can write below it.
    const QString notAFolder = m_dir->filePath(QStringLiteral("plain"));
    QVERIFY(WriteBytes(notAFolder, "plain\r\n"));
    const QString failing = notAFolder + QStringLiteral("/new.sho");
    m_dialogs->Choose(failing);

    QPlainTextEdit box;
    frmShortcuts window(box);
    ButtonOf(window, "cmdSaveShortCuts")->click();

    QCOMPARE(m_messages->shown.size(), 1);
    const QString text = m_messages->shown.constFirst().text;
    QVERIFY2(text.startsWith(QStringLiteral("Cannot save this file :\r\n\r\n") + failing +
                             QStringLiteral("\r\n")),
             qPrintable(text));
    QVERIFY(!QFileInfo::exists(failing));
    QCOMPARE(ReadBytes(notAFolder), QByteArray("plain\r\n"));
    QCOMPARE(ReadBytes(path), QByteArray("first\r\n\r\nthird\r\n"));
    QCOMPARE(App().settings.ShortcutFilePath, path);
    QCOMPARE(window.windowTitle(), QStringLiteral("File: ") + path);
    QCOMPARE(Entries(*window.List()), Lines({"first", "", "third"}));
}

void TstShortcutWindow::escapeAndExitClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("E&xit window") << "cmdExit";
}

void TstShortcutWindow::escapeAndExitClose()
{
    QFETCH(QString, how);
    UseShortcutFile("first\r\n");
    QPlainTextEdit box(QStringLiteral("Hello"));
    frmShortcuts window(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (how == QLatin1String("Escape"))
        QTest::keyClick(window.List(), Qt::Key_Escape);
    else
        QTest::mouseClick(ButtonOf(window, "cmdExit"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(box.toPlainText(), QStringLiteral("Hello"));
}

void TstShortcutWindow::smallestSizeAndListPlace()
{
    UseShortcutFile("first\r\n");
    QPlainTextEdit box;
    frmShortcuts window(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 7100 x 2400 twips at 15 twips a pixel.
    QCOMPARE(window.minimumSize(), QSize(473, 160));
    QVERIFY(window.width() >= 473);

    const QPoint topLeft = window.List()->geometry().topLeft();
    for (const QSize size : {QSize(473, 160), QSize(800, 600), QSize(520, 300)}) {
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        const QRect list = window.List()->geometry();
        QCOMPARE(list.topLeft(), topLeft);
        // 120 twips from the right and bottom edges.
        QCOMPARE(window.width() - (list.right() + 1), 8);
        QCOMPARE(window.height() - (list.bottom() + 1), 8);
    }
    window.resize(200, 100);
    QTRY_COMPARE(window.size(), QSize(473, 160));
}

void TstShortcutWindow::cellEditorOpensTheWindow()
{
    const QString path = UseShortcutFile("first\r\nsecond\r\n");
    QVERIFY(WriteBytes(m_dir->filePath(QStringLiteral("other.sho")), "other\r\n"));
    frmEdOptions editor(QStringLiteral("Hello"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QPlainTextEdit *box = editor.TextBox();
    box->moveCursor(QTextCursor::End);

    // Ctrl+R: the second entry, then another shortcut file.
    bool opened = false;
    OnNextModal<frmShortcuts>([&](frmShortcuts *window) {
        opened = window->windowTitle() == QStringLiteral("File: ") + path;
        window->List()->setCurrentRow(1);
        ButtonOf(*window, "cmdShortCutList")->click();
        m_dialogs->Choose(m_dir->filePath(QStringLiteral("other.sho")));
        ButtonOf(*window, "cmdGetShortCuts")->click();
        window->reject();
    });
    QTest::keyClick(box, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(opened);
    QCOMPARE(box->toPlainText(), QStringLiteral("Hellosecond"));
    // The editor's caption names the shortcut file now in use.
    QCOMPARE(editor.windowTitle(),
             frmEdOptions::Caption(m_dir->filePath(QStringLiteral("other.sho"))));

    // The "Shortcuts" button opens it too.
    opened = false;
    OnNextModal<frmShortcuts>([&](frmShortcuts *window) {
        opened = window->List()->count() == 1;
        ButtonOf(*window, "cmdShortCutList")->click();
        window->reject();
    });
    editor.findChild<QAbstractButton *>(QStringLiteral("cmdShortcuts"))->click();
    QVERIFY(opened);
    QCOMPARE(box->toPlainText(), QStringLiteral("Hellosecondother"));
    QVERIFY(m_messages->shown.isEmpty());
}

QTEST_MAIN(TstShortcutWindow)
#include "tst_shortcutwindow.moc"
