#pragma once

#include <QCache>
#include <QIcon>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <atomic>
#include <deque>

/**
 * Makes thumbnails of pictures in the background and keeps them. A thumbnail is
 * asked for by its key (see ThumbnailKey) and the file's path; the window goes on
 * at once, and made() tells when it is ready. Urgent requests (items on the
 * screen) go before the others. Finished thumbnails reach the window's thread in
 * small groups, so that thousands arriving at once never hold it up. The
 * thumbnails kept are limited in memory; a file that is no picture is
 * remembered, so it is not read again.
 */
class ThumbnailMaker : public QObject
{
    Q_OBJECT
public:
    /** A maker of thumbnails at most 96 pixels large (see SetBoxSize). */
    explicit ThumbnailMaker(QObject *parent = nullptr);
    ~ThumbnailMaker() override;

    /** The largest thumbnail; a change forgets the thumbnails made so far. */
    void SetBoxSize(int pixels);
    int BoxSize() const { return m_box; }

    /** The thumbnail kept under @p key, or a null icon. */
    QIcon Find(const QString &key);

    /** True when @p key was tried and gave no picture. */
    bool Failed(const QString &key) const { return m_failed.contains(key); }

    /**
     * Asks for the thumbnail of @p path under @p key, unless it is kept, failed or
     * already asked for. @p urgent puts it before the others and asks again for one
     * made before but no longer kept.
     */
    void Request(const QString &key, const QString &path, bool urgent);

    /** Drops the requests not yet started (the folder shown changed). */
    void CancelPending();

    /** Thumbnails made since the start (for measuring). */
    qint64 MadeCount() const { return m_made; }
    /** Requests not yet answered. */
    qsizetype PendingCount() const { return m_asked.size(); }

    /** True when @p fileName ends in a suffix of a picture format this system reads. */
    static bool IsPictureName(const QString &fileName);

signals:
    /** The thumbnail of @p path was made and can be found now. */
    void made(const QString &path);
    /** Every request was answered. */
    void idle();

private:
    struct Job
    {
        QString key;
        QString path;
        int box = 0;
        quint64 generation = 0;
    };
    struct Result
    {
        Job job;
        QImage image;
    };
    /** A thumbnail kept: the picture, turned into an icon the first time it is drawn. */
    struct Entry
    {
        QImage image;
        QIcon icon;
    };

    void RunJobs();
    bool TakeJob(Job &job);
    void DeliverSome();
    void Deliver(Result &result);

    int m_box = 96;
    QThreadPool m_pool;
    QMutex m_mutex;               // guards the five below
    std::deque<Job> m_queue;
    QSet<QString> m_taken;        // keys a worker took and has not answered
    int m_running = 0;            // workers taking jobs
    std::deque<Result> m_results; // made, not yet handed to the window's thread
    bool m_deliveryPosted = false;
    std::atomic<quint64> m_generation{0};
    std::atomic<bool> m_stopping{false};
    QCache<QString, Entry> m_cache;
    QSet<QString> m_failed;
    QSet<QString> m_asked;  // keys asked for and not yet answered
    QSet<QString> m_urgent; // of those, the ones asked for urgently
    qint64 m_made = 0;
};
