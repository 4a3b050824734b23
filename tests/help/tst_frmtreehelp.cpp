// The help viewer's window: the tree, the highlighted markers, find and next,
// hiding the tree, colours, pictures, the tree font and the file information.

#include "appstate.h"
#include "frmtreehelp.h"
#include "helpmarkers.h"
#include "helpviewer.h"
#include "recordingmessenger.h"
#include "scriptedcolourdialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Lets the texts below write '#' for the marker character. Each '#' is replaced, so a text passed
// here cannot contain a real one.
QString Marked(const char *text)
{
    return QString::fromUtf8(text).replace(u'#', QChar(HelpMarkers::kMarker));
}

// Five entries; the digit after the marker is the level. "Opening a table" and "Saving" belong
// under "Using tables", "File formats" under "Opening a table", and "The jotter" starts a second
// chapter.
const char *const kExample =
    "#1Using tables\n#2Opening a table\n#3File formats\n#2Saving\n#1The jotter\n";

// Wraps each line in a small RTF document as a bold paragraph. Backslashes and braces are passed
// through as RTF syntax, so the text must not contain them.
QByteArray AsRtf(const QString &text)
{
    QByteArray body;
    // Empty parts are skipped, so the line break at the end of the text adds no empty paragraph.
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        QByteArray escaped;
        // ASCII goes in as it is; other characters become a two-digit hex escape, such as \'e9 for
        // "é". That form holds one byte, so the text must stay within U+00FF.
        for (const QChar c : line)
            escaped += c.unicode() < 128 ? QByteArray(1, char(c.unicode()))
                                         : QByteArray("\\'") + QByteArray::number(c.unicode(), 16);
        body += "\\pard{\\b\\fs24 " + escaped + "}\\par\r\n";
    }
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n" + body + "}\r\n";
}

