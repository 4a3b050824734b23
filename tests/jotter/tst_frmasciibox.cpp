/*
 * Drives the real character box through simulated clicks, keys and button presses, then checks
 * both its widgets and the values it leaves in the application state. The window reads its kept
 * font and size from App().jotter when it is constructed, so a test fills that state first and
 * creates the box afterwards. Choosing characters, zooming and closing then change the widgets or
 * the state, and the checks tell apart what taking, cancelling and escaping write back. State is
 * reset and the message recorder is replaced around each data row, so rows do not depend on each
 * other. The slots ending in _data supply the rows that the slot of the same name fetches.
 */
#include "appstate.h"
#include "charboxlogic.h"
#include "frmasciibox.h"
#include "recordingmessenger.h"

#include <QDir>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

/*
 * The character box as a window: the fonts and the 223 characters it
 * shows, choosing by clicks, the keys of its lists, what "&Cancel" and
 * Escape keep, the zoom buttons and the value message.
 */

namespace {

QPushButton *ButtonOf(const QWidget &window, const char *name)
{
    // The search goes by objectName, so the name must match one that the window sets; the callers
    // use the result without testing for null.
    return window.findChild<QPushButton *>(QLatin1String(name));
}

QListWidget *Fonts(const QWidget &window)
{
    return window.findChild<QListWidget *>(QStringLiteral("WhichFont"));
}

QTableWidget *Chars(const QWidget &window)
{
    return window.findChild<QTableWidget *>(QStringLiteral("WhichChar"));
}

// Clicks the list entry of character code @p code.
void ClickCode(frmASCIIBox &box, int code)
{
    QTableWidget *chars = Chars(box);
    // EntryIndex counts entries from 0 while codes start at FirstCode, which is 33: 'A' is 65, so
    // entry 32, at row 2, column 0 of the 16 columns.
    const QModelIndex index = box.EntryIndex(code - CharBoxLogic::FirstCode);
    // Scrolling has to come before visualRect, which gives viewport coordinates; an entry outside
    // the visible part would otherwise be clicked where nothing is shown.
    chars->scrollTo(index);
    // An item view receives its mouse events on the viewport, so a click sent to the table itself
    // would not reach the entry.
    QTest::mouseClick(chars->viewport(), Qt::LeftButton, {}, chars->visualRect(index).center());
}

// Clicks entry @p row of the font list.
void ClickFont(frmASCIIBox &box, int row)
{
    QListWidget *fonts = Fonts(box);
    QListWidgetItem *item = fonts->item(row);
    // As with the characters, the entry must be scrolled into view before its rectangle is worked
    // out.
    fonts->scrollToItem(item);
    QTest::mouseClick(fonts->viewport(), Qt::LeftButton, {}, fonts->visualItemRect(item).center());
}

} // namespace

// Qt Test calls the private slots as tests, with init before and cleanup after each data row.
class TstFrmASCIIBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnTheKeptFontAndSize_data();
    void opensOnTheKeptFontAndSize();
    void listsTheCharactersInCodeOrder();
    void clickingAFontFillsTheList();
    void chosenCharactersInListOrder_data();
    void chosenCharactersInListOrder();
    void listKeys_data();
    void listKeys();
    void escapeKeepsCancelStores_data();
    void escapeKeepsCancelStores();
    void zoom_data();
    void zoom();
    void valueOfTheCurrentEntry();

private:
    // Owned by the test object from init to cleanup. The windows are locals of the test functions,
    // so they are gone before the recorder is deleted.
    RecordingMessenger *m_messages = nullptr;
};

void TstFrmASCIIBox::init()
{
    // Several tests count on the defaults this restores, for example an empty CharBoxResult and an
    // opening size of 12.
    ResetApp();
    // The recorder is not handed to any window; creating it is enough for messages to arrive in
    // its shown list.
    m_messages = new RecordingMessenger;
}

void TstFrmASCIIBox::cleanup()
{
    delete m_messages;
    m_messages = nullptr;
}

