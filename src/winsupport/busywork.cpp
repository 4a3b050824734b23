#include "busywork.h"

#include "inputblocker.h"
#include "progressdisplay.h"
#include "workprogress.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

/** How often a showing bar takes the work's percent. */
constexpr int kBarTickMs = 100;

struct Deferred
{
    QPointer<QObject> context;
    std::function<void()> action;
};

std::chrono::milliseconds g_barDelay{500};
int g_depth = 0;
std::vector<Deferred> g_deferred;

/** Hands the actions kept while work ran to the event loop, in the order they came. */
void ReleaseDeferred()
{
    std::vector<Deferred> due;
    due.swap(g_deferred);
    for (Deferred &d : due) {
        if (d.context)
            QMetaObject::invokeMethod(d.context.data(), std::move(d.action), Qt::QueuedConnection);
    }
}

void ShowBar(const QString &caption, const WorkProgress &progress, bool &shown)
{
    if (ProgressDisplay *display = ProgressHost()) {
        display->ShowProgress(caption, progress.Percent());
        shown = true;
    }
}

} // namespace

void RunBusyWork(const QString &caption, const WorkProgress &progress,
                 const std::function<void()> &work)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !dispatcher ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        work();
        return;
    }

    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++g_depth;
    // Input is dropped from here on, so nothing a person does can start a
    // command that reads or changes what the work is busy with.
    const InputBlocker blocker;

    bool barShown = false;
    QTimer barDelay;
    barDelay.setSingleShot(true);
    // A coarse timer may fire a little early; the bar never comes before its time.
    barDelay.setTimerType(Qt::PreciseTimer);
    QTimer barTick;
    barTick.setInterval(kBarTickMs);
    QObject::connect(&barTick, &QTimer::timeout, &barTick,
                     [&] { ShowBar(caption, progress, barShown); });
    QObject::connect(&barDelay, &QTimer::timeout, &barDelay, [&] {
        ShowBar(caption, progress, barShown);
        barTick.start();
    });
    if (g_barDelay.count() <= 0) {
        ShowBar(caption, progress, barShown);
        barTick.start();
    } else {
        barDelay.start(g_barDelay);
    }

    std::atomic<bool> done{false};
    std::exception_ptr failure;
    auto runWork = [&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true, std::memory_order_release);
    };
    std::thread worker;
    try {
        worker = std::thread([&] {
            runWork();
            // Wakes the loop below even when no other event comes.
            dispatcher->wakeUp();
        });
    } catch (const std::system_error &) {
        // No thread to be had: the work still gets done, only the windows wait for it.
        runWork();
    }
    // Only painting, timers and posted events run here (input is dropped),
    // at least one round even for the shortest work. The loop does not end
    // with the application's own loop: the work's references must stay valid
    // until the worker has finished with them.
    if (worker.joinable()) {
        do {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } while (!done.load(std::memory_order_acquire));
        worker.join();
    }

    barDelay.stop();
    barTick.stop();
    if (barShown) {
        if (ProgressDisplay *display = ProgressHost())
            display->HideProgress();
    }
    QGuiApplication::restoreOverrideCursor();
    if (--g_depth == 0)
        ReleaseDeferred();
    if (failure)
        std::rethrow_exception(failure);
}

bool BusyWorkRunning()
{
    return g_depth > 0;
}

void RunWhenNotBusy(QObject *context, std::function<void()> action)
{
    if (!context)
        return;
    if (g_depth == 0) {
        action();
        return;
    }
    g_deferred.push_back({context, std::move(action)});
}

std::chrono::milliseconds BusyBarDelay()
{
    return g_barDelay;
}

void SetBusyBarDelay(std::chrono::milliseconds delay)
{
    g_barDelay = delay;
}