// Searches all levels for the exact title and returns the first match, or null. Titles must be
// unique in a test's text for this to pick the intended node.
QTreeWidgetItem *NodeTitled(QTreeWidget *tree, const QString &title)
{
    const QList<QTreeWidgetItem *> found =
        tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void ClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    // The rectangle is in viewport coordinates, so the node is scrolled into view first; otherwise
    // the click could land outside. The viewport, not the tree, is the widget that receives mouse
    // events.
    tree->scrollToItem(node);
    const QRect rect = tree->visualItemRect(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

// Looks an action up by object name, not by caption, at any depth below the menu bar. The name
// must exist, since callers use the result without a null check.
QAction *MenuAction(frmTreeHelp &viewer, const char *name)
{
    return viewer.findChild<QMenuBar *>()->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

// A typical test writes a help file, builds a viewer over it and reads the child widgets by object
// name. Qt Test runs init before and cleanup after each test function, and for each data row, so
// every run starts with reset application state, an empty folder and no recorded messages. Object
// names are part of what these tests rely on: renaming a widget in the viewer breaks them.
class tst_frmTreeHelp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void clickSelectsTheNodesMarker_data();
    void clickSelectsTheNodesMarker();
    void enterInTheTreeShowsTheEntry();
    void noMarkers();
    void windowTwice();
    void findAndNext();
    void findBoxEnterNeedsNodes();
    void altKeysGoToTheButtons();
    void colours_data();
    void colours();
    void startsInSystemColours();
    void nodePicturesAndTreeFont();
    void missingPicturesLeaveNodesEmpty();
    void information();
    void exitCloses_data();
    void exitCloses();
    void showHelpText();

private:
    void WriteHelp(const QString &name, const QByteArray &bytes);
    void CopyPictures();

    // Created in init and deleted in cleanup. It serves as the program folder, so both the help
    // file and the pictures are placed here.
    QTemporaryDir *m_dir = nullptr;
    // Collects the messages raised during a test. They pile up until cleanup, so later checks look
    // at the count or at the last one.
    RecordingMessenger *m_messages = nullptr;
};

void tst_frmTreeHelp::init()
{
    ResetApp();
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Set after ResetApp, so that the reset cannot undo it.
    App().ProgramFolder = m_dir->path();
    m_messages = new RecordingMessenger;
}

void tst_frmTreeHelp::cleanup()
{
    // The pointers are cleared after deletion, so nothing left over from one run can be mistaken
    // for the next run's objects.
    delete m_messages;
    m_messages = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

// Points the application at the file and then writes it. Call it before building the viewer, whose
// tree is already filled once it is constructed. A failed check here returns from this helper
// only; the calling test runs on, though it is marked as failed.
void tst_frmTreeHelp::WriteHelp(const QString &name, const QByteArray &bytes)
{
    App().HelpFilePath = m_dir->filePath(name);
    QFile file(App().HelpFilePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Has to run before the viewer is built, as nodePicturesAndTreeFont does. QFile::copy does not
// overwrite, which works because each test has a new folder.
void tst_frmTreeHelp::CopyPictures()
{
    for (const char *name :
         {"BK_CLOSE.BMP", "BK_OPEN.BMP", "FD_CLOSE.BMP", "FD_OPEN.BMP", "MARROW.ICO"}) {
        const QString from = QStringLiteral(LATTICA_HELP_SOURCE "/") + QLatin1String(name);
        QVERIFY2(QFile::copy(from, m_dir->filePath(QLatin1String(name))), name);
    }
}

void tst_frmTreeHelp::opening_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("RTF") << QStringLiteral("Help.rtf") << AsRtf(Marked(kExample));
    // The same content under a suffix in mixed case must give the same tree, so the letter case of
    // the suffix must not matter.
    QTest::newRow("RTF in mixed case") << QStringLiteral("Help.RtF") << AsRtf(Marked(kExample));
    QTest::newRow("plain text") << QStringLiteral("Help.txt") << Marked(kExample).toUtf8();
}

void tst_frmTreeHelp::opening()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    WriteHelp(name, bytes);

    frmTreeHelp viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Viewing: ") + App().HelpFilePath);

    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("treeEntries"));
    auto *text = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    QVERIFY(tree && text);
    QVERIFY(text->isReadOnly());
    QCOMPARE(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *tables = tree->topLevelItem(0);
    QCOMPARE(tables->text(0), QStringLiteral("Using tables"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("The jotter"));
    QCOMPARE(tables->childCount(), 2);
    QCOMPARE(tables->child(0)->text(0), QStringLiteral("Opening a table"));
    QCOMPARE(tables->child(0)->child(0)->text(0), QStringLiteral("File formats"));
    QCOMPARE(tables->child(1)->text(0), QStringLiteral("Saving"));
    QVERIFY(tables->isExpanded());
    QVERIFY(tables->child(0)->isExpanded());
    // The node carries a key in a data role beside its visible title. "File formats" is the third
    // marker in the text.
    QCOMPARE(tables->child(0)->child(0)->data(0, Qt::UserRole + 1).toString(),
             QStringLiteral("X_3"));

    // The first entry is selected and its marker line highlighted.
    QCOMPARE(tree->currentItem(), tables);
    // The highlight takes in the marker character and the level digit, not just the title, so it
    // begins at 0 and not at 2.
    QCOMPARE(text->textCursor().selectionStart(), 0);
    QCOMPARE(text->textCursor().selectedText(), Marked("#1Using tables"));
    // Entries counts all levels: two chapters, two children and one grandchild.
    QCOMPARE(viewer.Entries().size(), 5);
}

void tst_frmTreeHelp::clickSelectsTheNodesMarker_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("highlight");

    const QString example = Marked(kExample);
    QTest::newRow("a child") << example << QStringLiteral("Opening a table")
                             << Marked("#2Opening a table");
    QTest::newRow("a grandchild") << example << QStringLiteral("File formats")
                                  << Marked("#3File formats");
    QTest::newRow("the second chapter")
        << example << QStringLiteral("The jotter") << Marked("#1The jotter");
    // Levels 3 and 4 come here before any level 2, so they have no direct parent. They must still
    // get nodes, and each node must lead to its own line. The unmarked "Preface" moves the first
    // marker to position 8, so positions cannot be right by accident.
    const QString orphans = Marked("Preface\n#1A\n#3Orphan three\n#4Orphan four\n#2B\n#3C\n");
    QTest::newRow("an orphan of level 3")
        << orphans << QStringLiteral("Orphan three") << Marked("#3Orphan three");
    QTest::newRow("an orphan of level 4")
        << orphans << QStringLiteral("Orphan four") << Marked("#4Orphan four");
    QTest::newRow("the entry after the orphans") << orphans << QStringLiteral("C") << Marked("#3C");
    // The title has 70 letters but the node shows 62. The highlight follows the cut title: marker,
    // digit and 62 letters, 64 characters out of a line of 72.
    const QString longTitle = Marked("#1Top\n#2").append(QString(70, u'L')).append(u'\n');
    QTest::newRow("a title cut to 62")
        << longTitle << QString(62, u'L') << Marked("#2").append(QString(62, u'L'));
}

void tst_frmTreeHelp::clickSelectsTheNodesMarker()
{
    QFETCH(QString, text);
    QFETCH(QString, node);
    QFETCH(QString, highlight);
    WriteHelp(QStringLiteral("Help.txt"), text.toUtf8());

    frmTreeHelp viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("treeEntries"));
    auto *edit = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    QTreeWidgetItem *item = NodeTitled(tree, node);
    QVERIFY(item);
    ClickNode(tree, item);
    QCOMPARE(tree->currentItem(), item);
    QCOMPARE(edit->textCursor().selectedText(), highlight);
    // Positions in the document equal those in the string, because a line break counts as one
    // character in both. "Opening a table", for example, has its marker at 15, after the 14
    // characters of the first line and its break.
    QCOMPARE(edit->textCursor().selectionStart(), text.indexOf(highlight));
}

void tst_frmTreeHelp::enterInTheTreeShowsTheEntry()
{
    WriteHelp(QStringLiteral("Help.txt"), Marked(kExample).toUtf8());
    frmTreeHelp viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("treeEntries"));
    auto *edit = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    tree->setFocus();
    // The arrow key moves the current node but leaves the highlight on the first entry; it takes
    // Return to show the new one.
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(edit->textCursor().selectedText(), Marked("#1Using tables"));
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(edit->textCursor().selectedText(), Marked("#2Opening a table"));
}

// Without entries the viewer warns once, hides the tree and lets the text start at the left edge.
// The text itself is still loaded and readable.
void tst_frmTreeHelp::noMarkers()
{
    WriteHelp(QStringLiteral("Help.rtf"),
              AsRtf(QStringLiteral("Nothing to see here\nSecond line")));
    frmTreeHelp viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCOMPARE(m_messages->TextsShown(), QStringList{QStringLiteral("No markers in text!")});
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Warning);
    QVERIFY(viewer.TreeHidden());
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("treeEntries"));
    auto *text = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    QVERIFY(!tree->isVisible());
    QCOMPARE(text->geometry().left(), 0);
    QVERIFY(text->toPlainText().contains(QStringLiteral("Nothing to see here")));
}