// Pairs the kept values with what the box should open with. A size from 8 to 36 is taken as it is,
// even one between the zoom steps such as 9, while 0, 7 and 40 become 12. A font index outside the
// list becomes row 0 and leaves the size alone.
void TstFrmASCIIBox::opensOnTheKeptFontAndSize_data()
{
    QTest::addColumn<int>("keptIndex");
    QTest::addColumn<int>("keptSize");
    QTest::addColumn<int>("openingIndex");
    QTest::addColumn<int>("openingSize");

    QTest::newRow("first opening") << 0 << 0 << 0 << 12;
    QTest::newRow("kept font and size") << 2 << 18 << 2 << 18;
    QTest::newRow("size between steps") << 1 << 9 << 1 << 9;
    QTest::newRow("size too large") << 1 << 40 << 1 << 12;
    QTest::newRow("size too small") << 1 << 7 << 1 << 12;
    // 30000 still fits the 16-bit field and is meant to lie beyond the end of the installed fonts.
    QTest::newRow("font gone from the list") << 30000 << 10 << 0 << 10;
    QTest::newRow("negative font index") << -1 << 10 << 0 << 10;
}

void TstFrmASCIIBox::opensOnTheKeptFontAndSize()
{
    QFETCH(int, keptIndex);
    QFETCH(int, keptSize);
    QFETCH(int, openingIndex);
    QFETCH(int, openingSize);

    // The state must be set before the box is constructed, since the constructor reads it. The
    // window is never shown here, so the checks cover what construction alone brings about.
    App().jotter.CharBoxFontIndex = static_cast<qint16>(keptIndex);
    App().jotter.CharBoxCharSize = static_cast<qint16>(keptSize);
    frmASCIIBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("All available fonts"));
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The expected list is worked out from the fonts installed on the machine, so the comparison
    // holds wherever the test runs.
    const QStringList fonts = CharBoxLogic::FontList(QFontDatabase::families());
    // Rows 0 to 2 of the font list are used by the tests, so fewer than three fonts would leave
    // them without an entry to choose.
    QVERIFY2(fonts.size() >= 3, "the tests need three installed fonts");
    QListWidget *list = Fonts(box);
    QCOMPARE(list->count(), fonts.size());
    for (int i = 0; i < fonts.size(); ++i)
        QCOMPARE(list->item(i)->text(), fonts.at(i));
    QCOMPARE(ButtonOf(box, "cmdChoose")->text(),
             QStringLiteral("Click &font to use  (") + QString::number(fonts.size()) + QStringLiteral(" )"));
    QCOMPARE(list->currentRow(), openingIndex);
    QCOMPARE(box.CharSize(), openingSize);
    // Opening writes the corrected size back: a kept 40 is already 12 here, before anything is
    // clicked or closed.
    QCOMPARE(App().jotter.CharBoxCharSize, openingSize);
    QCOMPARE(Chars(box)->font().pointSize(), openingSize);
    QCOMPARE(Chars(box)->font().family(), fonts.at(openingIndex));
    // At 15 twips to the pixel, 7455 / 15 is 497 and 5460 / 15 is 364. The outer size is the same
    // for each opening size in the table.
    QCOMPARE(Chars(box)->size(), QSize(497, 364)); // 7455 x 5460 twips
}

// Checks that the entries run row by row. 223 characters in 16 columns fill 13 rows and 15 cells
// of a fourteenth, so one cell is left over at the end.
void TstFrmASCIIBox::listsTheCharactersInCodeOrder()
{
    frmASCIIBox box;
    QTableWidget *chars = Chars(box);
    QCOMPARE(chars->columnCount(), 16);
    int entries = 0;
    for (int row = 0; row < chars->rowCount(); ++row) {
        for (int column = 0; column < chars->columnCount(); ++column) {
            const QTableWidgetItem *item = chars->item(row, column);
            const int entry = row * 16 + column;
            if (entry < 223) {
                QVERIFY(item);
                QCOMPARE(item->text(), CharBoxLogic::CharacterOf(33 + entry));
                QVERIFY(item->flags() & Qt::ItemIsSelectable);
                ++entries;
            } else {
                // A cell after the last character may have no item, or one that can be neither
                // selected nor enabled, so it can't add anything to the choice.
                QVERIFY(!item || !(item->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEnabled)));
            }
        }
    }
    QCOMPARE(entries, 223);
    QCOMPARE(chars->item(2, 0)->text(), QStringLiteral("A")); // code 65 is entry 32
    // Row 13, column 14 is entry 13 * 16 + 14 = 222, the last one, and 33 + 222 is 255, or 0xFF.
    QCOMPARE(chars->item(13, 14)->text(), QString(QChar(0xFF)));
    QVERIFY(chars->selectedItems().isEmpty());

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Pictures are taken only when this variable names a folder; an ordinary run skips the block.
    const QString shots = qEnvironmentVariable("LATTICA_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        ClickCode(box, 'A');
        ClickCode(box, 'B');
        QVERIFY(box.grab().save(QDir(shots).filePath(QStringLiteral("frmASCIIBox.png"))));
        // Four steps lead from the opening size 12 over 14, 18 and 24 to 36, the size in the
        // second picture's name.
        box.ZoomIn();
        box.ZoomIn();
        box.ZoomIn();
        box.ZoomIn();
        QVERIFY(box.grab().save(QDir(shots).filePath(QStringLiteral("frmASCIIBox-36.png"))));
    }
}

