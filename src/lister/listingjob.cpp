#include "listingjob.h"

#include <QThread>

namespace {

/** The listing types cross threads in queued signals. */
void RegisterListingTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<ListedEntry>();
        qRegisterMetaType<FolderListing>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

ListingJob::ListingJob(QObject *parent) : QObject(parent)
{
    RegisterListingTypes();
}

ListingJob::~ListingJob()
{
    if (m_thread) {
        Stop();
        m_thread->wait();
        delete m_thread;
    }
}

bool ListingJob::Start(const QString &folder, const QString &patternText)
{
    if (m_running)
        return false;
    if (m_thread) {
        // The thread of the last listing has ended by now (Finished was delivered after
        // its work); collect it before starting the next.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_running = true;
    // Each listing has a stop flag of its own, so that a late Stop cannot reach the next.
    m_stop = std::make_shared<std::atomic_bool>(false);
    auto stop = m_stop;
    m_thread = QThread::create([this, stop, folder, patternText] {
        const auto progress = [this](qsizetype done, qsizetype total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { emit Progress(done, total); }, Qt::QueuedConnection);
        };
        FolderListing listing = ReadFolderFiles(folder, patternText, stop.get(), progress);
        QMetaObject::invokeMethod(
            this, [this, listing = std::move(listing)] { Deliver(listing); }, Qt::QueuedConnection);
    });
    m_thread->start();
    return true;
}

void ListingJob::Stop()
{
    if (m_stop)
        m_stop->store(true);
}

bool ListingJob::IsRunning() const
{
    return m_running;
}

void ListingJob::Deliver(const FolderListing &listing)
{
    m_running = false;
    emit Finished(listing);
}
