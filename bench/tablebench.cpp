// Reading, writing and finding in large tables, through the same code the
// table windows use; reading also with LF line ends. Each measurement runs in
// a process of its own so that the peak memory (VmHWM) belongs to that
// measurement alone. Reads are run --repeat times and the median counts.
//
// Where python3 is installed, the million-row delimited text is also read with
// Python's csv module, the same number of times, as the bar to beat; and when
// ten million rows are measured too, the time a row takes at both sizes is
// compared.
//
//   lattica-tablebench [--max-rows N] [--repeat N] [--no-python] [--dir FOLDER] [--keep]

#include "dbfexport.h"
#include "tablefind.h"
#include "textexport.h"
#include "tableread.h"
#include "tablestore.h"
#include "tablewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

namespace {

/** Swallows what is written, to time the writers without the disk. */
class NullDevice : public QIODevice
{
public:
    NullDevice() { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override
    {
        written += len;
        return len;
    }
};

const int kColumns = 10;
const char kNeedle[] = "NEEDLE#4711";

qint64 PeakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

/** Makes the cells: 5 to 15 letters, some with a space; the needle in the last row. */
class CellMaker
{
public:
    explicit CellMaker(qint64 rows) : m_rows(rows) {}
    QByteArray Make(qint64 row, int col, bool allowTwoLines, const QByteArray &lineEnd)
    {
        if (row == m_rows - 1 && col == kColumns - 2)
            return QByteArray(kNeedle);
        const int len = std::uniform_int_distribution<int>(5, 15)(m_rng);
        QByteArray text(len, 'a');
        for (int i = 0; i < len; ++i)
            text[i] = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(m_rng));
        if (std::uniform_int_distribution<int>(0, 7)(m_rng) == 0)
            text[len / 2] = ' ';
        if (allowTwoLines && std::uniform_int_distribution<int>(0, 19)(m_rng) == 0)
            text.insert(len / 2, lineEnd);
        return text;
    }

private:
    qint64 m_rows;
    std::mt19937 m_rng{12345};
};

/**
 * Writes the test files of @p rows rows, each line ending with @p lineEnd
 * ("_lf" in their names for LF).
 */
bool Generate(const QString &folder, qint64 rows, const QByteArray &lineEnd, QString &dtx,
              QString &tbx)
{
    const QString kind = lineEnd == "\n" ? QStringLiteral("_lf") : QString();
    dtx = folder + QStringLiteral("/bench_%1%2.dtx").arg(rows).arg(kind);
    tbx = folder + QStringLiteral("/bench_%1%2.tbx").arg(rows).arg(kind);
    QFile d(dtx);
    QFile t(tbx);
    if (!d.open(QIODevice::WriteOnly) || !t.open(QIODevice::WriteOnly))
        return false;
    QByteArray head =
        ";\r\n; Values for colour, font type, font size, cell height, cell width\r\n;\r\n"
        "!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n;\r\n; Column names\r\n;\r\n";
    for (int c = 1; c <= kColumns; ++c)
        head += "!Name_" + QByteArray::number(c) + "\r\n";
    head += ";\r\n; File data\r\n;\r\n";
    head.replace("\r\n", lineEnd);
    t.write(head);
    CellMaker dcells(rows);
    CellMaker tcells(rows);
    QByteArray dbuf;
    QByteArray tbuf;
    for (qint64 r = 0; r < rows; ++r) {
        tbuf += "@row_" + QByteArray::number(r + 1) + lineEnd;
        for (int c = 0; c < kColumns; ++c) {
            if (c > 0)
                dbuf += ',';
            dbuf += '|' + dcells.Make(r, c, false, lineEnd) + '|';
            tbuf += "@col_" + QByteArray::number(c + 1) + lineEnd +
                    tcells.Make(r, c, true, lineEnd) + lineEnd;
        }
        dbuf += lineEnd;
        if (dbuf.size() > (1 << 20)) {
            d.write(dbuf);
            t.write(tbuf);
            dbuf.clear();
            tbuf.clear();
        }
    }
    tbuf += ";" + lineEnd + "; End of File: " + tbx.toLocal8Bit() + lineEnd + ";" + lineEnd;
    return d.write(dbuf) == dbuf.size() && t.write(tbuf) == tbuf.size();
}

void Print(const char *op, qint64 rows, qint64 bytes, double seconds, const char *note = "")
{
    const double mb = static_cast<double>(bytes) / 1e6;
    const double peakMb = static_cast<double>(PeakMemoryKb()) * 1024 / 1e6;
    std::printf("%9lld rows  %-10s %8.1f MB  %7.3f s  %8.1f MB/s  %11.0f rows/s  peak %7.1f MB "
                "(%.2f x file)%s\n",
                static_cast<long long>(rows), op, mb, seconds, seconds > 0 ? mb / seconds : 0.0,
                seconds > 0 ? static_cast<double>(rows) / seconds : 0.0, peakMb,
                mb > 0 ? peakMb / mb : 0.0, note);
    std::fflush(stdout);
}

/** Reads @p path into a slot of a fresh store, as the window's open does. */
TableSlot &ReadIntoStore(TableStore &store, const QString &path, double &seconds)
{
    QElapsedTimer timer;
    timer.start();
    const TableIndex idx = store.AllocateTableSlot();
    TableSlot &slot = store.Slot(idx);
    slot.TablePath = path;
    TableReadResult result = ReadTableFromFile(path);
    if (!result.ok()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    ApplyReadResult(slot, std::move(result));
    seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return slot;
}

int Measure(const QString &op, const QString &path)
{
    TableStore store;
    double readSeconds = 0;
    TableSlot &slot = ReadIntoStore(store, path, readSeconds);
    const qint64 fileSize = QFileInfo(path).size();
    const qint64 rows = slot.TableRowCount;
    if (op == QLatin1String("read")) {
        const bool lf = path.contains(QLatin1String("_lf."));
        const bool tbx = path.endsWith(QLatin1String(".tbx"));
        Print(tbx ? (lf ? "read-tbx-lf" : "read-tbx") : (lf ? "read-dtx-lf" : "read-dtx"), rows,
              fileSize, readSeconds);
        return 0;
    }
    if (op == QLatin1String("write-tbx") || op == QLatin1String("write-dtx")) {
        const bool tbx = op == QLatin1String("write-tbx");
        const QString out = path + (tbx ? QStringLiteral(".out.tbx") : QStringLiteral(".out.dtx"));
        QElapsedTimer timer;
        timer.start();
        const TableWriteResult written =
            SaveTableToFile(slot, out,
                            {tbx ? TableSaveForm::TableFile : TableSaveForm::DelimitedText,
                             DefaultTableColour, QString()});
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (!written.ok()) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(out),
                         qPrintable(written.reason));
            return 1;
        }
        Print(tbx ? "save-tbx" : "save-dtx", rows, QFileInfo(out).size(), seconds,
              "  (to disk, synced)");
        QFile::remove(out);
        NullDevice sink;
        timer.restart();
        const bool ok = tbx ? WriteTableFile(slot, out, DefaultTableColour, sink)
                            : WriteDelimitedText(slot, QString(), sink);
        const double encodeSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        Print(tbx ? "write-tbx" : "write-dtx", rows, sink.written, encodeSeconds,
              ok ? "  (writer alone)" : "  (FAILED)");
        return 0;
    }
    if (op == QLatin1String("export")) {
        // The text export (one line, tab) and the dBASE file, each to a device that swallows it.
        TextExportOptions layout;
        layout.allOnOneLine = true;
        NullDevice text;
        QElapsedTimer timer;
        timer.start();
        const bool textOk = WriteTextExport(slot, layout, ExportSelection::Everything(rows), text);
        Print("export-txt", rows, text.written, static_cast<double>(timer.nsecsElapsed()) / 1e9,
              textOk ? "  (writer alone)" : "  (FAILED)");
        NullDevice dbf;
        timer.restart();
        const bool dbfOk = Dbf::Write(slot, QDate(2025, 2, 3), dbf);
        Print("export-dbf", rows, dbf.written, static_cast<double>(timer.nsecsElapsed()) / 1e9,
              dbfOk ? "  (writer alone)" : "  (FAILED)");
        return 0;
    }
    if (op == QLatin1String("find")) {
        for (const bool caseSensitive : {false, true}) {
            QElapsedTimer timer;
            timer.start();
            const TableFindResult hit =
                FindInTable(slot, QString::fromLatin1(kNeedle).toLower(), caseSensitive, 0, -1);
            const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            const bool expected = caseSensitive ? !hit.found : (hit.found && hit.row == rows - 1);
            Print(caseSensitive ? "find-case" : "find", rows, slot.TableCells.MemoryUsed(), seconds,
                  expected ? "  (MB = cell store scanned)" : "  (WRONG RESULT)");
        }
        return 0;
    }
    std::fprintf(stderr, "unknown measurement\n");
    return 2;
}