void tst_frmTreeHelp::windowTwice()
{
    WriteHelp(QStringLiteral("Help.txt"), Marked(kExample).toUtf8());
    frmTreeHelp viewer;
    viewer.resize(900, 600);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("treeEntries"));
    auto *text = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    auto *window = viewer.findChild<QPushButton *>(QStringLiteral("cmdWindow"));
    QCOMPARE(window->text(), QStringLiteral("&Window"));
    // Taken once the window is exposed, when the layout has settled; it is the reference for both
    // clicks below.
    const QRect withTree = text->geometry();
    QVERIFY(tree->isVisible());
    QVERIFY(withTree.left() > tree->geometry().right());

    QTest::mouseClick(window, Qt::LeftButton);
    QVERIFY(viewer.TreeHidden());
    QVERIFY(!tree->isVisible());
    QCOMPARE(text->geometry().left(), 0);
    // Just the left edge moves; the right edge stays, so the text grows into the tree's place.
    QCOMPARE(text->geometry().right(), withTree.right());
    // The division is between integers: 400 / 15 is 26, so the wrap width is 27 less than the
    // widget's width. It must follow the widened text, not keep the old value.
    QCOMPARE(text->lineWrapColumnOrWidth(), text->width() - 400 / 15 - 1);

    QTest::mouseClick(window, Qt::LeftButton);
    QVERIFY(!viewer.TreeHidden());
    QVERIFY(tree->isVisible());
    // The second click restores the exact geometry, with no drift from hiding and showing.
    QCOMPARE(text->geometry(), withTree);
}

