// Reading a large CSV file: a million rows of ten columns (about 111 MB,
// some quoted fields with commas and line breaks), read as the table windows
// read it, against Python's csv module on the same file. Each of our reads
// runs in a process of its own (this program started with --read-once) so
// that its peak memory (VmHWM) belongs to that read alone; both reads run
// --repeat times and the medians count.
//
//   lattica-csv-bench [--rows N] [--repeat N] [--file PATH] [--no-python]

#include "csvread.h"
#include "tableread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kColumns = 10;

qint64 PeakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

/** Writes @p rows rows of ten columns (and a header) to @p path; false when it cannot. */
bool Generate(const QString &path, qint64 rows)
{
    QFile f(path + QStringLiteral(".part"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    static const char *const kCities[] = {"Lisbon", "Oslo", "Dublin", "Tallinn", "Riga", "Graz", "Turku"};
    QByteArray chunk;
    chunk.reserve(1 << 22);
    chunk += "id,name,city,amount,date,flag,code,count,note,ratio\r\n";
    quint32 seed = 12345;
    auto next = [&]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (qint64 r = 0; r < rows; ++r) {
        const quint32 x = next();
        chunk += QByteArray::number(r + 1);
        chunk += ",Person number ";
        chunk += QByteArray::number(x % 100000);
        // Every seventh city has a comma, so it is quoted.
        if (r % 7 == 0) {
            chunk += ",\"";
            chunk += kCities[x % 7];
            chunk += ", North\"";
        } else {
            chunk += ',';
            chunk += kCities[x % 7];
        }
        chunk += ',';
        chunk += QByteArray::number(x % 100000) + '.' + QByteArray::number(10 + x % 90);
        chunk += ",2024-";
        chunk += QByteArray::number(10 + x % 3) + '-' + QByteArray::number(10 + x % 19);
        chunk += x % 2 ? ",true" : ",false";
        chunk += ",C";
        chunk += QByteArray::number(1000000 + x % 9000000);
        chunk += ',';
        chunk += QByteArray::number(x % 1000);
        // Every fiftieth note holds a line break, so it is quoted too.
        if (r % 50 == 0)
            chunk += ",\"first line\r\nsecond \"\"line\"\"\"";
        else
            chunk += ",a plain note of moderate length";
        chunk += ",0.";
        chunk += QByteArray::number(100 + x % 900);
        chunk += "\r\n";
        if (chunk.size() > (1 << 22) - 256) {
            if (f.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    if (f.write(chunk) != chunk.size())
        return false;
    f.close();
    QFile::remove(path);
    return QFile::rename(path + QStringLiteral(".part"), path);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/** The child: reads @p path once and prints "milliseconds peakKb rows columns". */
int ReadOnce(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const TableReadResult read = ReadTableFromFile(path, TableFileForm::Csv);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!read.ok()) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(read.reason));
        return 1;
    }
    std::printf("%.3f %lld %lld %d\n", ms, PeakMemoryKb(), read.TableRowCount, read.TableColCount);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--read-once"))
        return ReadOnce(args.at(2));

    qint64 rows = 1000000;
    int repeat = 5;
    bool python = true;
    QString path;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rows") && i + 1 < args.size())
            rows = args.at(++i).toLongLong();
        else if (args.at(i) == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--file") && i + 1 < args.size())
            path = args.at(++i);
        else if (args.at(i) == QLatin1String("--no-python"))
            python = false;
        else {
            std::fprintf(stderr, "usage: lattica-csv-bench [--rows N] [--repeat N] [--file PATH] [--no-python]\n");
            return 2;
        }
    }
    if (path.isEmpty())
        path = QStringLiteral("/tmp/lattica-csvbench-%1x%2.csv").arg(rows).arg(kColumns);
    if (!QFileInfo::exists(path)) {
        std::printf("writing %s ...\n", qPrintable(path));
        std::fflush(stdout);
        if (!Generate(path, rows)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const qint64 bytes = QFileInfo(path).size();
    std::printf("file: %s, %lld rows x %d columns, %.1f MB\n", qPrintable(path), rows, kColumns, bytes / 1e6);

    std::vector<double> ours;
    qint64 peakKb = 0;
    for (int k = 0; k < repeat; ++k) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-once"), path});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::fprintf(stderr, "our read failed: %s\n", child.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        ours.push_back(figures.value(0).toDouble());
        peakKb = std::max(peakKb, figures.value(1).toLongLong());
        if (k == 0)
            std::printf("our table: %s rows, %s columns\n", figures.value(2).constData(), figures.value(3).constData());
    }
    const double ourMs = Median(ours);
    std::printf("our read: median %.1f ms of %d\n", ourMs, repeat);
    std::printf("our peak memory: %.1f MB = %.2f x the file\n", peakKb * 1024.0 / 1e6, peakKb * 1024.0 / double(bytes));

    const QString python3 = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!python || python3.isEmpty()) {
        std::printf("python: not measured\n");
        return 0;
    }
    const QString script = QStringLiteral(
        "import csv, sys, time\n"
        "t = time.perf_counter()\n"
        "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
        "print((time.perf_counter() - t) * 1000, len(rows))\n");
    std::vector<double> theirs;
    for (int k = 0; k < repeat; ++k) {
        QProcess child;
        child.start(python3, {QStringLiteral("-c"), script, path});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::fprintf(stderr, "python failed: %s\n", child.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        theirs.push_back(figures.value(0).toDouble());
        if (k == 0)
            std::printf("python's rows (header included): %s\n", figures.value(1).constData());
    }
    const double theirMs = Median(theirs);
    std::printf("python csv.reader: median %.1f ms of %d\n", theirMs, repeat);
    std::printf("ratio: ours is %.1f x faster (bar: 20)\n", ourMs > 0 ? theirMs / ourMs : 0.0);
    return 0;
}
