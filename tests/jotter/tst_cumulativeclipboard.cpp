/*
 * Takes the cumulative clipboard through deposit, display, emptying and insertion, and compares
 * the text, formatting and messages that result. Deposits gather as RTF in the application state
 * behind App(), and the cases read their text back by loading it into a fresh control. init()
 * resets that state and creates a recording messenger, which lists the messages shown and gives
 * answers queued beforehand. An answer therefore has to be queued before the call that asks.
 */
#include "appstate.h"
#include "cumulativeclipboard.h"
#include "frmcliptmp.h"
#include "recordingmessenger.h"
#include "textcontrol.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

// addColumn<MessageButton>() and QFETCH find a column's type through Qt's metatype system, so the
// enum is declared to it.
Q_DECLARE_METATYPE(MessageButton)

/*
 * Depositing in the cumulative clipboard: what the content reads after
 * deposits, Ctrl+Y with and without a selection, a fresh start after
 * emptying, formatting through deposit and insertion.
 */

namespace {

const QString Hyphens = QString(64, u'-');

// The plain text of the cumulative clipboard, as its window's box shows it.
QString ClipboardText()
{
    // The box is new on every call, so the result depends on the stored clipboard alone. Line ends
    // read back as a single \n, which is why the expected texts have \n\n where the separator
    // itself has \r\n\r\n.
    TextControl box;
    box.SetViewMode(2);
    LoadCumulativeClipboard(box);
    return box.Text();
}

// The RTF of @p text selected from @p from for @p length characters.
QByteArray SelectionRtf(const QString &text, int from, int length)
{
    // Positions count from 0: start 4 and length 3 in "one two" select "two".
    TextControl source;
    source.SetText(text);
    source.SetSelStart(from);
    source.SetSelLength(length);
    return source.RTFSelText();
}

// The blank after the exclamation mark belongs to the message, as the comparisons are exact.
const QString Deposited = QStringLiteral("Selected text deposited in cumulative clipboard ! ");

} // namespace

class TstCumulativeClipboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void separator();
    void depositsFollowEachOther();
    void depositOfNothingAddsNoSeparator();
    void textThatIsNoRtfIsStillDeposited();
    void commandDepositsOrShowsTheWindow_data();
    void commandDepositsOrShowsTheWindow();
    void emptyingStartsAfresh_data();
    void emptyingStartsAfresh();
    void formattingSurvivesDepositAndInsertion();

private:
    RecordingMessenger *m_messages = nullptr;
};

void TstCumulativeClipboard::init()
{
    // The clipboard lives in global state, so without this reset the deposits of one case would
    // show up in the next. The new messenger likewise lets every case count its messages from
    // zero.
    ResetApp();
    m_messages = new RecordingMessenger;
}

void TstCumulativeClipboard::cleanup()
{
    delete m_messages;
    m_messages = nullptr;
}

void TstCumulativeClipboard::separator()
{
    QCOMPARE(CumulativeClipboardSeparator(), QStringLiteral("\r\n\r\n") + Hyphens + QStringLiteral("\r\n\r\n"));
}

void TstCumulativeClipboard::depositsFollowEachOther()
{
    QVERIFY(App().jotter.CumulativeClipboardRtf.isEmpty());
    DepositInClipboard(SelectionRtf(QStringLiteral("one two"), 0, 3));
    // The separator follows a deposit rather than standing between two, so even a single deposit
    // ends with the hyphens. After the second the order is one, separator, two, separator.
    QCOMPARE(ClipboardText(), QStringLiteral("one\n\n") + Hyphens + QStringLiteral("\n\n"));
    DepositInClipboard(SelectionRtf(QStringLiteral("one two"), 4, 3));
    QCOMPARE(ClipboardText(),
             QStringLiteral("one\n\n") + Hyphens + QStringLiteral("\n\ntwo\n\n") + Hyphens + QStringLiteral("\n\n"));
    QVERIFY(App().jotter.CumulativeClipboardRtf.startsWith("{\\rtf"));

    QCOMPARE(m_messages->shown.size(), 2);
    for (const MessageRequest &request : m_messages->shown) {
        QCOMPARE(request.icon, MessageIcon::Information);
        QCOMPARE(request.text, Deposited);
        QCOMPARE(request.buttons, static_cast<int>(MessageButton::Ok));
    }
}