void tst_frmTreeHelp::findAndNext()
{
    WriteHelp(QStringLiteral("Help.txt"), Marked("#1Alpha\nbeta alpha ALPHA alpha\n").toUtf8());
    frmTreeHelp viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *box = viewer.findChild<QLineEdit *>(QStringLiteral("FindString"));
    auto *next = viewer.findChild<QPushButton *>(QStringLiteral("cmdNext"));
    auto *find = viewer.findChild<QPushButton *>(QStringLiteral("cmdFind"));
    auto *text = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    QCOMPARE(find->text(), QStringLiteral("&Find"));
    QCOMPARE(next->text(), QStringLiteral("&Next"));

    // Find ignores case: the title "Alpha" at 2 comes first; Enter in the box runs it.
    QTest::keyClicks(box, QStringLiteral("alpha"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(text->textCursor().selectionStart(), 2);
    QCOMPARE(text->textCursor().selectedText(), QStringLiteral("Alpha"));

    // Next compares exactly and goes on: "alpha" at 13, then at 25.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(text->textCursor().selectionStart(), 13);
    QTest::mouseClick(next, Qt::LeftButton);
    // "ALPHA" at 19 differs in case and is passed over, so the search goes from 13 straight to 25.
    QCOMPARE(text->textCursor().selectionStart(), 25);
    QVERIFY(m_messages->shown.isEmpty());
    // Nothing matches after 25. Next does not wrap round to the start but reports the end of the
    // search.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(m_messages->TextsShown(),
             QStringList{QStringLiteral("No (further) find for :  \r\n\r\n\"alpha\"")});

    // Find again starts the next Next at the top.
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(text->textCursor().selectionStart(), 2);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(text->textCursor().selectionStart(), 13);

    box->setText(QStringLiteral("gamma"));
    QTest::mouseClick(find, Qt::LeftButton);
    // The earlier message is still in the recorder, so the new one is the last.
    QCOMPARE(m_messages->TextsShown().last(),
             QStringLiteral("No (further) find for :  \r\n\r\n\"gamma\""));
}

void tst_frmTreeHelp::findBoxEnterNeedsNodes()
{
    WriteHelp(QStringLiteral("Help.txt"), QByteArrayLiteral("no markers, but alpha\n"));
    frmTreeHelp viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCOMPARE(m_messages->shown.size(), 1); // "No markers in text!"
    auto *box = viewer.findChild<QLineEdit *>(QStringLiteral("FindString"));
    auto *text = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    QTest::keyClicks(box, QStringLiteral("alpha"));
    QTest::keyClick(box, Qt::Key_Return);
    // With an empty tree, Enter in the box starts no search, although the word is in the text.
    QVERIFY(!text->textCursor().hasSelection());
    // The button still finds.
    QTest::mouseClick(viewer.findChild<QPushButton *>(QStringLiteral("cmdFind")), Qt::LeftButton);
    QCOMPARE(text->textCursor().selectedText(), QStringLiteral("alpha"));
    // Still just the message from opening: the search found its word and had nothing to report.
    QCOMPARE(m_messages->shown.size(), 1);
}

void tst_frmTreeHelp::altKeysGoToTheButtons()
{
    WriteHelp(QStringLiteral("Help.txt"), Marked("#1Alpha\nbeta alpha ALPHA alpha\n").toUtf8());
    frmTreeHelp viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // Keyboard shortcuts go to the active window, so the viewer must be active before the Alt keys
    // are sent.
    QApplication::setActiveWindow(&viewer);
    auto *box = viewer.findChild<QLineEdit *>(QStringLiteral("FindString"));
    auto *text = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("alpha"));
    QTest::keyClick(box, Qt::Key_F, Qt::AltModifier); // the button's own key: an animated click
    // The animated click fires a moment after the key, so this waits for the result. The Alt+N
    // checks below compare at once.
    QTRY_COMPARE(text->textCursor().selectionStart(), 2);
    // Alt+N is "&Next" (not the menu's "&Nodes"), wherever the focus is.
    QTest::keyClick(text, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(text->textCursor().selectionStart(), 13);
    // The menu's "Nodes" would have switched the pictures, so unchanged book pictures show that
    // Alt+N did not reach the menu.
    QVERIFY(viewer.BookPictures());
    QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(text->textCursor().selectionStart(), 25);
    QVERIFY(m_messages->shown.isEmpty());
    // Alt+X works from the text as well and closes the viewer.
    QTest::keyClick(text, Qt::Key_X, Qt::AltModifier);
    QVERIFY(!viewer.isVisible());
}

// The setting holds red in the lowest byte and blue in the third, so QColor(0, 0, 128) is stored
// as 0x800000. Zero means no colour of one's own. Black would also pack to zero, which is why
// choosing it leaves the setting alone.
void tst_frmTreeHelp::colours_data()
{
    QTest::addColumn<qint32>("setting");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<qint32>("expectedSetting");

    QTest::newRow("a colour is taken")
        << qint32(0) << true << QColor(0, 255, 0) << qint32(0x00FF00);
    QTest::newRow("a colour replaces another")
        << qint32(0x0000FF) << true << QColor(0, 0, 128) << qint32(0x800000);
    QTest::newRow("black changes nothing") << qint32(0) << true << QColor(Qt::black) << qint32(0);
    QTest::newRow("black keeps an own colour")
        << qint32(0x0000FF) << true << QColor(Qt::black) << qint32(0x0000FF);
    QTest::newRow("cancel changes nothing")
        << qint32(0x00FFFF) << false << QColor(0, 255, 0) << qint32(0x00FFFF);
}

void tst_frmTreeHelp::colours()
{
    QFETCH(qint32, setting);
    QFETCH(bool, accepted);
    QFETCH(QColor, chosen);
    QFETCH(qint32, expectedSetting);
    WriteHelp(QStringLiteral("Help.txt"), Marked(kExample).toUtf8());
    // Must be set before the viewer is built, so that it starts in this colour.
    App().settings.HelpBackColour = setting;

    frmTreeHelp viewer;
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("treeEntries"));
    auto *text = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    auto *box = viewer.findChild<QLineEdit *>(QStringLiteral("FindString"));
    const QColor before = text->palette().color(QPalette::Base);

    ScriptedColourDialogs dialogs;
    // The answer has to be queued before the action is triggered, because the dialog is answered
    // from this list while trigger runs.
    dialogs.answers.append({accepted, chosen});
    MenuAction(viewer, "mnuColours")->trigger();

    // The dialog starts from the tree's colour: its own, or the desktop's when it has none.
    QCOMPARE(dialogs.initials.size(), 1);
    const QColor start = setting > 0
                             ? QColor(setting & 0xFF, (setting >> 8) & 0xFF, (setting >> 16) & 0xFF)
                             : QApplication::palette().color(QPalette::Base);
    QCOMPARE(dialogs.initials.first(), start);

    QCOMPARE(App().settings.HelpBackColour, expectedSetting);
    // When the setting is unchanged, the colour seen before is expected. Decoding it would be
    // wrong for 0, which would come out as black instead of the desktop's colour.
    const QColor after =
        expectedSetting == setting
            ? before
            : QColor(expectedSetting & 0xFF, (expectedSetting >> 8) & 0xFF, expectedSetting >> 16);
    // Tree, text and search box share one background, so a change has to reach all three.
    for (QWidget *widget :
         {static_cast<QWidget *>(tree), static_cast<QWidget *>(text), static_cast<QWidget *>(box)})
        QCOMPARE(widget->palette().color(QPalette::Base), after);
    QVERIFY(m_messages->shown.isEmpty());
}

