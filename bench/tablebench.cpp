// Reading, writing and finding in large tables, through the same code the
// table windows use; reading also with LF line ends. Each measurement runs in
// a process of its own so that the peak memory (VmHWM) belongs to that
// measurement alone.
//
//   lattica-tablebench [--max-rows N] [--dir FOLDER] [--keep]

#include "tablefind.h"
#include "tableread.h"
#include "tablestore.h"
#include "tablewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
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
    QByteArray head = ";\r\n; Values for colour, font type, font size, cell height, cell width\r\n;\r\n"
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
    std::printf("%9lld rows  %-10s %8.1f MB  %7.3f s  %8.1f MB/s  %11.0f rows/s  peak %7.1f MB (%.2f x file)%s\n",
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
        const TableWriteResult written = SaveTableToFile(
            slot, out, {tbx ? TableSaveForm::TableFile : TableSaveForm::DelimitedText, DefaultTableColour, QString()});
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (!written.ok()) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(out), qPrintable(written.reason));
            return 1;
        }
        Print(tbx ? "save-tbx" : "save-dtx", rows, QFileInfo(out).size(), seconds, "  (to disk, synced)");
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
    if (op == QLatin1String("find")) {
        for (const bool caseSensitive : {false, true}) {
            QElapsedTimer timer;
            timer.start();
            const TableFindResult hit = FindInTable(slot, QString::fromLatin1(kNeedle).toLower(),
                                                    caseSensitive, 0, -1);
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--measure"))
        return Measure(args.at(2), args.at(3));

    qint64 maxRows = 1000000;
    QString folder;
    bool keep = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--max-rows") && i + 1 < args.size())
            maxRows = args.at(++i).toLongLong();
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

    std::printf("tables of N rows x %d columns in %s\n", kColumns, qPrintable(folder));
    for (const qint64 rows : {qint64(10000), qint64(100000), qint64(1000000)}) {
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
        failed |= RunChild({QStringLiteral("--measure"), QStringLiteral("read"), dtx});
        failed |= RunChild({QStringLiteral("--measure"), QStringLiteral("read"), tbx});
        // The same tables with LF line ends, as files from other systems have them.
        failed |= RunChild({QStringLiteral("--measure"), QStringLiteral("read"), dtxLf});
        failed |= RunChild({QStringLiteral("--measure"), QStringLiteral("read"), tbxLf});
        failed |= RunChild({QStringLiteral("--measure"), QStringLiteral("write-dtx"), dtx});
        failed |= RunChild({QStringLiteral("--measure"), QStringLiteral("write-tbx"), tbx});
        failed |= RunChild({QStringLiteral("--measure"), QStringLiteral("find"), tbx});
        if (!keep) {
            for (const QString &file : {dtx, tbx, dtxLf, tbxLf})
                QFile::remove(file);
        }
        if (failed)
            return 1;
    }
    return 0;
}