// Covers both ways to show another font: a click on its entry, and selecting the entry and then
// pressing the button.
void TstFrmASCIIBox::clickingAFontFillsTheList()
{
    frmASCIIBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    ClickCode(box, 'A');
    // One character has to be chosen first, otherwise the empty selection checked after the font
    // change would prove nothing.
    QCOMPARE(Chars(box)->selectedItems().size(), 1);
    ClickFont(box, 2);
    QCOMPARE(Chars(box)->font().family(), Fonts(box)->item(2)->text());
    QVERIFY(!Chars(box)->font().bold());
    QVERIFY(!Chars(box)->font().italic());
    // A fresh list: nothing chosen, still all 223 characters.
    QVERIFY(Chars(box)->selectedItems().isEmpty());
    QCOMPARE(Chars(box)->item(2, 0)->text(), QStringLiteral("A"));
    // The button fills from the selected font too.
    Fonts(box)->setCurrentRow(1);
    // Selecting a row from code does not refill the characters by itself; the button reads the
    // selected row and does it.
    ButtonOf(box, "cmdChoose")->click();
    QCOMPARE(Chars(box)->font().family(), Fonts(box)->item(1)->text());
}

// Each click toggles one character, and the result follows the list, not the clicks. "z!~" has the
// codes 122, 33 and 126, which sort to "!z~"; in "ABZCZ" the second Z undoes the first.
void TstFrmASCIIBox::chosenCharactersInListOrder_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("result");

    QTest::newRow("A B C") << QStringLiteral("ABC") << QStringLiteral("ABC");
    QTest::newRow("C B A") << QStringLiteral("CBA") << QStringLiteral("ABC");
    QTest::newRow("B C A") << QStringLiteral("BCA") << QStringLiteral("ABC");
    QTest::newRow("a second click takes one back") << QStringLiteral("ABZCZ") << QStringLiteral("ABC");
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("across rows") << QStringLiteral("z!~") << QStringLiteral("!z~");
}

void TstFrmASCIIBox::chosenCharactersInListOrder()
{
    QFETCH(QString, clicks);
    QFETCH(QString, result);

    // An earlier result is left in the state so that the row without clicks shows that taking
    // nothing still overwrites it with an empty text.
    App().jotter.CharBoxResult = QStringLiteral("earlier");
    App().jotter.CharBoxFontIndex = 1;
    frmASCIIBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (QChar c : clicks)
        ClickCode(box, c.unicode());
    // Taking stores the characters together with the font's name, its index and the size, then
    // closes the box as accepted.
    ButtonOf(box, "cmdGetChar")->click();

    QCOMPARE(App().jotter.CharBoxResult, result);
    QCOMPARE(App().jotter.CharBoxFontName, Fonts(box)->item(1)->text());
    QCOMPARE(App().jotter.CharBoxFontIndex, 1);
    QCOMPARE(App().jotter.CharBoxCharSize, 12);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

// The same key means different things in the two lists: Enter and minus refill the characters when
// the fonts have the focus, but take the choice and close when the characters have it.
void TstFrmASCIIBox::listKeys_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("takes");

    QTest::newRow("Enter in the fonts fills") << QByteArray("WhichFont") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter in the fonts fills") << QByteArray("WhichFont") << int(Qt::Key_Enter) << false;
    QTest::newRow("- in the fonts fills") << QByteArray("WhichFont") << int(Qt::Key_Minus) << false;
    QTest::newRow("Enter in the characters takes") << QByteArray("WhichChar") << int(Qt::Key_Return) << true;
    QTest::newRow("- in the characters takes") << QByteArray("WhichChar") << int(Qt::Key_Minus) << true;
    QTest::newRow("Ins takes") << QByteArray("WhichChar") << int(Qt::Key_Insert) << true;
}

