/*
 * Runs long work through RunBusyWork() and checks that windows keep painting, user input is
 * dropped, the progress bar comes late, postponed actions wait, and a throwing work leaves no
 * trace. RunBusyWork() returns only when the work has ended, so each test that looks inside it
 * queues timers first; they fire during the call and store what is compared afterwards. A WorkGate
 * holds the work until one of these timers opens it. The window is built anew for each test and
 * data row, and the shared bar delay is put back after it.
 */
#include "busywork.h"
#include "progressdisplay.h"
#include "windowsystemclose.h"
#include "workgate.h"
#include "workprogress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

namespace {

/** A bar that remembers what it was asked to show, and when. */
class RecordingDisplay : public ProgressDisplay
{
public:
    // The display registers itself for its whole lifetime, and the destructor takes the pointer
    // back before the local object is gone.
    RecordingDisplay() { SetProgressHost(this); }
    ~RecordingDisplay() override { SetProgressHost(nullptr); }

    void ShowProgress(const QString &caption, int percent) override
    {
        // Only the first showing is timed; -1 means not shown yet, so hiding and showing again
        // keeps the first value.
        if (!shown && firstShownAfterMs < 0)
            firstShownAfterMs = clock.elapsed();
        shown = true;
        this->caption = caption;
        // Repeats in a row collapse: 0, 25, 25, 100 is kept as 0, 25, 100.
        if (percents.isEmpty() || percents.last() != percent)
            percents.append(percent);
    }
    void HideProgress() override { shown = false; }

    QElapsedTimer clock;
    bool shown = false;
    qint64 firstShownAfterMs = -1;
    QString caption;
    QList<int> percents;
};

/** A widget that counts how often it was painted. */
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

/** Runs @p step every few milliseconds until it returns true. */
void Poll(QObject *owner, std::function<bool()> step)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        if (step()) {
            // This runs inside the timer's own signal, so the timer must not be deleted directly;
            // stopping it first prevents another tick before the deferred deletion.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace

class TestBusyWork : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void inputIsDroppedAndTheBarComesLate_data();
    void inputIsDroppedAndTheBarComesLate();
    void actionsWaitUntilTheWorkIsDone();
    void aFailingWorkLeavesNothingBehind();

private:
    // Owns the three widgets below, so deleting it in cleanup() leaves their pointers dangling
    // until the next init().
    QWidget *m_window = nullptr;
    QPushButton *m_button = nullptr;
    QLineEdit *m_edit = nullptr;
    PaintCounter *m_canvas = nullptr;
    int m_clicks = 0;
};

void TestBusyWork::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_button = new QPushButton(QStringLiteral("Save"), m_window);
    m_edit = new QLineEdit(m_window);
    // It has no parent yet; addWidget() makes it a child of m_window.
    m_canvas = new PaintCounter;
    m_canvas->setMinimumSize(100, 60);
    layout->addWidget(m_button);
    layout->addWidget(m_edit);
    layout->addWidget(m_canvas);
    // The same test object serves all tests and rows, so the count would otherwise carry over.
    m_clicks = 0;
    connect(m_button, &QPushButton::clicked, this, [this] { ++m_clicks; });
    m_window->show();
    // The paint counts need a window that is really on screen, and CloseFromWindowSystem() needs
    // its native window handle.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    m_edit->setFocus();
}

void TestBusyWork::cleanup()
{
    delete m_window;
    SetBusyBarDelay(std::chrono::milliseconds(500));
}

void TestBusyWork::inputIsDroppedAndTheBarComesLate_data()
{
    QTest::addColumn<int>("delayMs");
    // The bar is looked at after about 100 ms: too early for a delay of 500, late enough for a
    // delay of 0.
    QTest::newRow("half a second") << 500;
    QTest::newRow("at once") << 0;
}

