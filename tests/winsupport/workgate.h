#pragma once

#include <condition_variable>
#include <mutex>

/**
 * Holds a piece of long work on its worker thread until the test lets it go,
 * so that the test can look at the windows while the work runs.
 */
class WorkGate
{
public:
    /** Lets the work go on (from the GUI thread). */
    void Open()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    /** Waits until the gate is open (on the worker). */
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};
