/*
 * Checks the window that shows the cumulative clipboard and inserts from it into a jotter text.
 * Words are first deposited through DepositInClipboard, then a window is built over a TextControl
 * and loads the stored content into its own box. The insert buttons ask a question, which the
 * recorder answers from a queue, and only Yes changes the jotter text and closes the window. The
 * stored content is compared before and after, since neither inserting nor typing in the box may
 * alter it.
 */
#include "appstate.h"
#include "cumulativeclipboard.h"
#include "frmcliptmp.h"
#include "recordingmessenger.h"
#include "textcontrol.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

/*
 * The window of the cumulative clipboard: its look, inserting all or the
 * selected part into the jotter's text after a question, edits that stay
 * in the box, and its smallest size.
 */

namespace {

const QString Hyphens = QString(64, u'-');
// Follows each deposit, the last one included, and is 2 + 64 + 2 = 68 characters long.
const QString Separated = QStringLiteral("\n\n") + Hyphens + QStringLiteral("\n\n");

// Deposits the words of @p words one after another.
void Deposit(const QStringList &words)
{
    for (const QString &word : words) {
        TextControl source;
        source.SetText(word);
        // The deposit is made from the selection, so the whole word has to be selected first.
        source.SetSelLength(int(word.size()));
        // Each deposit also shows a message, which the tests have to count or clear.
        DepositInClipboard(source.RTFSelText());
    }
}

QPushButton *ButtonOf(const QWidget &window, const char *name)
{
    // Finds the button by objectName; the spelling must match the window's, as in "cmdEmtpy".
    return window.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// The tests share no content: each one deposits what it needs after init has reset the state.
class TstFrmClipTmp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnTheContent();
    void insertion_data();
    void insertion();
    void editsStayInTheBox();
    void smallestSize_data();
    void smallestSize();

private:
    // Lives from init to cleanup and outlasts the windows, which are locals of the tests.
    RecordingMessenger *m_messages = nullptr;
};

void TstFrmClipTmp::init()
{
    ResetApp();
    m_messages = new RecordingMessenger;
}

void TstFrmClipTmp::cleanup()
{
    delete m_messages;
    m_messages = nullptr;
}

void TstFrmClipTmp::opensOnTheContent()
{
    // The deposits must come before the window, which fills its box while it is constructed.
    Deposit({QStringLiteral("one"), QStringLiteral("two")});
    TextControl jotter;
    frmClipTmp window(jotter);
    QCOMPARE(window.windowTitle(), QStringLiteral("Contents of cumulative clipboard"));
    QCOMPARE(window.font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(window.font().pointSizeF(), 9.75);
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(ButtonOf(window, "cmdInsertSelection")->text(), QStringLiteral("Insert &selection into text"));
    QVERIFY(ButtonOf(window, "cmdInsertSelection")->isDefault());
    QCOMPARE(ButtonOf(window, "cmdInsert")->text(), QStringLiteral("Insert &entire contents into text"));
    QCOMPARE(ButtonOf(window, "cmdEmtpy")->text(), QStringLiteral("E&mpty"));
    QCOMPARE(ButtonOf(window, "cmdCancel")->text(), QStringLiteral("&Cancel"));
    QCOMPARE(window.Box()->objectName(), QStringLiteral("rtfClipboard"));
    QCOMPARE(window.Box()->ViewMode(), 2);
    QCOMPARE(window.Box()->Text(), QStringLiteral("one") + Separated + QStringLiteral("two") + Separated);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString shots = qEnvironmentVariable("LATTICA_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(window.grab().save(QDir(shots).filePath(QStringLiteral("frmClipTmp.png"))));
    // Cancel closes without asking, which is why the count below still holds just the messages of
    // the two deposits.
    ButtonOf(window, "cmdCancel")->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QCOMPARE(m_messages->shown.size(), 2); // the two deposits' messages only
}

// Crosses the two insert buttons with the answers. The jotter holds "<>" with the caret between
// the signs, so the expected text also shows where the insertion landed.
void TstFrmClipTmp::insertion_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("answer"); // MessageButton
    QTest::addColumn<int>("boxSelection"); // characters selected from the start of "two"
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("jotterText");
    QTest::addColumn<bool>("closed");

    const QString entire = QStringLiteral("Insert entire contents into current text ?");
    const QString selected = QStringLiteral("Insert selected contents into current text ?");
    const QString all = QStringLiteral("one") + Separated + QStringLiteral("two") + Separated;
    const int yes = int(MessageButton::Yes);
    const int no = int(MessageButton::No);
    // Leaving the question with Escape is represented by the answer None and has the same effect
    // as No: nothing is inserted and the window stays open.
    const int escape = int(MessageButton::None);

    QTest::newRow("entire, Yes") << QByteArray("cmdInsert") << yes << 0 << entire << QStringLiteral("<") + all + QStringLiteral(">") << true;
    QTest::newRow("entire, No") << QByteArray("cmdInsert") << no << 0 << entire << QStringLiteral("<>") << false;
    QTest::newRow("entire, Escape") << QByteArray("cmdInsert") << escape << 0 << entire << QStringLiteral("<>") << false;
    QTest::newRow("selection, Yes") << QByteArray("cmdInsertSelection") << yes << 3 << selected << QStringLiteral("<two>") << true;
    QTest::newRow("selection, No") << QByteArray("cmdInsertSelection") << no << 3 << selected << QStringLiteral("<>") << false;
    // Yes with nothing selected inserts nothing, yet the window still closes as accepted.
    QTest::newRow("nothing selected, Yes") << QByteArray("cmdInsertSelection") << yes << 0 << selected << QStringLiteral("<>") << true;
}

void TstFrmClipTmp::insertion()
{
    QFETCH(QByteArray, button);
    QFETCH(int, answer);
    QFETCH(int, boxSelection);
    QFETCH(QString, question);
    QFETCH(QString, jotterText);
    QFETCH(bool, closed);

    Deposit({QStringLiteral("one"), QStringLiteral("two")});
    const QByteArray content = App().jotter.CumulativeClipboardRtf;
    // Drops the messages of the two deposits, so that the one counted later is the question.
    m_messages->shown.clear();
    TextControl jotter;
    jotter.SetText(QStringLiteral("<>"));
    jotter.SetSelStart(1);
    // Clears the flag after the text was set up, so a modified document can only come from the
    // insertion.
    jotter.document()->setModified(false);
    frmClipTmp window(jotter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // "two" starts after "one" and its separator, at 3 + 68 = 71.
    const int two = int(window.Box()->Text().indexOf(QStringLiteral("two")));
    window.Box()->SetSelStart(two);
    window.Box()->SetSelLength(boxSelection);

    // The answer has to be queued before the click, because the question is asked and answered
    // while click() runs.
    m_messages->Answer(static_cast<MessageButton>(answer));
    ButtonOf(window, button.constData())->click();

    QCOMPARE(m_messages->shown.size(), 1);
    const MessageRequest &asked = m_messages->shown.first();
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.icon, MessageIcon::Question);
    QCOMPARE(asked.buttons, MessageButton::Yes | MessageButton::No);
    QCOMPARE(jotter.Text(), jotterText);
    QCOMPARE(jotter.document()->isModified(), jotterText != QStringLiteral("<>"));
    QCOMPARE(window.isVisible(), !closed);
    if (closed)
        QCOMPARE(window.result(), int(QDialog::Accepted));
    // Inserting takes nothing out of the cumulative clipboard.
    QCOMPARE(App().jotter.CumulativeClipboardRtf, content);
}

void TstFrmClipTmp::editsStayInTheBox()
{
    Deposit({QStringLiteral("one")});
    const QByteArray content = App().jotter.CumulativeClipboardRtf;
    TextControl jotter;
    {
        // The inner block destroys the window before the content is compared, so a write on
        // closing or destruction would show up too.
        frmClipTmp window(jotter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Box()->SetSelStart(0);
        QTest::keyClicks(window.Box(), QStringLiteral("typed "));
        QVERIFY(window.Box()->Text().startsWith(QStringLiteral("typed one")));
        ButtonOf(window, "cmdCancel")->click();
    }
    QCOMPARE(App().jotter.CumulativeClipboardRtf, content);
    // A new window starts from the stored content, so the typed text is gone.
    frmClipTmp again(jotter);
    QCOMPARE(again.Box()->Text(), QStringLiteral("one") + Separated);
}

// Width and height are limited separately: 300 x 400 becomes 536 x 400, because only the width is
// too small.
void TstFrmClipTmp::smallestSize_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("taken");

    // 8040 x 3000 twips are 536 x 200 pixels.
    QTest::newRow("too small both ways") << QSize(100, 50) << QSize(536, 200);
    QTest::newRow("too narrow") << QSize(300, 400) << QSize(536, 400);
    QTest::newRow("too low") << QSize(700, 120) << QSize(700, 200);
    QTest::newRow("smallest") << QSize(536, 200) << QSize(536, 200);
    QTest::newRow("large") << QSize(900, 640) << QSize(900, 640);
}

void TstFrmClipTmp::smallestSize()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, taken);

    TextControl jotter;
    frmClipTmp window(jotter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Taken before resizing, to show that only the right and bottom edges of the box move.
    const QPoint boxTopLeft = window.Box()->geometry().topLeft();
    window.resize(asked);
    // The window system may apply a resize late, so the size is polled instead of compared once.
    QTRY_COMPARE(window.size(), taken);
    // The box keeps its place and ends 120 twips (8 pixels) from the right and bottom.
    const QRect box = window.Box()->geometry();
    QCOMPARE(box.topLeft(), boxTopLeft);
    // QRect::right() is the last column inside the rectangle, left + width - 1, so one is added to
    // get the true edge; bottom() works the same way.
    QCOMPARE(window.width() - (box.right() + 1), 8);
    QCOMPARE(window.height() - (box.bottom() + 1), 8);
}

// Provides main; the moc output follows because the test class is declared in this source file.
QTEST_MAIN(TstFrmClipTmp)
#include "tst_frmcliptmp.moc"
