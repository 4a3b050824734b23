// The file lister on a big folder: the time to read and sort a folder of many empty
// files (median of several runs, for each sort column), and how long a running listing
// takes to honour Stop. The folder is made once and reused by later runs.
//
//   build/bin/lattica-lister-bench [--files N] [--repeat R] [--dir FOLDER]

#include "folderreader.h"
#include "listingjob.h"
#include "listingsort.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

/** Makes @p count empty files in @p folder unless it holds exactly that many already. */
bool MakeFolder(const QString &folder, int count)
{
    if (QDir(folder).exists() && ReadFolderFiles(folder, QString()).totalFiles == count) {
        std::printf("reusing %s\n", qPrintable(folder));
        return true;
    }
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        return false;
    QElapsedTimer clock;
    clock.start();
    const QByteArray base = QFile::encodeName(folder) + '/';
    for (int i = 0; i < count; ++i) {
        // Names of different lengths and cases, as a real folder has them.
        const QByteArray name = base +
                                (i % 3 == 0   ? "Report "
                                 : i % 3 == 1 ? "data_"
                                              : "IMG") +
                                QByteArray::number((i * 7919) % count) + (i % 2 ? ".txt" : ".TBX");
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    std::printf("made %d files in %s in %lld ms\n", count, qPrintable(folder), clock.elapsed());
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct ListingTimes
{
    double read = 0;
    double sort = 0;
};

ListingTimes TimeListing(const QString &folder, ListingColumn column, int repeat,
                         qsizetype expected)
{
    std::vector<double> reads;
    std::vector<double> sorts;
    for (int run = 0; run < repeat; ++run) {
        QElapsedTimer clock;
        clock.start();
        FolderListing listing = ReadFolderFiles(folder, QStringLiteral("*.*"));
        const double read = double(clock.nsecsElapsed()) / 1e6;
        SortListing(listing.entries, column, run % 2 == 1);
        const double total = double(clock.nsecsElapsed()) / 1e6;
        if (listing.entries.size() != expected) {
            std::printf("listed %lld files, expected %lld\n", qlonglong(listing.entries.size()),
                        qlonglong(expected));
            std::exit(1);
        }
        reads.push_back(read);
        sorts.push_back(total);
    }
    return ListingTimes{Median(reads), Median(sorts)};
}

/**
 * Starts a listing, asks it to stop @p stopAfterMs after the start (or, with
 * @p afterTotal, after the first progress report, when the files are being examined),
 * and times from Stop until Finished.
 */
void TimeStop(const QString &folder, int stopAfterMs, bool afterTotal)
{
    ListingJob job;
    QElapsedTimer sinceStart;
    QElapsedTimer sinceStop;
    qint64 lastProgress = -1;
    qint64 longestGap = 0;
    int reports = 0;
    const auto stopLater = [&] {
        QTimer::singleShot(stopAfterMs, &job, [&] {
            sinceStop.start();
            job.Stop();
        });
    };
    QObject::connect(&job, &ListingJob::Progress, [&](qsizetype, qsizetype) {
        const qint64 now = sinceStart.elapsed();
        if (lastProgress >= 0)
            longestGap = std::max(longestGap, now - lastProgress);
        lastProgress = now;
        if (reports++ == 0 && afterTotal)
            stopLater();
    });
    QObject::connect(&job, &ListingJob::Finished, [&](const FolderListing &listing) {
        const double stopMs = sinceStop.isValid() ? double(sinceStop.nsecsElapsed()) / 1e6 : -1;
        std::printf("stop %d ms after %s: %s, %lld of %lld files read; Finished %.1f ms after Stop"
                    " (bar 100 ms); %d progress reports, longest gap %lld ms\n",
                    stopAfterMs, afterTotal ? "the total was known" : "the start",
                    listing.stopped ? "stopped" : "not stopped (already done)",
                    qlonglong(listing.entries.size()), qlonglong(listing.totalFiles), stopMs,
                    reports, longestGap);
        QCoreApplication::quit();
    });
    if (!afterTotal)
        stopLater();
    sinceStart.start();
    job.Start(folder, QStringLiteral("*.*"));
    QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int files = 100000;
    int repeat = 5;
    QString folder;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--files"))
            files = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--repeat"))
            repeat = std::max(1, arguments.at(i + 1).toInt());
        else if (arguments.at(i) == QLatin1String("--dir"))
            folder = arguments.at(i + 1);
    }
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/lattica-lister-bench-%1").arg(files);
    if (files <= 0 || !MakeFolder(folder, files)) {
        std::printf("cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }

    double slowest = 0;
    const struct
    {
        ListingColumn column;
        const char *name;
    } columns[] = {{ListingColumn::Name, "name"},
                   {ListingColumn::Size, "size"},
                   {ListingColumn::Date, "date"}};
    for (const auto &column : columns) {
        const ListingTimes times = TimeListing(folder, column.column, repeat, files);
        std::printf("%d files, sorted by %s: read %.0f ms, read and sorted %.0f ms (median of %d; "
                    "bar 3000 ms)\n",
                    files, column.name, times.read, times.sort, repeat);
        slowest = std::max(slowest, times.sort);
    }

    // Stop while the listing runs: while the names are read, and while the files are examined.
    TimeStop(folder, 300, false);
    TimeStop(folder, 300, true);
    TimeStop(folder, 0, false);
    return slowest <= 3000 ? 0 : 2;
}