void TstFrmASCIIBox::listKeys()
{
    QFETCH(QByteArray, list);
    QFETCH(int, key);
    QFETCH(bool, takes);

    frmASCIIBox box;
    box.show();
    // Waiting for exposure would not do here: keyboard focus needs the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // B is clicked before A, so a taken result of "AB" also shows the list order.
    ClickCode(box, 'B');
    ClickCode(box, 'A');
    auto *target = box.findChild<QWidget *>(QLatin1String(list));
    target->setFocus();
    QVERIFY(QTest::qWaitFor([target] { return target->hasFocus(); }));
    // Another font is selected but not yet shown.
    Fonts(box)->setCurrentRow(2);
    // Read after row 2 was selected, to show that a taking key leaves the drawn font as it was.
    const QString shownFont = Chars(box)->font().family();
    // The keypad's Enter arrives with the keypad modifier, so the simulated key carries it as
    // well.
    QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QCOMPARE(box.isVisible(), !takes);
    QCOMPARE(App().jotter.CharBoxResult, takes ? QStringLiteral("AB") : QString());
    if (!takes) {
        QCOMPARE(Chars(box)->font().family(), Fonts(box)->item(2)->text());
        QVERIFY(Chars(box)->selectedItems().isEmpty());
    } else {
        QCOMPARE(Chars(box)->font().family(), shownFont);
        // The stored name is that of the selected font entry, even though the characters have not
        // been redrawn from that selection.
        QCOMPARE(App().jotter.CharBoxFontName, Fonts(box)->item(2)->text());
    }
}

// Both ways out give up the characters, but they differ in what they keep: Cancel stores the
// current font index and size, Escape stores neither.
void TstFrmASCIIBox::escapeKeepsCancelStores_data()
{
    QTest::addColumn<bool>("cancel"); // "&Cancel" rather than Escape
    QTest::addColumn<QByteArray>("focus");

    QTest::newRow("Escape in the fonts") << false << QByteArray("WhichFont");
    QTest::newRow("Escape in the characters") << false << QByteArray("WhichChar");
    QTest::newRow("Cancel") << true << QByteArray("cmdAbandon");
}

void TstFrmASCIIBox::escapeKeepsCancelStores()
{
    QFETCH(bool, cancel);
    QFETCH(QByteArray, focus);

    // A reference to the live state, so the checks after closing read what the box wrote.
    JotterState &kept = App().jotter;
    kept.CharBoxFontIndex = 1;
    kept.CharBoxCharSize = 14;
    kept.CharBoxFontName = QStringLiteral("before");
    kept.CharBoxResult = QStringLiteral("xyz");
    frmASCIIBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    ClickFont(box, 2);
    ButtonOf(box, "cmdOutZoom")->click(); // "Zoom &in": 18
    ClickCode(box, 'A');
    // Makes sure the size really moved from 14 to 18 first; otherwise keeping and storing would
    // look the same.
    QCOMPARE(box.CharSize(), 18);

    if (cancel) {
        ButtonOf(box, "cmdAbandon")->click();
    } else {
        auto *target = box.findChild<QWidget *>(QLatin1String(focus));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
    }
    QVERIFY(!box.isVisible());
    // Both ways end as rejected, so the result code does not tell them apart; only the kept index
    // and size do.
    QCOMPARE(box.result(), int(QDialog::Rejected));
    QCOMPARE(kept.CharBoxFontIndex, cancel ? 2 : 1);
    QCOMPARE(kept.CharBoxCharSize, cancel ? 18 : 14);
    QCOMPARE(kept.CharBoxFontName, QStringLiteral("before"));
    QCOMPARE(kept.CharBoxResult, QStringLiteral("xyz"));

    // The next opening shows what was kept.
    frmASCIIBox next;
    QCOMPARE(Fonts(next)->currentRow(), cancel ? 2 : 1);
    QCOMPARE(next.CharSize(), cancel ? 18 : 14);
}

