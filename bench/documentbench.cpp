// Reading and writing a large RTF document, through the same code the
// jotter and lattica-convert use, and the converter against LibreOffice's
// headless conversion when LibreOffice is installed (nothing here depends
// on it).
//
//   build/bin/lattica-documentbench [--repeat N] [--dir FOLDER]

#include "rtfreader.h"
#include "rtfwriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kParagraphs = 30000;
constexpr int kTableRows = 2000;
constexpr int kTableColumns = 5;

/** An RTF of formatted paragraphs in several fonts, sizes and colours, then a table. */
QByteArray MakeRtf()
{
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
                   "{\\f2\\fmodern Courier New;}}\r\n{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;"
                   "\\red0\\green90\\blue160;}\r\n\\paperw11906\\paperh16838\\margl1134\\margr1134\r\n");
    rtf.reserve(6 * 1024 * 1024);
    static const char *const kWords[] = {"table", "editor", "caf\\'e9", "note", "row", "column",
                                         "paragraph", "\\u8364?", "quick", "brown", "fox", "jumps"};
    for (int p = 0; p < kParagraphs; ++p) {
        rtf += "\\pard\\plain\\sa120";
        rtf += p % 3 == 0 ? "\\qj" : p % 3 == 1 ? "\\ql\\li360" : "\\qc";
        rtf += " \\f" + QByteArray::number(p % 3) + "\\fs" + QByteArray::number(20 + (p % 4) * 2) + ' ';
        for (int w = 0; w < 16; ++w) {
            const char *word = kWords[(p * 7 + w) % 12];
            if (w % 5 == 1)
                rtf += QByteArray("{\\b ") + word + "} ";
            else if (w % 7 == 3)
                rtf += QByteArray("{\\i\\cf2 ") + word + "} ";
            else
                rtf += QByteArray(word) + ' ';
        }
        rtf += "\\par\r\n";
    }
    for (int r = 0; r < kTableRows; ++r) {
        rtf += "\\trowd\\trgaph108\\trleft0";
        for (int c = 1; c <= kTableColumns; ++c)
            rtf += "\\clbrdrt\\brdrs\\brdrw10\\cellx" + QByteArray::number(c * 1800);
        rtf += "\r\n";
        for (int c = 0; c < kTableColumns; ++c)
            rtf += "\\pard\\intbl cell " + QByteArray::number(r) + '.' + QByteArray::number(c) + "\\cell ";
        rtf += "\\row\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}

double Median(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs.empty() ? -1 : runs[runs.size() / 2];
}

/** Seconds @p program took with @p args; -1 when it failed. */
double RunTimed(const QString &program, const QStringList &args)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int repeat = 5;
    QString folder;
    const QStringList args = QGuiApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--dir") && i + 1 < args.size())
            folder = args.at(++i);
    }
    QTemporaryDir temp;
    if (folder.isEmpty())
        folder = temp.path();
    QDir().mkpath(folder);

    const QByteArray rtf = MakeRtf();
    const QString path = folder + QStringLiteral("/large.rtf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    std::printf("RTF of %d paragraphs and a %d x %d table: %.1f MB; median of %d\n", kParagraphs,
                kTableRows, kTableColumns, rtf.size() / 1048576.0, repeat);

    std::vector<double> reads;
    std::vector<double> writes;
    QByteArray written;
    for (int i = 0; i < repeat; ++i) {
        QTextDocument document;
        QElapsedTimer timer;
        timer.start();
        if (!ReadRtf(rtf, document).ok) {
            std::fprintf(stderr, "the RTF reader refused the file\n");
            return 1;
        }
        reads.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        timer.start();
        written = WriteRtf(document);
        writes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    std::printf("  read into a document   %7.3f s\n", Median(reads));
    std::printf("  write as RTF           %7.3f s  (%.1f MB)\n", Median(writes), written.size() / 1048576.0);

    const QString converter = QCoreApplication::applicationDirPath() + QStringLiteral("/lattica-convert");
    std::vector<double> converts;
    for (int i = 0; i < repeat; ++i)
        converts.push_back(RunTimed(converter, {QStringLiteral("--to"), QStringLiteral("txt"), path,
                                                folder + QStringLiteral("/large.txt")}));
    const double ours = Median(converts);
    std::printf("  lattica-convert --to txt  %7.3f s\n", ours);

    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        std::printf("  LibreOffice is not installed: no comparison\n");
        return ours < 0 ? 1 : 0;
    }
    const QString profile = QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/lo-profile");
    const QStringList officeArgs{profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                 QStringLiteral("txt:Text"), QStringLiteral("--outdir"),
                                 folder + QStringLiteral("/lo"), path};
    // The first start sets up LibreOffice's profile; the timed one is the second.
    RunTimed(office, officeArgs);
    const double theirs = RunTimed(office, officeArgs);
    std::printf("  LibreOffice headless --convert-to txt  %7.3f s  (%.1f x ours)\n", theirs,
                ours > 0 ? theirs / ours : 0.0);
    return ours < 0 || theirs < 0 ? 1 : 0;
}
