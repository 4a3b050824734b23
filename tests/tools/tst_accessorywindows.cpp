/*
 * Drives the calculator, clock and wallpaper windows as a user would, with simulated clicks and
 * key presses, and checks what they show, which messages they raise and when they close. Around
 * each test row, init() resets the application state and builds a recording messenger, a temporary
 * folder and a visible owner window, which cleanup() takes down again. Most tests build a window
 * directly and question its child widgets by object name. Those that go through ShowCalculator(),
 * ShowClock() or ChooseWallpaper() register a callback with OnNextModal first, because the window
 * can only be examined while that call is still running. Wallpaper tests must set
 * settings.WallpaperPath before building the window, since the constructor already reads the
 * picture.
 */
#include "accessories.h"
#include "answeringlister.h"
#include "appstate.h"
#include "frmcalculator.h"
#include "frmshowtimer.h"
#include "frmwallpaper.h"
#include "nextmodal.h"
#include "recordingmessenger.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kCalculator = QStringLiteral("Calculator");

/** Clicks the calculator's keys named by their captions, separated by blanks. */
void ClickKeys(frmCalculator &calculator, const QString &keys)
{
    // Maps captions to the object names of the buttons. Digits are left out on purpose: a key that
    // is not found falls back to "Number" plus the key, so "7" becomes "Number7".
    static const QHash<QString, QString> names = {
        {QStringLiteral("/"), QStringLiteral("Operator0")},
        {QStringLiteral("+"), QStringLiteral("Operator1")},
        {QStringLiteral("x"), QStringLiteral("Operator2")},
        {QStringLiteral("-"), QStringLiteral("Operator3")},
        {QStringLiteral("="), QStringLiteral("Operator4")},
        {QStringLiteral("."), QStringLiteral("Decimal")},
        {QStringLiteral("%"), QStringLiteral("Percent")},
        {QStringLiteral("C"), QStringLiteral("Cancel")},
        {QStringLiteral("CE"), QStringLiteral("CancelEntry")}};
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = names.value(key, QStringLiteral("Number") + key);
        auto *button = calculator.findChild<QPushButton *>(name);
        // A missing button ends only this helper. The test is marked as failed, but the calling
        // test function runs on after ClickKeys() returns.
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Needs a child label named "Readout", because the result of findChild is used without a check;
// calculatorLooks() is the test that verifies the label exists.
QString ReadoutOf(const QWidget &calculator)
{
    return calculator.findChild<QLabel *>(QStringLiteral("Readout"))->text();
}

/** Writes a picture of @p size in one colour as @p path. */
void WritePicture(const QString &path, const QSize &size, const char *format = "PNG")
{
    // RGB32 has no alpha channel, so the same image can be saved as PNG or as JPEG. The format is
    // passed to save() explicitly and does not depend on the suffix of the path.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    QVERIFY(image.save(path, format));
}

} // namespace

// Qt Test runs the private slots as tests, calling init() before and cleanup() after each of them,
// and once per row where a slot has a matching _data() function. The row's columns are fetched by
// name with QFETCH, so a renamed column must be changed in both places.
class TestAccessoryWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void calculatorLooks_data();
    void calculatorLooks();
    void calculatorClicks_data();
    void calculatorClicks();
    void bufferResult();
    void exitLeavesTheClipboard();
    void everyOpeningStartsAfresh();
    void clearCentresAgain();

    void clockAtAFixedTime();
    void clockDateKeepsTheDayOfOpening();
    void clockCloses_data();
    void clockCloses();
    void clockIsCentredOnItsOwner();

    void wallpaperShowsThePicture();
    void wallpaperLargerThanTheWindow();
    void wallpaperProblems_data();
    void wallpaperProblems();
    void wallpaperTooLargeForTheReader();
    void wallpaperCloses_data();
    void wallpaperCloses();

    void chooseWallpaperAccepted();
    void chooseWallpaperCancelled();

private:
    // Keeps the messages raised during one test in its list "shown". Tests for undisturbed paths
    // check that this list is empty, so a stray message makes them fail.
    std::unique_ptr<RecordingMessenger> m_messages;
    // Holds the pictures a test writes; destroying it removes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Parent of the windows under test and the reference for their position: the wallpaper must
    // cover its geometry and the clock must be centred on it.
    std::unique_ptr<QWidget> m_owner;
};

