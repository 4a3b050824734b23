#include "thumbnailmaker.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QMutexLocker>
#include <QPixmap>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

/** The memory kept for thumbnails, in KiB: thousands of pictures of a large folder. */
constexpr int kCacheKiB = 256 * 1024;
/** The longest the window's thread spends taking finished thumbnails at one time. */
constexpr int kDeliveryMs = 8;

/** Reads @p path as a picture no larger than @p box; a null image when it is none. */
QImage ReadThumbnail(const QString &path, int box)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const QSize bounds(box, box);
    // Formats that can decode at a smaller size (JPEG) do so, which is most of the gain.
    if (full.isValid() && (full.width() > box || full.height() > box))
        reader.setScaledSize(full.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    if (image.width() > box || image.height() > box)
        image = image.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

ThumbnailMaker::ThumbnailMaker(QObject *parent) : QObject(parent)
{
    m_cache.setMaxCost(kCacheKiB);
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

ThumbnailMaker::~ThumbnailMaker()
{
    m_stopping = true;
    {
        QMutexLocker lock(&m_mutex);
        m_queue.clear();
    }
    m_pool.waitForDone();
}

void ThumbnailMaker::SetBoxSize(int pixels)
{
    if (pixels == m_box)
        return;
    CancelPending();
    m_box = pixels;
    m_cache.clear();
    m_failed.clear();
}

QIcon ThumbnailMaker::Find(const QString &key)
{
    Entry *entry = m_cache.object(key);
    if (!entry)
        return QIcon();
    // A pixmap is made on the window's thread only, and only for what is drawn.
    if (entry->icon.isNull()) {
        entry->icon = QIcon(QPixmap::fromImage(std::move(entry->image)));
        entry->image = QImage();
    }
    return entry->icon;
}

void ThumbnailMaker::Request(const QString &key, const QString &path, bool urgent)
{
    if (m_failed.contains(key) || m_cache.contains(key))
        return;
    if (m_asked.contains(key)) {
        // Asked for already: an urgent request moves it ahead once.
        if (!urgent || m_urgent.contains(key))
            return;
    }
    m_asked.insert(key);
    if (urgent)
        m_urgent.insert(key);
    {
        QMutexLocker lock(&m_mutex);
        const Job job{key, path, m_box, m_generation.load()};
        if (urgent)
            m_queue.push_front(job);
        else
            m_queue.push_back(job);
        if (m_running >= m_pool.maxThreadCount())
            return;
        ++m_running;
    }
    // The future is not needed: each worker hands its thumbnails over itself.
    (void)QtConcurrent::run(&m_pool, [this] { RunJobs(); });
}

void ThumbnailMaker::CancelPending()
{
    ++m_generation;
    m_asked.clear();
    m_urgent.clear();
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
}

bool ThumbnailMaker::TakeJob(Job &job)
{
    QMutexLocker lock(&m_mutex);
    while (!m_queue.empty() && !m_stopping) {
        job = std::move(m_queue.front());
        m_queue.pop_front();
        // A request moved ahead leaves its first place behind: made once only.
        if (m_taken.contains(job.key))
            continue;
        m_taken.insert(job.key);
        return true;
    }
    --m_running;
    return false;
}

void ThumbnailMaker::RunJobs()
{
    Job job;
    while (TakeJob(job)) {
        QImage image = ReadThumbnail(job.path, job.box);
        if (m_stopping)
            continue;
        QMutexLocker lock(&m_mutex);
        m_results.push_back({std::move(job), std::move(image)});
        if (!m_deliveryPosted) {
            m_deliveryPosted = true;
            QMetaObject::invokeMethod(this, &ThumbnailMaker::DeliverSome, Qt::QueuedConnection);
        }
    }
}

void ThumbnailMaker::DeliverSome()
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        Result result;
        {
            QMutexLocker lock(&m_mutex);
            if (m_results.empty()) {
                m_deliveryPosted = false;
                return;
            }
            if (clock.elapsed() >= kDeliveryMs) {
                // The rest after the window's other events: it stays responsive.
                QMetaObject::invokeMethod(this, &ThumbnailMaker::DeliverSome,
                                          Qt::QueuedConnection);
                return;
            }
            result = std::move(m_results.front());
            m_results.pop_front();
            m_taken.remove(result.job.key);
        }
        Deliver(result);
    }
}

void ThumbnailMaker::Deliver(Result &result)
{
    const Job &job = result.job;
    // A thumbnail of another size than the one now wanted is of no use.
    if (job.box != m_box)
        return;
    // An answer to a request dropped meanwhile is kept all the same: it is right
    // for its file, and the folder may be shown again.
    const bool current = job.generation == m_generation.load();
    if (current) {
        m_asked.remove(job.key);
        m_urgent.remove(job.key);
    }
    if (result.image.isNull()) {
        m_failed.insert(job.key);
    } else {
        const int kib = static_cast<int>(std::max<qint64>(1, result.image.sizeInBytes() / 1024));
        m_cache.insert(job.key, new Entry{std::move(result.image), QIcon()}, kib);
        ++m_made;
        emit made(job.path);
    }
    if (current && m_asked.isEmpty())
        emit idle();
}

bool ThumbnailMaker::IsPictureName(const QString &fileName)
{
    static const QSet<QString> suffixes = [] {
        QSet<QString> set;
        const QList<QByteArray> formats = QImageReader::supportedImageFormats();
        for (const QByteArray &format : formats)
            set.insert(QString::fromLatin1(format).toLower());
        return set;
    }();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && suffixes.contains(fileName.mid(dot + 1).toLower());
}
