#pragma once

#include <QtGlobal>

#include <atomic>

/**
 * How far a long piece of work has come: the work reports from whatever
 * thread it runs on, a window reads it from its own. Amounts are in any unit
 * the work likes (bytes, rows), as long as the total is in the same one.
 */
class WorkProgress
{
public:
    /** Sets what the work amounts to in all (and starts it at none done). */
    void Start(qint64 total)
    {
        m_done.store(0, std::memory_order_relaxed);
        m_total.store(total, std::memory_order_relaxed);
    }
    /** Adds @p amount to what is done; safe from any thread. */
    void Add(qint64 amount) { m_done.fetch_add(amount, std::memory_order_relaxed); }
    /** Done so far. */
    qint64 Done() const { return m_done.load(std::memory_order_relaxed); }
    /** The whole, as Start set it. */
    qint64 Total() const { return m_total.load(std::memory_order_relaxed); }
    /** Done as a whole percent, 0 .. 100. */
    int Percent() const
    {
        const qint64 total = Total();
        if (total <= 0)
            return 0;
        const qint64 done = Done();
        return done >= total ? 100 : int(done * 100 / total);
    }

private:
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
};

/** Reports to @p progress when there is one. */
inline void ReportProgress(WorkProgress *progress, qint64 amount)
{
    if (progress)
        progress->Add(amount);
}