void TestAccessoryWindows::init()
{
    // Comes first so that nothing a previous test left in the settings reaches this one. The
    // temporary folder has to exist before SetStartValues(), which is given its path.
    ResetApp();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    App().SetStartValues(m_dir->path(), m_dir->path());
    m_messages = std::make_unique<RecordingMessenger>();
    // The main window's stand-in.
    m_owner = std::make_unique<QWidget>();
    m_owner->setWindowTitle(QStringLiteral("Lattica"));
    m_owner->setGeometry(60, 50, 700, 450);
    m_owner->show();
    // Later checks compare positions with this window, so it has to be on the screen before a test
    // begins.
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
}

void TestAccessoryWindows::cleanup()
{
    // Takes things down in the reverse order of init(): the owner window goes while the messenger
    // and the folder still exist.
    m_owner.reset();
    m_messages.reset();
    m_dir.reset();
}

// ---- the calculator -------------------------------------------------------

void TestAccessoryWindows::calculatorLooks_data()
{
    // Gives 21 rows: ten digits, five operators, four other keys and the two command buttons. Each
    // row pairs an object name with the caption expected on it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("Number%d", digit)
            << QStringLiteral("Number%1").arg(digit) << QString::number(digit);
    // The position in this array is the number in the object name, so "x" at index 2 belongs to
    // Operator2. The order must agree with the table in ClickKeys().
    const char *operators[] = {"/", "+", "x", "-", "="};
    for (int index = 0; index < 5; ++index)
        QTest::addRow("Operator%d", index)
            << QStringLiteral("Operator%1").arg(index) << QString::fromLatin1(operators[index]);
    QTest::newRow("Decimal") << QStringLiteral("Decimal") << QStringLiteral(".");
    QTest::newRow("Percent") << QStringLiteral("Percent") << QStringLiteral("%");
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << QStringLiteral("C");
    QTest::newRow("CancelEntry") << QStringLiteral("CancelEntry") << QStringLiteral("CE");
    // The ampersand marks the mnemonic letter. text() returns it along with the caption, so it has
    // to be part of the expected string.
    QTest::newRow("cmdCopy") << QStringLiteral("cmdCopy") << QStringLiteral("&Buffer result");
    QTest::newRow("cmdLeave") << QStringLiteral("cmdLeave") << QStringLiteral("E&xit");
}