void TstCumulativeClipboard::depositOfNothingAddsNoSeparator()
{
    // Nothing is selected in a new control, yet the call is still acknowledged with the usual
    // message; only the content stays empty, without a lone separator.
    TextControl empty;
    DepositInClipboard(empty.RTFSelText());
    QCOMPARE(ClipboardText(), QString());
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().text, Deposited);
}

void TstCumulativeClipboard::textThatIsNoRtfIsStillDeposited()
{
    DepositInClipboard(QByteArrayLiteral("plain words"));
    QCOMPARE(ClipboardText(), QStringLiteral("plain words\n\n") + Hyphens + QStringLiteral("\n\n"));
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().text, Deposited);
}

void TstCumulativeClipboard::commandDepositsOrShowsTheWindow_data()
{
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<QString>("content");

    QTest::newRow("selection deposits") << 3 << false << QStringLiteral("two\n\n") + Hyphens + QStringLiteral("\n\n");
    QTest::newRow("no selection shows the window") << 0 << true << QStringLiteral("old\n\n") + Hyphens + QStringLiteral("\n\n");
}

void TstCumulativeClipboard::commandDepositsOrShowsTheWindow()
{
    QFETCH(int, selectionLength);
    QFETCH(bool, windowShown);
    QFETCH(QString, content);

    QMainWindow owner;
    auto *control = new TextControl(&owner);
    owner.setCentralWidget(control);
    auto *other = new QWidget(&owner);
    other->setFocusPolicy(Qt::StrongFocus);
    owner.setMenuWidget(other);
    owner.show();
    // A widget has the keyboard focus only in an active window, so the wait for the other widget's
    // focus below depends on this one.
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    control->SetText(QStringLiteral("one two"));
    control->SetSelStart(4);
    control->SetSelLength(selectionLength);
    // Something else has the focus when the command comes from the menu.
    other->setFocus();
    QVERIFY(QTest::qWaitFor([other] { return other->hasFocus(); }));

    if (selectionLength == 0) {
        // The window opens on what is there already.
        DepositInClipboard(QByteArrayLiteral("old"));
        // The deposit just made has shown its own message. Dropping it lets the count further down
        // cover the command alone: 0 when the window opens, 1 when text is deposited.
        m_messages->shown.clear();
    }
    // Any modal window the command opens is noted and closed at once.
    bool opened = false;
    QString shownContent;
    // A modal window keeps the command from returning, so the check has to run from a timer inside
    // the window's own event loop. Without reject() the test would hang there. The box is read
    // first, while the window is still open.
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, &watch, [&] {
        if (auto *window = qobject_cast<frmClipTmp *>(QApplication::activeModalWidget())) {
            opened = true;
            shownContent = window->Box()->Text();
            window->reject();
        }
    });
    watch.start();
    CumulativeClipboardCommand(*control, &owner);
    // Gives the 10 ms timer a few more turns, so that a window opened only after the command has
    // returned is noticed too.
    QTest::qWait(50);
    watch.stop();

    QCOMPARE(opened, windowShown);
    QCOMPARE(m_messages->shown.size(), windowShown ? 0 : 1);
    QCOMPARE(ClipboardText(), content);
    if (windowShown)
        QCOMPARE(shownContent, content);
    // The jotter's text stays as it was either way.
    QCOMPARE(control->Text(), QStringLiteral("one two"));
    // The editor has the focus of its window, whether or not the window is active again yet.
    QCOMPARE(owner.focusWidget(), control);
}

