// Glyphscout on a folder of many pictures: the time until the list first shows
// the folder's items, until the file model has listed them all, and until every
// thumbnail is made in the background; meanwhile the longest time the window's
// thread did not get to its events (what a person feels as a freeze).
//
//   QT_QPA_PLATFORM=offscreen build/bin/glyphscout-bench [--files N] [--pixels P] [--dir FOLDER]
//                                                        [--view thumbnails|details]
// GLYPHSCOUT_BENCH_GAPS=1 prints each pause of the window's thread longer than 50 ms.

#include "folderlistmodel.h"
#include "frmmain.h"
#include "recordingmessenger.h"
#include "scoutsettings.h"
#include "thumbnailmaker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

/** A few different small pictures as PNG bytes, to be written many times. */
QList<QByteArray> Pictures(int pixels)
{
    QList<QByteArray> pictures;
    for (int i = 0; i < 16; ++i) {
        QImage image(pixels, pixels, QImage::Format_ARGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, pixels, pixels);
        gradient.setColorAt(0, QColor::fromHsv(i * 22, 200, 230));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(image.rect(), gradient);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pictures.append(bytes);
    }
    return pictures;
}

/** Notes the first paint of a list view that shows items of the folder. */
class PaintWatch : public QObject
{
public:
    PaintWatch(frmMain &window, const QElapsedTimer &clock) : m_window(window), m_clock(clock) {}
    qint64 firstPaintMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && firstPaintMs < 0 &&
            m_window.ListModel().EntryCount() > 0 &&
            watched == m_window.CurrentListView()->viewport())
            firstPaintMs = m_clock.elapsed();
        return false;
    }

private:
    frmMain &m_window;
    const QElapsedTimer &m_clock;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int files = 10000;
    int pixels = 64;
    int view = 2; // thumbnails
    QString parent = QDir::tempPath();
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--files"))
            files = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--pixels"))
            pixels = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--dir"))
            parent = args[i + 1];
        else if (args[i] == QLatin1String("--view"))
            view = args[i + 1] == QLatin1String("details") ? 1 : 2;
    }

    QTemporaryDir dir(QDir(parent).filePath(QStringLiteral("glyphscout-bench-XXXXXX")));
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    const QList<QByteArray> pictures = Pictures(pixels);
    for (int i = 0; i < files; ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("picture_%1.png").arg(i, 5, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
        file.write(pictures.at(i % pictures.size()));
    }
    std::printf("folder: %d PNG pictures of %d x %d pixels\n", files, pixels, pixels);

    RecordingMessenger quiet; // no message boxes in a measurement
    ScoutPlaces places;
    places.settingsPath = dir.filePath(QStringLiteral("Glyphscout.ini"));
    places.commandLine = folder;
    places.currentFolder = dir.path();
    ScoutSettings settings;
    settings.View = static_cast<qint16>(view);
    WriteScoutSettings(places.settingsPath, settings);

    QElapsedTimer clock;
    clock.start();
    frmMain window(places);
    PaintWatch watch(window, clock);
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
        view->viewport()->installEventFilter(&watch);

    // The window's thread should come to its events every 10 ms; the longest gap
    // is the longest the window would have stood still.
    std::vector<qint64> gaps;
    qint64 lastTick = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        gaps.push_back(now - lastTick);
        if (qEnvironmentVariableIsSet("GLYPHSCOUT_BENCH_GAPS") && now - lastTick > 50)
            std::printf("  gap %lld ms at %lld ms: %d listed, %lld thumbnails\n",
                        static_cast<long long>(now - lastTick), static_cast<long long>(now),
                        window.ListModel().EntryCount(),
                        static_cast<long long>(window.ListModel().Thumbnails().MadeCount()));
        lastTick = now;
    });

    window.show();
    qint64 listedMs = -1;
    qint64 thumbnailsMs = -1;
    const qint64 startMs = clock.elapsed();
    lastTick = startMs;
    tick.start();
    FolderListModel &list = window.ListModel();
    qint64 lastReport = 0;
    while ((view == 2 ? thumbnailsMs < 0 : listedMs < 0) && clock.elapsed() < 10 * 60 * 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (listedMs < 0 && list.EntryCount() == files)
            listedMs = clock.elapsed();
        if (list.Thumbnails().MadeCount() >= files)
            thumbnailsMs = clock.elapsed();
        if (qEnvironmentVariableIsSet("GLYPHSCOUT_BENCH_GAPS") && clock.elapsed() / 1000 != lastReport) {
            lastReport = clock.elapsed() / 1000;
            std::printf("  at %lld s: %d listed, %lld thumbnails made, %lld asked for\n",
                        static_cast<long long>(lastReport), list.EntryCount(),
                        static_cast<long long>(list.Thumbnails().MadeCount()),
                        static_cast<long long>(list.Thumbnails().PendingCount()));
        }
    }
    tick.stop();
    // The first ticks belong to the start (the window being built and shown once).
    std::sort(gaps.begin(), gaps.end());
    const qint64 worst = gaps.empty() ? 0 : gaps.back();
    const qint64 p99 = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];

    std::printf("window made and shown:              %6lld ms\n", static_cast<long long>(startMs));
    std::printf("first paint of the list with items: %6lld ms\n",
                static_cast<long long>(watch.firstPaintMs));
    std::printf("all %d items listed:             %6lld ms\n", files,
                static_cast<long long>(listedMs));
    if (view == 2)
        std::printf("all %d thumbnails made:          %6lld ms\n", files,
                    static_cast<long long>(thumbnailsMs));
    std::printf("window's thread between events:     longest %lld ms, 99%% within %lld ms\n",
                static_cast<long long>(worst), static_cast<long long>(p99));
    window.hide();
    return (view == 2 ? thumbnailsMs : listedMs) < 0 ? 1 : 0;
}