void TestAccessoryWindows::calculatorLooks()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    // The locale is fixed so that the readout has a point as its decimal sign whatever the
    // machine's own settings are.
    frmCalculator calculator(m_owner.get(), QLocale(QStringLiteral("en_US")));
    calculator.show();
    QCOMPARE(calculator.windowTitle(), QStringLiteral("Pocket Calculator"));
    QVERIFY(!(calculator.windowFlags() &
              (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // A fixed border: the window cannot be resized.
    QCOMPARE(calculator.minimumSize(), calculator.maximumSize());
    auto *readout = calculator.findChild<QLabel *>(QStringLiteral("Readout"));
    QVERIFY(readout);
    QCOMPARE(readout->text(), QStringLiteral("0."));
    QVERIFY(readout->alignment() & Qt::AlignRight);
    QCOMPARE(readout->font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(readout->font().pointSize(), 12);

    auto *button = calculator.findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    // Only the calculator keys share the square size and the bold font; the two "cmd" buttons are
    // exempt. With 1440 twips and 96 pixels to the inch a pixel is 15 twips, so 480 / 15 gives the
    // 32 pixels expected below.
    if (!name.startsWith(QLatin1String("cmd"))) {
        // 480 twips square, bold "System".
        QCOMPARE(button->size(), QSize(32, 32));
        QCOMPARE(button->font().family(), QStringLiteral("System"));
        QVERIFY(button->font().bold());
    }
}

void TestAccessoryWindows::calculatorClicks_data()
{
    // The engine's arithmetic has a fuller table in its own test. These rows check that clicks on
    // the real buttons reach it and that its warnings come out as messages.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("warning"); // the one warning titled "Calculator", or none
    QTest::newRow("sum") << QStringLiteral("1 2 + 3 4 =") << QStringLiteral("46.00") << QString();
    QTest::newRow("minus first") << QStringLiteral("- 5 + 2 =") << QStringLiteral("-3.00")
                                 << QString();
    QTest::newRow("percent") << QStringLiteral("2 5 %") << QStringLiteral("0.25") << QString();
    QTest::newRow("product") << QStringLiteral("1 . 5 x 2 =") << QStringLiteral("3.00")
                             << QString();
    // CE drops only the 3, so the 8 and the pending multiplication survive and 8 x 2 gives 16.00.
    QTest::newRow("clear entry") << QStringLiteral("8 x 3 CE 2 =") << QStringLiteral("16.00")
                                 << QString();
    // After the percent key the addition is no longer pending and the operands are multiplied: 5 x
    // 3 = 15, and then 15 + 1 = 16.
    QTest::newRow("the count past two")
        << QStringLiteral("5 + 5 % 3 = + 1 =") << QStringLiteral("16.00") << QString();
    // The failed division leaves the first operand, 7, as the result.
    QTest::newRow("division by zero") << QStringLiteral("7 / 0 =") << QStringLiteral("7.00")
                                      << QStringLiteral("Illegal division by zero");
    // The minus after the plus is taken as a sign. With no digit behind it there is no number to
    // read, so the readout stays at the bare sign.
    QTest::newRow("a lone minus") << QStringLiteral("5 + - =") << QStringLiteral("-")
                                  << QStringLiteral("Result out of range");
}

void TestAccessoryWindows::calculatorClicks()
{
    QFETCH(QString, keys);
    QFETCH(QString, readout);
    QFETCH(QString, warning);
    frmCalculator calculator(m_owner.get(), QLocale(QStringLiteral("en_US")));
    calculator.show();
    ClickKeys(calculator, keys);
    QCOMPARE(ReadoutOf(calculator), readout);
    // A row without a warning demands that no message at all was raised, not merely none with a
    // known text.
    if (warning.isEmpty()) {
        QVERIFY(m_messages->shown.isEmpty());
        return;
    }
    // The count is checked before first() is used, because first() on an empty list is not
    // allowed.
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().text, warning);
    QCOMPARE(m_messages->shown.first().title, kCalculator);
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Warning);
}

void TestAccessoryWindows::bufferResult()
{
    // Something else on the clipboard first: it is cleared, not merged.
    auto *old = new QMimeData;
    // The HTML form is the telltale: a copy that only replaced the plain text would leave it
    // behind, and the hasHtml() check further down would fail.
    old->setHtml(QStringLiteral("<b>old</b>"));
    old->setText(QStringLiteral("old"));
    QGuiApplication::clipboard()->setMimeData(old);

    frmCalculator calculator(m_owner.get(), QLocale(QStringLiteral("en_US")));
    calculator.show();
    ClickKeys(calculator, QStringLiteral("1 / 4 ="));
    // Results below one are shown without the leading nought, and the clipboard must receive this
    // exact text, not a reformatted number.
    QCOMPARE(ReadoutOf(calculator), QStringLiteral(".25"));
    QTest::mouseClick(calculator.findChild<QPushButton *>(QStringLiteral("cmdCopy")),
                      Qt::LeftButton);

    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(".25"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().text,
             QStringLiteral(
                 "You can retrieve this record by pressing Ctrl-V or using the \"Paste\" option."));
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Information);
    // Copying also ends the dialog, with Accepted as its result.
    QVERIFY(!calculator.isVisible());
    QCOMPARE(calculator.result(), int(QDialog::Accepted));
}