void TstCumulativeClipboard::emptyingStartsAfresh_data()
{
    QTest::addColumn<MessageButton>("answer");
    QTest::addColumn<QString>("afterwards");

    const QString one = QStringLiteral("one\n\n") + Hyphens + QStringLiteral("\n\n");
    const QString two = QStringLiteral("two\n\n") + Hyphens + QStringLiteral("\n\n");
    // Only Yes leaves the second deposit alone in the clipboard. No and a box closed without a
    // choice both keep "one", and "two" is added after it.
    QTest::newRow("Yes empties") << MessageButton::Yes << two;
    QTest::newRow("No keeps") << MessageButton::No << one + two;
    QTest::newRow("Escape keeps") << MessageButton::None << one + two;
}

void TstCumulativeClipboard::emptyingStartsAfresh()
{
    QFETCH(MessageButton, answer);
    QFETCH(QString, afterwards);

    DepositInClipboard(SelectionRtf(QStringLiteral("one"), 0, 3));
    TextControl jotter;
    {
        // The inner scope destroys the window before the second deposit, so that deposit meets
        // only the stored state.
        frmClipTmp window(jotter);
        m_messages->Answer(answer);
        window.EmptyClipboard();
        // The deposit above has already shown a message, so the question is the last entry and not
        // the first.
        const MessageRequest &asked = m_messages->shown.last();
        QCOMPARE(asked.text, QStringLiteral("Clear entire text ?"));
        QCOMPARE(asked.icon, MessageIcon::Question);
        QCOMPARE(asked.buttons, MessageButton::Yes | MessageButton::No);
        QCOMPARE(asked.defaultButton, MessageButton::No);
        QCOMPARE(window.Box()->Text().isEmpty(), answer == MessageButton::Yes);
        QCOMPARE(App().jotter.CumulativeClipboardRtf.isEmpty(), answer == MessageButton::Yes);
    }
    DepositInClipboard(SelectionRtf(QStringLiteral("two"), 0, 3));
    QCOMPARE(ClipboardText(), afterwards);
}

void TstCumulativeClipboard::formattingSurvivesDepositAndInsertion()
{
    TextControl source;
    source.SetText(QStringLiteral("plain bold plain"));
    // In "plain bold plain" the word "bold" takes positions 6 to 9. The later selection of 10
    // characters from 0 ends right after it, so the deposit holds one normal and one bold word.
    source.SetSelStart(6);
    source.SetSelLength(4);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    source.textCursor().mergeCharFormat(bold);
    source.SetSelStart(0);
    source.SetSelLength(10);
    DepositInClipboard(source.RTFSelText());

    TextControl jotter;
    jotter.SetText(QStringLiteral("[]"));
    jotter.SetSelStart(1);
    // Setting the text may count as a change, so the flag is cleared here and the check at the end
    // answers for the insertion alone.
    jotter.document()->setModified(false);
    frmClipTmp window(jotter);
    // The box shows the bold word bold.
    QTextCursor box(window.Box()->document());
    // charFormat() describes the character before the cursor: position 8 gives the "o" of "bold",
    // position 3 the "a" of "plain".
    box.setPosition(8);
    QCOMPARE(box.charFormat().fontWeight(), int(QFont::Bold));
    box.setPosition(3);
    QCOMPARE(box.charFormat().fontWeight(), int(QFont::Normal));

    m_messages->Answer(MessageButton::Yes);
    window.InsertFromClipboard(true);
    // The caret stood between the brackets, so the content, separator included, has to land after
    // "[" and before "]".
    QVERIFY(jotter.Text().startsWith(QStringLiteral("[plain bold\n\n") + Hyphens));
    QVERIFY(jotter.Text().endsWith(QStringLiteral("]")));
    QTextCursor inserted(jotter.document());
    // The opening bracket shifts the inserted text by one, hence 1 + 8 and 1 + 3 for the letters
    // checked in the box.
    inserted.setPosition(1 + 8);
    QCOMPARE(inserted.charFormat().fontWeight(), int(QFont::Bold));
    inserted.setPosition(1 + 3);
    QCOMPARE(inserted.charFormat().fontWeight(), int(QFont::Normal));
    // An insertion is a change of the jotter's text.
    QVERIFY(jotter.document()->isModified());
}

QTEST_MAIN(TstCumulativeClipboard)
#include "tst_cumulativeclipboard.moc"