int RunChild(const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(-1);
    return child.exitCode();
}

/** Runs a measurement whose line it prints; returns the seconds of that line (negative on failure).
 */
double RunTimed(const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(-1);
    const QByteArray out = child.readAllStandardOutput();
    std::fputs(out.constData(), stdout);
    std::fflush(stdout);
    if (child.exitCode() != 0)
        return -1;
    static const QRegularExpression seconds(QStringLiteral(" ([0-9.]+) s "));
    const QRegularExpressionMatch match = seconds.match(QString::fromLatin1(out));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/** Reads @p path with Python's csv module @p times times; the median seconds, negative without
 * python3. */
double PythonCsvSeconds(const QString &python, const QString &path, int times)
{
    const QString script = QStringLiteral("import csv, sys, time\n"
                                          "t = time.perf_counter()\n"
                                          "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                                          "print(time.perf_counter() - t, len(rows))\n");
    std::vector<double> runs;
    for (int i = 0; i < times; ++i) {
        QProcess py;
        py.start(python, {QStringLiteral("-c"), script, path});
        if (!py.waitForFinished(-1) || py.exitCode() != 0)
            return -1;
        const double seconds = QString::fromLatin1(py.readAllStandardOutput())
                                   .split(QLatin1Char(' '))
                                   .value(0)
                                   .toDouble();
        std::printf("%9s       python csv   %8.1f MB  %7.3f s\n", "",
                    double(QFileInfo(path).size()) / 1e6, seconds);
        std::fflush(stdout);
        runs.push_back(seconds);
    }
    return Median(runs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--measure"))
        return Measure(args.at(2), args.at(3));

    qint64 maxRows = 1000000;
    int repeat = 5;
    bool python = true;
    QString folder;
    bool keep = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--max-rows") && i + 1 < args.size())
            maxRows = args.at(++i).toLongLong();
        else if (args.at(i) == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--no-python"))
            python = false;
        else if (args.at(i) == QLatin1String("--dir") && i + 1 < args.size())
            folder = args.at(++i);
        else if (args.at(i) == QLatin1String("--keep"))
            keep = true;
    }
    QTemporaryDir temp;
    if (folder.isEmpty())
        folder = temp.path();
    temp.setAutoRemove(!keep);
    QDir().mkpath(folder);
    const QString python3 =
        python ? QStandardPaths::findExecutable(QStringLiteral("python3")) : QString();

    std::printf("tables of N rows x %d columns in %s; reads: median of %d\n", kColumns,
                qPrintable(folder), repeat);
    // The median read of each kind at each size, and the saves, for the comparisons at the end.
    std::map<std::pair<QString, qint64>, double> reads;
    double pythonSeconds = -1;
    for (const qint64 rows : {qint64(10000), qint64(100000), qint64(1000000), qint64(10000000)}) {
        if (rows > maxRows)
            break;
        QString dtx;
        QString tbx;
        QString dtxLf;
        QString tbxLf;
        if (!Generate(folder, rows, "\r\n", dtx, tbx) ||
            !Generate(folder, rows, "\n", dtxLf, tbxLf)) {
            std::fprintf(stderr, "cannot write the test files in %s\n", qPrintable(folder));
            return 1;
        }
        int failed = 0;
        for (const auto &[kind, file] : {std::pair{QStringLiteral("read-dtx"), dtx},
                                         std::pair{QStringLiteral("read-tbx"), tbx},
                                         std::pair{QStringLiteral("read-dtx-lf"), dtxLf},
                                         std::pair{QStringLiteral("read-tbx-lf"), tbxLf}}) {
            std::vector<double> runs;
            for (int i = 0; i < repeat; ++i) {
                const double seconds =
                    RunTimed({QStringLiteral("--measure"), QStringLiteral("read"), file});
                failed |= seconds < 0;
                runs.push_back(seconds);
            }
            reads[{kind, rows}] = Median(runs);
        }
        // The first line of a write measurement is the whole save, to disk.
        for (const auto &[kind, file] : {std::pair{QStringLiteral("save-dtx"), dtx},
                                         std::pair{QStringLiteral("save-tbx"), tbx}}) {
            const double seconds =
                RunTimed({QStringLiteral("--measure"),
                          kind == QLatin1String("save-dtx") ? QStringLiteral("write-dtx")
                                                            : QStringLiteral("write-tbx"),
                          file});
            failed |= seconds < 0;
            reads[{kind, rows}] = seconds;
        }
        failed |= RunChild({QStringLiteral("--measure"), QStringLiteral("export"), tbx});
        failed |= RunChild({QStringLiteral("--measure"), QStringLiteral("find"), tbx});
        if (rows == 1000000 && !python3.isEmpty())
            pythonSeconds = PythonCsvSeconds(python3, dtx, repeat);
        if (!keep) {
            for (const QString &file : {dtx, tbx, dtxLf, tbxLf})
                QFile::remove(file);
        }
        if (failed)
            return 1;
    }

    std::printf("\nmedians of the reads (saves: one run)\n");
    for (const auto &[key, seconds] : reads)
        std::printf("  %-12s %9lld rows  %7.3f s\n", qPrintable(key.first),
                    static_cast<long long>(key.second), seconds);
    if (pythonSeconds > 0) {
        const double dtx = reads[{QStringLiteral("read-dtx"), 1000000}];
        const double tbx = reads[{QStringLiteral("read-tbx"), 1000000}];
        std::printf("python csv, 1000000 rows: %.3f s; read-dtx %.1fx faster (bar 20x), read-tbx "
                    "%.1fx faster (bar 15x)\n",
                    pythonSeconds, pythonSeconds / dtx, pythonSeconds / tbx);
    }
    if (reads.count({QStringLiteral("read-dtx"), 10000000})) {
        for (const QString &kind : {QStringLiteral("read-dtx"), QStringLiteral("read-tbx"),
                                    QStringLiteral("save-dtx"), QStringLiteral("save-tbx")}) {
            const double small = reads[{kind, 1000000}];
            const double large = reads[{kind, 10000000}];
            std::printf(
                "%s: a row takes %.2fx at 10000000 rows what it takes at 1000000 (1.00 = linear)\n",
                qPrintable(kind), (large / 10) / small);
        }
    }
    return 0;
}