void TestAccessoryWindows::exitLeavesTheClipboard()
{
    // Placed on the clipboard before the window opens, so that any write by the calculator, on
    // typing or on closing, would show up at the end.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    frmCalculator calculator(m_owner.get(), QLocale(QStringLiteral("en_US")));
    calculator.show();
    ClickKeys(calculator, QStringLiteral("4 2"));
    QTest::mouseClick(calculator.findChild<QPushButton *>(QStringLiteral("cmdLeave")),
                      Qt::LeftButton);
    QVERIFY(!calculator.isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QVERIFY(m_messages->shown.isEmpty());
}

void TestAccessoryWindows::everyOpeningStartsAfresh()
{
    // "5 +" is left pending at the first opening; the second must not add it.
    QStringList readouts;
    for (const QString &keys : {QStringLiteral("5 +"), QStringLiteral("3 + 4 =")}) {
        // The callback must be registered before ShowCalculator() is called. It runs while the
        // window is open, notes the readout before and after the keys, and its click on cmdLeave
        // ends that opening so the loop can go on.
        OnNextModal<frmCalculator>([&](frmCalculator *calculator) {
            readouts.append(ReadoutOf(*calculator));
            ClickKeys(*calculator, keys);
            readouts.append(ReadoutOf(*calculator));
            calculator->findChild<QPushButton *>(QStringLiteral("cmdLeave"))->click();
        });
        ShowCalculator(m_owner.get());
    }
    // ShowCalculator() is given no locale here, so the expected texts are built with the default
    // one. The list holds before and after for each opening, hence indexes 0 and 2 for the fresh
    // readouts. The last entry must be 3 + 4 = 7; a surviving "5 +" would have made it 12.
    const QString opening = QStringLiteral("0") + QLocale().decimalPoint();
    QCOMPARE(readouts.size(), 4);
    QCOMPARE(readouts.at(0), opening);
    QCOMPARE(readouts.at(2), opening);
    QCOMPARE(readouts.at(3), QLocale().toString(7.0, 'f', 2));
}

void TestAccessoryWindows::clearCentresAgain()
{
    frmCalculator calculator(m_owner.get(), QLocale(QStringLiteral("en_US")));
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));
    const QPoint centre = calculator.screen()->availableGeometry().center();
    // The tolerance of two pixels allows for the rounding when odd sizes are halved.
    QVERIFY((calculator.frameGeometry().center() - centre).manhattanLength() <= 2);
    calculator.move(0, 0);
    // Proves that the move took effect. Without this check the last comparison could pass on a
    // window that had never left the centre.
    QVERIFY((calculator.frameGeometry().center() - centre).manhattanLength() > 2);
    ClickKeys(calculator, QStringLiteral("C"));
    QVERIFY((calculator.frameGeometry().center() - centre).manhattanLength() <= 2);
}

// ---- the clock ------------------------------------------------------------

