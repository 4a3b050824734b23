#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QObject;
class WorkProgress;

/**
 * Runs @p work (reading, saving, deleting many rows) on a worker thread and
 * returns when it is done. Meanwhile the pointer is busy, the application
 * takes no input (see InputBlocker), and the windows go on painting; once the
 * work has run for the bar delay, the installed ProgressDisplay shows
 * @p caption and the percent of @p progress until the work ends.
 *
 * @p work must touch nothing that the windows read or change meanwhile. An
 * exception thrown by @p work is thrown again here. Without a GUI application
 * (or away from its thread) the work simply runs on the caller's thread.
 */
void RunBusyWork(const QString &caption, const WorkProgress &progress,
                 const std::function<void()> &work);

/** True while RunBusyWork runs (anywhere up the GUI thread's stack). */
bool BusyWorkRunning();

/**
 * Runs @p action now when no long work runs; otherwise once it is done, from
 * the event loop, so a command that arrives meanwhile never starts inside it.
 * Dropped when @p context is gone by then.
 */
void RunWhenNotBusy(QObject *context, std::function<void()> action);

/** How long work runs before its bar shows (half a second unless changed). */
std::chrono::milliseconds BusyBarDelay();

/** Sets the bar delay; 0 shows the bar as soon as the work starts. */
void SetBusyBarDelay(std::chrono::milliseconds delay);