void tst_frmTreeHelp::startsInSystemColours()
{
    // A first start has 0 in the settings: the desktop's colours, never black on black.
    WriteHelp(QStringLiteral("Help.txt"), Marked(kExample).toUtf8());
    App().settings.HelpBackColour = 0;
    frmTreeHelp viewer;
    auto *text = viewer.findChild<QTextEdit *>(QStringLiteral("hlpRTF_Text"));
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("treeEntries"));
    const QPalette system = QApplication::palette();
    QCOMPARE(text->palette().color(QPalette::Base), system.color(QPalette::Base));
    QCOMPARE(tree->palette().color(QPalette::Base), system.color(QPalette::Base));
    QCOMPARE(text->palette().color(QPalette::Text), system.color(QPalette::Text));
    QVERIFY(text->palette().color(QPalette::Base) != text->palette().color(QPalette::Text));
}

void tst_frmTreeHelp::nodePicturesAndTreeFont()
{
    // The pictures must be in the program folder before the viewer is constructed.
    CopyPictures();
    WriteHelp(QStringLiteral("Help.txt"), Marked(kExample).toUtf8());
    frmTreeHelp viewer;
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("treeEntries"));
    QTreeWidgetItem *first = tree->topLevelItem(0);
    QTreeWidgetItem *deep = NodeTitled(tree, QStringLiteral("File formats"));
    QVERIFY(!first->icon(0).isNull());
    QVERIFY(!viewer.windowIcon().isNull());
    QVERIFY(viewer.BookPictures());
    const QImage book = first->icon(0).pixmap(16, 16).toImage();
    // The selected mode of the same icon holds the open book, so a node changes its picture on
    // selection without any further code setting it.
    const QImage openBook = first->icon(0).pixmap(QSize(16, 16), QIcon::Selected).toImage();
    QVERIFY(book != openBook);
    // The bitmap's corner colour is see-through.
    QCOMPARE(qAlpha(book.pixel(0, 15)), 0);
    // A node three levels down has the same picture as a chapter: the level does not matter.
    QCOMPARE(deep->icon(0).pixmap(16, 16).toImage(), book);

    MenuAction(viewer, "mnuNodes")->trigger();
    QVERIFY(!viewer.BookPictures());
    // The item pointers fetched earlier are used again here, so switching the pictures must give
    // new icons to the existing nodes. Rebuilding the tree would leave these pointers dangling.
    const QImage folder = first->icon(0).pixmap(16, 16).toImage();
    QVERIFY(folder != book);
    QCOMPARE(deep->icon(0).pixmap(16, 16).toImage(), folder);
    MenuAction(viewer, "mnuNodes")->trigger();
    QCOMPARE(first->icon(0).pixmap(16, 16).toImage(), book);

    // The font action switches between 8 and 10 points, and the second trigger returns to the
    // starting size.
    QCOMPARE(tree->font().pointSize(), 8);
    MenuAction(viewer, "mnuTreeFont")->trigger();
    QCOMPARE(tree->font().pointSize(), 10);
    MenuAction(viewer, "mnuTreeFont")->trigger();
    QCOMPARE(tree->font().pointSize(), 8);
    QVERIFY(m_messages->shown.isEmpty());
}