// cmdOutZoom makes the characters larger and cmdInZoom makes them smaller. At the ends, 8 and 36,
// the size stays, and so does a size between the steps such as 11, which has no neighbour to move
// to.
void TstFrmASCIIBox::zoom_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("size");

    QTest::newRow("in at 36 stays") << 36 << QByteArray("cmdOutZoom") << 36;
    QTest::newRow("out at 8 stays") << 8 << QByteArray("cmdInZoom") << 8;
    QTest::newRow("in from 12") << 12 << QByteArray("cmdOutZoom") << 14;
    QTest::newRow("out from 12") << 12 << QByteArray("cmdInZoom") << 10;
    QTest::newRow("in from 24") << 24 << QByteArray("cmdOutZoom") << 36;
    QTest::newRow("out from 10") << 10 << QByteArray("cmdInZoom") << 8;
    QTest::newRow("in between steps stays") << 11 << QByteArray("cmdOutZoom") << 11;
    QTest::newRow("out between steps stays") << 11 << QByteArray("cmdInZoom") << 11;
}

void TstFrmASCIIBox::zoom()
{
    QFETCH(int, start);
    QFETCH(QByteArray, button);
    QFETCH(int, size);

    App().jotter.CharBoxCharSize = static_cast<qint16>(start);
    frmASCIIBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QString family = Chars(box)->font().family();
    ClickCode(box, 'Q');
    ButtonOf(box, button.constData())->click();

    QCOMPARE(box.CharSize(), size);
    QCOMPARE(Chars(box)->font().pointSize(), size);
    QCOMPARE(Chars(box)->font().family(), family);
    QCOMPARE(Chars(box)->size(), QSize(497, 364));
    // Zooming keeps the choice; every character still fits its column.
    QCOMPARE(Chars(box)->selectedItems().size(), 1);
    // Measured from the font after zooming, so the columns and rows must have been resized along
    // with it.
    const QFontMetrics metrics(Chars(box)->font());
    QVERIFY(Chars(box)->columnWidth(0) >= metrics.horizontalAdvance(QStringLiteral("W")));
    QVERIFY(Chars(box)->rowHeight(0) >= metrics.height());
    // Cancel is used to close because it stores the size; Escape would leave the starting value.
    ButtonOf(box, "cmdAbandon")->click();
    QCOMPARE(App().jotter.CharBoxCharSize, size);
}

// The message is about the current entry, not the chosen ones, so it works before anything has
// been selected.
void TstFrmASCIIBox::valueOfTheCurrentEntry()
{
    frmASCIIBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Before any click the first entry is current.
    ButtonOf(box, "cmdNumValue")->click();
    ClickCode(box, 'A');
    ButtonOf(box, "cmdNumValue")->click();
    // Code 128 shows the euro sign, U+20AC, as in Windows-1252, and the message still gives the
    // number 128.
    ClickCode(box, 0x80);
    ButtonOf(box, "cmdNumValue")->click();

    QCOMPARE(m_messages->shown.size(), 3);
    QCOMPARE(m_messages->shown.at(0).text, QStringLiteral("Number & Symbol :  33  !"));
    QCOMPARE(m_messages->shown.at(1).text, QStringLiteral("Number & Symbol :  65  A"));
    QCOMPARE(m_messages->shown.at(2).text, QStringLiteral("Number & Symbol :  128  \u20AC"));
    for (const MessageRequest &request : m_messages->shown) {
        QCOMPARE(request.icon, MessageIcon::None);
        QCOMPARE(request.buttons, static_cast<int>(MessageButton::Ok));
    }
    QVERIFY(box.isVisible());
}

// Supplies main with a GUI application. The moc output is included after it because the Q_OBJECT
// class is declared in a source file, not in a header.
QTEST_MAIN(TstFrmASCIIBox)
#include "tst_frmasciibox.moc"