void TestAccessoryWindows::clockAtAFixedTime()
{
    const QDateTime moment(QDate(2026, 3, 9), QTime(9, 5, 7));
    // The window gets its time from the function passed in, so a function that returns a constant
    // makes the labels predictable. The en_GB locale settles the language and the order of the
    // date.
    frmShowTimer clock(
        m_owner.get(), [moment] { return moment; }, QLocale(QStringLiteral("en_GB")));
    clock.show();
    QCOMPARE(clock.windowTitle(), QStringLiteral("Time & Date;  press any key to continue..."));
    QVERIFY(!(clock.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    auto *date = clock.findChild<QLabel *>(QStringLiteral("Label1"));
    auto *hoursMinutes = clock.findChild<QLabel *>(QStringLiteral("Label2"));
    auto *seconds = clock.findChild<QLabel *>(QStringLiteral("Label3"));
    QVERIFY(date && hoursMinutes && seconds);
    // Single-digit hours, minutes and seconds are padded with a nought: 9:05:07 is split into
    // "09:05" and "[ 07 ]".
    QCOMPARE(hoursMinutes->text(), QStringLiteral("09:05"));
    QCOMPARE(seconds->text(), QStringLiteral("[ 07 ]"));
    QCOMPARE(date->text(), QStringLiteral("Monday, 9 March 2026"));
    // The time and date sit in their frames, in large Times New Roman.
    QCOMPARE(hoursMinutes->parentWidget()->objectName(), QStringLiteral("Frame2"));
    QCOMPARE(seconds->parentWidget()->objectName(), QStringLiteral("Frame2"));
    QCOMPARE(date->parentWidget()->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(hoursMinutes->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(hoursMinutes->font().pointSize(), 72);
    QCOMPARE(seconds->font().pointSize(), 36);
    QCOMPARE(date->font().pointSize(), 24);
    QVERIFY(seconds->geometry().left() >= hoursMinutes->geometry().right());
    // The timer is found by its object name and must already be running once the window is shown;
    // the midnight test below relies on it to refresh the labels.
    auto *timer = clock.findChild<QTimer *>(QStringLiteral("frmTimer"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 100);
}

void TestAccessoryWindows::clockDateKeepsTheDayOfOpening()
{
    // The lambda copies the shared pointer, not the time, so assigning to *now later changes what
    // the window reads at its next refresh.
    auto now = std::make_shared<QDateTime>(QDate(2026, 3, 9), QTime(23, 59, 58));
    frmShowTimer clock(
        m_owner.get(), [now] { return *now; }, QLocale(QStringLiteral("en_GB")));
    clock.show();
    auto *date = clock.findChild<QLabel *>(QStringLiteral("Label1"));
    auto *hoursMinutes = clock.findChild<QLabel *>(QStringLiteral("Label2"));
    auto *seconds = clock.findChild<QLabel *>(QStringLiteral("Label3"));
    QCOMPARE(hoursMinutes->text(), QStringLiteral("23:59"));
    // Past midnight the time runs on; the date stays.
    *now = QDateTime(QDate(2026, 3, 10), QTime(0, 0, 1));
    // Polls while running the event loop, which the window's timer needs in order to fire. At an
    // interval of 100 ms the two seconds leave room for many refreshes, and the wait ends as soon
    // as the text matches.
    QTRY_COMPARE_WITH_TIMEOUT(hoursMinutes->text(), QStringLiteral("00:00"), 2000);
    QCOMPARE(seconds->text(), QStringLiteral("[ 01 ]"));
    // Only the time follows the clock function. The date still names 9 March although the function
    // now returns 10 March.
    QCOMPARE(date->text(), QStringLiteral("Monday, 9 March 2026"));
}

void TestAccessoryWindows::clockCloses_data()
{
    // The part after the colon is either a key name that QKeySequence understands or the object
    // name of the widget to click.
    QTest::addColumn<QString>("how"); // "key:<key>" or "click:<control>"
    QTest::newRow("a letter") << QStringLiteral("key:A");
    QTest::newRow("space") << QStringLiteral("key:Space");
    QTest::newRow("return") << QStringLiteral("key:Return");
    QTest::newRow("escape") << QStringLiteral("key:Escape");
    QTest::newRow("F11") << QStringLiteral("key:F11");
    QTest::newRow("click on the window") << QStringLiteral("click:frmShowTimer");
    QTest::newRow("click on the date") << QStringLiteral("click:Label1");
    QTest::newRow("click on the time") << QStringLiteral("click:Label2");
    QTest::newRow("click on the seconds") << QStringLiteral("click:Label3");
}

void TestAccessoryWindows::clockCloses()
{
    QFETCH(QString, how);
    const QDateTime moment(QDate(2026, 3, 9), QTime(9, 5, 7));
    // No locale is passed because this test looks at no text, only at whether the window is open.
    frmShowTimer clock(m_owner.get(), [moment] { return moment; });
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    // A repeat of the key that opened the window leaves it open.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F11, Qt::ShiftModifier, QString(), true);
    QApplication::sendEvent(&clock, &repeat);
    QVERIFY(clock.isVisible());

    // Takes everything after the first colon, so "key:Space" gives "Space" and "click:Label1"
    // gives "Label1".
    const QString what = how.section(QLatin1Char(':'), 1);
    if (how.startsWith(QLatin1String("key:"))) {
        const QKeySequence key = QKeySequence::fromString(what);
        QTest::keyClick(&clock, key[0].key());
    } else {
        // findChild() searches only below the window and never returns the window itself, so the
        // window's own name is compared first.
        QWidget *target = what == clock.objectName() ? &clock : clock.findChild<QWidget *>(what);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
    }
    QVERIFY(!clock.isVisible());
}

void TestAccessoryWindows::clockIsCentredOnItsOwner()
{
    // Filled in by the callback, because the window is gone once ShowClock() returns. If the
    // callback never ran, the point would stay at 0,0, far from the owner's centre near 410,275,
    // and the comparison would fail.
    QPoint centre;
    OnNextModal<frmShowTimer>([&](frmShowTimer *clock) {
        centre = clock->frameGeometry().center();
        clock->close();
    });
    ShowClock(m_owner.get());
    // Up to four pixels are allowed in all, x and y added together. On failure the measured centre
    // is printed.
    QVERIFY2((centre - m_owner->frameGeometry().center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

// ---- the wallpaper --------------------------------------------------------

void TestAccessoryWindows::wallpaperShowsThePicture()
{
    const QString path = m_dir->filePath(QStringLiteral("small.jpg"));
    WritePicture(path, QSize(200, 100), "JPEG");
    App().settings.WallpaperPath = path;
    // The window is never shown in this test: loading, sizing and placing the picture are all
    // expected to be finished when the constructor returns.
    frmWallpaper wallpaper(m_owner.get());
    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(wallpaper.windowTitle(), QStringLiteral("File: ") + path);
    QVERIFY(
        !(wallpaper.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Over the main window's area.
    QCOMPARE(wallpaper.geometry(), m_owner->geometry());
    QLabel *picture = wallpaper.Picture();
    QCOMPARE(picture->objectName(), QStringLiteral("Image1"));
    // isVisible() would be false here, since the window itself has not been shown. isHidden()
    // tells whether the label was hidden explicitly, which is how the failure tests recognise a
    // missing picture.
    QVERIFY(!picture->isHidden());
    QCOMPARE(picture->pixmap().size(), QSize(200, 100));
    // At its own size with a thin border, centred on the screen less a caption's height.
    QCOMPARE(picture->size(), QSize(202, 102));
    const QSize screen = m_owner->screen()->geometry().size();
    // On a screen of 1920 x 1080 this gives x = (1920 - 202) / 2 = 859 and y = (1080 - 102 - 8) /
    // 2 = 485. The position is reckoned from the screen and not from the size of the owner window.
    QCOMPARE(picture->pos(), QPoint((screen.width() - 202) / 2, (screen.height() - 102 - 8) / 2));
}

void TestAccessoryWindows::wallpaperLargerThanTheWindow()
{
    const QString path = m_dir->filePath(QStringLiteral("large.png"));
    WritePicture(path, QSize(2400, 1800));
    App().settings.WallpaperPath = path;
    frmWallpaper wallpaper(m_owner.get());
    wallpaper.show();
    QVERIFY(m_messages->shown.isEmpty());
    QLabel *picture = wallpaper.Picture();
    // Neither shrunk nor cut: the window shows only a part of it.
    QCOMPARE(picture->size(), QSize(2402, 1802));
    QCOMPARE(picture->pixmap().size(), QSize(2400, 1800));
    // Centring a picture larger than the screen gives negative coordinates: at 1920 x 1080, x is
    // (1920 - 2402) / 2 = -241. The check therefore needs a screen smaller than the picture.
    QVERIFY(picture->x() < 0 && picture->y() < 0);
    QVERIFY(!wallpaper.rect().contains(picture->geometry()));
    QCOMPARE(wallpaper.size(), m_owner->size());
}

void TestAccessoryWindows::wallpaperProblems_data()
{
    // Besides "-", the bytes "dir" are a marker too: they make the test create a folder at the
    // path. An empty byte array is no marker and gives a file of length nought.
    QTest::addColumn<QString>("file");     // the path under the temporary folder; empty: no path
    QTest::addColumn<QByteArray>("bytes"); // written there unless "-": no file
    QTest::addColumn<QString>("message");  // with <path> for the path
    QTest::newRow("missing") << QStringLiteral("gone.jpg") << QByteArray("-")
                             << QStringLiteral(
                                    "Cannot locate the following program/file:\r\n\r\n<path>\r\n");
    // With no path to name, the message carries a fixed phrase in its place, so this row has no
    // <path> to replace.
    QTest::newRow("empty path") << QString() << QByteArray("-")
                                << QStringLiteral(
                                       "Cannot locate the following program/file:\r\n\r\n"
                                       "( Filename empty! )\r\n");
    QTest::newRow("not a picture")
        << QStringLiteral("notes.jpg") << QByteArray("just some words\r\n")
        << QStringLiteral("Error reading this file :\r\n\r\n<path>\r\n");
    QTest::newRow("an empty file") << QStringLiteral("empty.jpg") << QByteArray()
                                   << QStringLiteral("Error reading this file :\r\n\r\n<path>\r\n");
    QTest::newRow("a cut-off JPEG")
        << QStringLiteral("cut.jpg")
        << QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000")
        << QStringLiteral("Error reading this file :\r\n\r\n<path>\r\n");
    // The folder bears a picture's suffix. It exists, so the expected message is the one for an
    // unreadable file, not the one for a missing file.
    QTest::newRow("a folder") << QStringLiteral("folder.jpg") << QByteArray("dir")
                              << QStringLiteral("Error reading this file :\r\n\r\n<path>\r\n");
}

void TestAccessoryWindows::wallpaperProblems()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // An empty name must stay an empty path; joined to the temporary folder it would name the
    // folder itself and test something else.
    const QString path = file.isEmpty() ? QString() : m_dir->filePath(file);
    if (bytes == "dir") {
        QVERIFY(QDir().mkpath(path));
    } else if (bytes != "-") {
        // The file object goes out of scope with this block, which flushes and closes it before
        // the window tries to read the file.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    App().settings.WallpaperPath = path;
    frmWallpaper wallpaper(m_owner.get());
    // Comparing the whole list also proves that the problem is reported once only. The replacement
    // works on a copy because replace() changes the string it is called on.
    QCOMPARE(m_messages->TextsShown(),
             QStringList{QString(message).replace(QStringLiteral("<path>"), path)});
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Warning);
    // The window opens empty, with its caption; the setting is kept as it was.
    QVERIFY(wallpaper.Picture()->isHidden());
    QVERIFY(wallpaper.Picture()->pixmap().isNull());
    QCOMPARE(wallpaper.windowTitle(), QStringLiteral("File: ") + path);
    QCOMPARE(App().settings.WallpaperPath, path);
    wallpaper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wallpaper));
    // Even without a picture the window must still react to a key, or the user could not dismiss
    // it in the usual way.
    QTest::keyClick(&wallpaper, Qt::Key_Space);
    QVERIFY(!wallpaper.isVisible());
}

void TestAccessoryWindows::wallpaperTooLargeForTheReader()
{
    // 1024 x 1024 pixels take 4 MB once read: fine as such, too much under a 1 MB limit.
    const QString path = m_dir->filePath(QStringLiteral("big.png"));
    WritePicture(path, QSize(1024, 1024));
    App().settings.WallpaperPath = path;
    {
        // A control run under the normal limit: it shows that the file itself is readable, so the
        // later failure can only come from the lowered limit.
        frmWallpaper wallpaper(m_owner.get());
        QVERIFY(m_messages->shown.isEmpty());
        QVERIFY(!wallpaper.Picture()->isHidden());
    }
    // The limit, in megabytes, applies to the whole process. It is put back directly after the
    // constructor and before the comparisons, because a failing QCOMPARE returns at once and would
    // leave the low limit to later tests.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    frmWallpaper wallpaper(m_owner.get());
    QImageReader::setAllocationLimit(limit);
    // The control run added no message, so the list holds just the one from the second window.
    QCOMPARE(m_messages->TextsShown(),
             QStringList{QStringLiteral("Error reading this file :\r\n\r\n") + path +
                         QStringLiteral("\r\n")});
    QVERIFY(wallpaper.Picture()->isHidden());
}

void TestAccessoryWindows::wallpaperCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a letter") << QStringLiteral("key:Q");
    QTest::newRow("escape") << QStringLiteral("key:Escape");
    QTest::newRow("return") << QStringLiteral("key:Return");
    QTest::newRow("F7") << QStringLiteral("key:F7");
    QTest::newRow("click on the window") << QStringLiteral("click:window");
    QTest::newRow("click on the picture") << QStringLiteral("click:picture");
}

void TestAccessoryWindows::wallpaperCloses()
{
    QFETCH(QString, how);
    const QString path = m_dir->filePath(QStringLiteral("small.png"));
    WritePicture(path, QSize(120, 80));
    App().settings.WallpaperPath = path;
    frmWallpaper wallpaper(m_owner.get());
    wallpaper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wallpaper));
    // An auto-repeated F7 must leave the window open, whereas the row "F7" below sends an ordinary
    // press that closes it.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&wallpaper, &repeat);
    QVERIFY(wallpaper.isVisible());
    if (how == QLatin1String("click:window")) {
        QTest::mouseClick(&wallpaper, Qt::LeftButton, {}, QPoint(3, 3));
    } else if (how == QLatin1String("click:picture")) {
        // A rectangle contains its own centre only if it is not empty, so this makes sure there is
        // an area to click.
        QVERIFY(wallpaper.Picture()->geometry().contains(wallpaper.Picture()->geometry().center()));
        // The point is in the label's own coordinates, about the middle of the 120 x 80 picture.
        // It checks that a click on the label closes the window as well.
        QTest::mouseClick(wallpaper.Picture(), Qt::LeftButton, {}, QPoint(60, 40));
    } else {
        // mid(4) cuts off the prefix "key:", so "key:F7" is read as "F7".
        QTest::keyClick(&wallpaper, QKeySequence::fromString(how.mid(4))[0].key());
    }
    QVERIFY(!wallpaper.isVisible());
}

// ---- choosing the wallpaper ----------------------------------------------

void TestAccessoryWindows::chooseWallpaperAccepted()
{
    // Read before the choice is made, since a successful choice overwrites the setting and the
    // lister is expected to have been given the earlier path.
    const QString old = App().settings.WallpaperPath;
    const QString chosen = m_dir->filePath(QStringLiteral("lake.png"));
    WritePicture(chosen, QSize(64, 48));
    AnsweringLister lister;
    lister.answer = chosen;
    App().fileChoice.FileChoiceMode = 1; // left over from a save
    QString caption;
    QSize shown;
    // Title and picture size are copied out while the window exists. The key press then closes it,
    // which lets ChooseWallpaper() return.
    OnNextModal<frmWallpaper>([&](frmWallpaper *wallpaper) {
        caption = wallpaper->windowTitle();
        shown = wallpaper->Picture()->pixmap().size();
        QTest::keyClick(wallpaper, Qt::Key_Space);
    });
    ChooseWallpaper(m_owner.get());
    QCOMPARE(lister.asked.size(), 1);
    QCOMPARE(lister.asked.first(),
             (QStringList{QStringLiteral("0"), QStringLiteral("2"), old, QStringLiteral("1")}));
    QCOMPARE(App().settings.WallpaperPath, chosen);
    QCOMPARE(caption, QStringLiteral("File: ") + chosen);
    QCOMPARE(shown, QSize(64, 48));
    QVERIFY(m_messages->shown.isEmpty());
}

void TestAccessoryWindows::chooseWallpaperCancelled()
{
    const QString old = m_dir->filePath(QStringLiteral("old.jpg"));
    App().settings.WallpaperPath = old;
    const QString start = QDir::currentPath();
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("elsewhere"))));
    AnsweringLister lister;
    // Gives the lister a folder to move to, so that the later comparison of the current directory
    // has something to detect. No answer is set, which stands for a cancelled choice.
    lister.wanderTo = m_dir->filePath(QStringLiteral("elsewhere"));
    // Had a window opened, this closes it and says so.
    bool opened = false;
    // If a modal window did open, its own event loop would let this timer fire, and closing the
    // window keeps the test from hanging inside ChooseWallpaper().
    QTimer::singleShot(300, this, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    ChooseWallpaper(m_owner.get());
    QCOMPARE(lister.asked.size(), 1);
    QCOMPARE(lister.asked.first().at(2), old);
    QCOMPARE(App().settings.WallpaperPath, old);
    // The current directory belongs to the whole process, so a choice that was abandoned elsewhere
    // must not leave it changed.
    QCOMPARE(QDir::currentPath(), start);
    // Must outlast the 300 ms of the timer above: it lets the timer fire when no window has
    // opened, and "opened", which is captured by reference, is still alive at that moment.
    QTest::qWait(400);
    QVERIFY(!opened);
    QVERIFY(m_messages->shown.isEmpty());
}

// Creates a full QApplication, which widgets require. The moc output is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAccessoryWindows)
#include "tst_accessorywindows.moc"