void tst_frmTreeHelp::missingPicturesLeaveNodesEmpty()
{
    WriteHelp(QStringLiteral("Help.txt"), Marked(kExample).toUtf8());
    frmTreeHelp viewer;
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("treeEntries"));
    QVERIFY(tree->topLevelItem(0)->icon(0).isNull());
    // Switching the pictures when there are none must leave the icons null and raise no message.
    MenuAction(viewer, "mnuNodes")->trigger();
    QVERIFY(tree->topLevelItem(0)->icon(0).isNull());
    QVERIFY(m_messages->shown.isEmpty());
}

void tst_frmTreeHelp::information()
{
    WriteHelp(QStringLiteral("Lattica_Help.rtf"), AsRtf(Marked(kExample)));
    frmTreeHelp viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *frame = viewer.findChild<QFrame *>(QStringLiteral("Frame1"));
    QVERIFY(frame);
    QVERIFY(!frame->isVisible());
    MenuAction(viewer, "mnuInfo")->trigger();
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->findChild<QLabel *>(QStringLiteral("lblName"))->text(),
             QStringLiteral("Name   LATTICA_HELP.RTF"));
    // The size is read from the written file, so the expected text follows any change to the
    // example.
    const QString size = QLocale::c().toString(QFileInfo(App().HelpFilePath).size());
    QCOMPARE(frame->findChild<QLabel *>(QStringLiteral("lblSize"))->text(),
             QStringLiteral("File size   ") +
                 QString(size).replace(QLocale::c().groupSeparator(), QStringLiteral(",")));
    // Only the label is compared, since the file's time differs from run to run.
    QVERIFY(frame->findChild<QLabel *>(QStringLiteral("lblTime"))
                ->text()
                .startsWith(QStringLiteral("Time   ")));
    // mapTo turns the frame's corner into the viewer's coordinates, which makes the two rectangles
    // comparable. The whole panel must fit inside the window.
    QVERIFY(viewer.rect().contains(QRect(frame->mapTo(&viewer, QPoint(0, 0)), frame->size())));
    auto *ok = frame->findChild<QPushButton *>(QStringLiteral("cmdInfoOk"));
    QCOMPARE(ok->text(), QStringLiteral("&Ok"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!frame->isVisible());
}