void TestBusyWork::inputIsDroppedAndTheBarComesLate()
{
    QFETCH(int, delayMs);
    SetBusyBarDelay(std::chrono::milliseconds(delayMs));
    RecordingDisplay display;
    WorkProgress progress;
    // With a total of 200, Add(50) makes 25 percent and the later Add(150) makes 100.
    progress.Start(200);
    WorkGate gate;

    // The starting values are the wrong answers, so the checks fail if the first timer never runs.
    Qt::CursorShape cursorAtStart = Qt::ArrowCursor;
    bool barBeforeTheDelay = false;
    int paintsBefore = -1;
    int paintsDuring = -1;
    bool closeAccepted = true;
    // First moment of the work: the pointer, and every kind of input.
    QTimer::singleShot(0, this, [&] {
        if (const QCursor *cursor = QGuiApplication::overrideCursor())
            cursorAtStart = cursor->shape();
        QTest::mouseClick(m_button, Qt::LeftButton);
        QTest::keyClicks(m_edit, QStringLiteral("abc"));
        // Space on a push button acts as a click, so m_clicks would reveal this key too.
        QTest::keyClick(m_button, Qt::Key_Space);
        closeAccepted = CloseFromWindowSystem(m_window);
        // update() only queues a paint. The count can rise above this value only if paint events
        // are handled while the work runs.
        paintsBefore = m_canvas->paints;
        m_canvas->update();
    });
    QTimer::singleShot(100, this, [&] {
        barBeforeTheDelay = display.shown;
        paintsDuring = m_canvas->paints;
        progress.Add(50);
    });
    // Once the bar shows a quarter, the rest of the work is done and it ends.
    Poll(this, [&] {
        // The steps follow what the display has received, not the time. With the 500 ms delay, 25
        // arrives only once the bar is up, so the gate stays shut until then.
        if (display.percents.contains(25))
            progress.Add(150);
        if (display.percents.contains(100)) {
            gate.Open();
            return true;
        }
        return false;
    });
    QTimer::singleShot(20000, this, [&] { gate.Open(); }); // never hang

    // Started before the call, so the measured time cannot be shorter than a delay that begins
    // inside it.
    display.clock.start();
    bool runningInside = false;
    RunBusyWork(QStringLiteral("Opening people.dtx"), progress, [&] {
        // Wait() blocks its thread, so the work must run off the GUI thread or the timers that
        // open the gate could not fire.
        runningInside = BusyWorkRunning();
        gate.Wait();
    });

    QVERIFY(runningInside);
    QVERIFY(!BusyWorkRunning());
    QCOMPARE(cursorAtStart, Qt::WaitCursor);
    // Nothing the user did reached a widget, and the window stayed open.
    QCOMPARE(m_clicks, 0);
    QCOMPARE(m_edit->text(), QString());
    QVERIFY(!closeAccepted);
    QVERIFY(m_window->isVisible());
    // The windows kept painting.
    QVERIFY(paintsBefore >= 0);
    QVERIFY2(paintsDuring > paintsBefore,
             qPrintable(QStringLiteral("%1 -> %2").arg(paintsBefore).arg(paintsDuring)));
    // The bar: only after the delay, with the caption and the percent.
    QCOMPARE(barBeforeTheDelay, delayMs == 0);
    QVERIFY(display.firstShownAfterMs >= delayMs);
    QCOMPARE(display.caption, QStringLiteral("Opening people.dtx"));
    QVERIFY(display.percents.contains(25));
    QCOMPARE(display.percents.last(), 100);
    // Afterwards the bar is gone and the pointer is back.
    QVERIFY(!display.shown);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // The input was dropped, not kept for later; new input works again.
    QTest::qWait(50);
    QCOMPARE(m_clicks, 0);
    QCOMPARE(m_edit->text(), QString());
    QTest::mouseClick(m_button, Qt::LeftButton);
    QCOMPARE(m_clicks, 1);
}

void TestBusyWork::actionsWaitUntilTheWorkIsDone()
{
    QStringList ran;
    // With no work running the action is carried out within the call itself; no event loop runs
    // before the comparison.
    RunWhenNotBusy(this, [&ran] { ran.append(QStringLiteral("idle")); });
    QCOMPARE(ran, QStringList{QStringLiteral("idle")});
    ran.clear();

    auto *gone = new QObject;
    bool ranDuringTheWork = false;
    WorkGate gate;
    // Queued so that it fires inside RunBusyWork() below, when the three actions have to be kept
    // back.
    QTimer::singleShot(0, this, [&] {
        RunWhenNotBusy(this, [&ran] { ran.append(QStringLiteral("first")); });
        RunWhenNotBusy(gone, [&ran] { ran.append(QStringLiteral("of a deleted object")); });
        RunWhenNotBusy(this, [&ran] { ran.append(QStringLiteral("second")); });
        // The context object dies while its action is still waiting, and that action must then be
        // dropped without disturbing the order of the other two.
        delete gone;
        // Let events run a while before the work ends: nothing kept may start.
        QTimer::singleShot(100, this, [&] {
            ranDuringTheWork = !ran.isEmpty();
            gate.Open();
        });
    });
    WorkProgress progress;
    RunBusyWork(QStringLiteral("Saving people.tbx"), progress, [&] { gate.Wait(); });
    QVERIFY(!ranDuringTheWork);
    // Not inside RunBusyWork's caller either: only from the event loop.
    QVERIFY(ran.isEmpty());
    // QTRY_COMPARE runs the event loop until the list matches or time runs out, which gives the
    // kept actions their chance to start.
    QTRY_COMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

void TestBusyWork::aFailingWorkLeavesNothingBehind()
{
    RecordingDisplay display;
    // Without a delay the bar may appear even for work this short, so the check that it is hidden
    // means something.
    SetBusyBarDelay(std::chrono::milliseconds(0));
    WorkProgress progress;
    bool thrown = false;
    try {
        // The exception starts inside the work and must come out of this call in the test's thread
        // with its type intact.
        RunBusyWork(QStringLiteral("Deleting 10 rows"), progress,
                    [] { throw std::runtime_error("no memory"); });
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QVERIFY(thrown);
    QVERIFY(!BusyWorkRunning());
    QVERIFY(!display.shown);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // A click that counts shows that input is no longer being dropped after the failure.
    QTest::mouseClick(m_button, Qt::LeftButton);
    QCOMPARE(m_clicks, 1);
}

QTEST_MAIN(TestBusyWork)
#include "tst_busywork.moc"
