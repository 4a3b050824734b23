#pragma once

#include "folderreader.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

/** Runs ReadFolderFiles on a worker thread; one listing at a time. */
class ListingJob : public QObject
{
    Q_OBJECT

public:
    explicit ListingJob(QObject *parent = nullptr);
    /** Stops a running listing and waits for its thread. */
    ~ListingJob() override;

    /** Starts listing @p folder; refused (returns false) while a listing runs. */
    bool Start(const QString &folder, const QString &patternText);
    /** Asks the running listing to stop; Finished follows. */
    void Stop();
    /** True from Start until Finished has been emitted. */
    bool IsRunning() const;

signals:
    /** How far the listing is; queued to the owner's thread. */
    void Progress(qsizetype done, qsizetype total);
    /** The listing, unsorted (the window sorts it with SortListing). */
    void Finished(const FolderListing &listing);

private:
    void Deliver(const FolderListing &listing);

    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic_bool> m_stop;
    bool m_running = false;
};