void tst_frmTreeHelp::exitCloses_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("the button") << false;
    QTest::newRow("the menu") << true;
}

// The menu entry and the button carry the same caption and must both close the window; the flag
// picks which one is used.
void tst_frmTreeHelp::exitCloses()
{
    QFETCH(bool, menu);
    WriteHelp(QStringLiteral("Help.txt"), Marked(kExample).toUtf8());
    frmTreeHelp viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    if (menu) {
        QCOMPARE(MenuAction(viewer, "mnuExit")->text(), QStringLiteral("E&xit"));
        MenuAction(viewer, "mnuExit")->trigger();
    } else {
        auto *exit = viewer.findChild<QPushButton *>(QStringLiteral("cmdExit"));
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
        QTest::mouseClick(exit, Qt::LeftButton);
    }
    QVERIFY(!viewer.isVisible());
}

void tst_frmTreeHelp::showHelpText()
{
    // A missing file is reported, and no viewer opens.
    App().HelpFilePath = m_dir->filePath(QStringLiteral("Lattica_Help.rtf"));
    // Must return without opening a window. A modal one would block here, as the timers that close
    // it are set up further down.
    ShowHelpText(nullptr);
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->shown.first().text.startsWith(
        QStringLiteral("Cannot locate the following program/file:")));
    QVERIFY(m_messages->shown.first().text.contains(App().HelpFilePath));

    // An existing file opens the viewer modally.
    WriteHelp(QStringLiteral("Lattica_Help.rtf"), AsRtf(Marked(kExample)));
    QStringList seen;
    // Queued before ShowHelpText, because that call blocks until the viewer is closed. The timer
    // fires inside the modal event loop, notes the title and the number of entries, and closes the
    // window so the call can return.
    QTimer::singleShot(0, this, [&seen] {
        if (auto *viewer = qobject_cast<frmTreeHelp *>(QApplication::activeModalWidget())) {
            seen << viewer->windowTitle() << QString::number(viewer->Entries().size());
            viewer->close();
        }
    });
    // If the first timer finds no viewer, this closes whatever modal window is open after five
    // seconds. The test then fails on the empty list instead of hanging. As a local object, the
    // timer ends with the test.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    watchdog.start(5000);
    ShowHelpText(nullptr);
    QCOMPARE(seen,
             (QStringList{QStringLiteral("Viewing: ") + App().HelpFilePath, QStringLiteral("5")}));
    // Still the one message about the missing file: opening the existing one added none.
    QCOMPARE(m_messages->shown.size(), 1);
}

QTEST_MAIN(tst_frmTreeHelp)
#include "tst_frmtreehelp.moc"
