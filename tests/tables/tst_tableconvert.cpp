#include "dbfexport.h"
#include "documentpage.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "tableread.h"
#include "tableslot.h"
#include "textcodec.h"
#include "textexport.h"
#include "texttableexport.h"
#include "texttables.h"

#include "../common/smallfilesystem.h"

#include <QBuffer>
#include <QFont>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextTable>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QString Converter()
{
    return QStringLiteral(LATTICA_BIN_DIR "/lattica-convert");
}

QString DataPath(const char *name)
{
    return QStringLiteral(LATTICA_TEST_DATA "/tables/") + QLatin1String(name);
}

struct Run
{
    int exitCode;
    QByteArray err;
    QByteArray out;
};

Run Convert(const QStringList &args)
{
    QProcess p;
    p.start(Converter(), args);
    if (!p.waitForFinished(30000))
        return {-1, QByteArray(), QByteArray()};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError(),
            p.readAllStandardOutput()};
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestTableConvert : public QObject
{
    Q_OBJECT

private slots:
    void DelimitedToTableFile();
    void TableFileToDelimited();
    void Failures_data();
    void Failures();
    void FailedWriteKeepsOldOutput();
    void FromOverridesTheExtension_data();
    void FromOverridesTheExtension();
    void DelimitedOutputTakesAFreeDelimiter_data();
    void DelimitedOutputTakesAFreeDelimiter();
    void HelpStatesTheContract();
    void InfoPrintsTheFigures_data();
    void InfoPrintsTheFigures();
    void FullDiskIsReported();
    void TextExport_data();
    void TextExport();
    void DatabaseFile();
    void TextTableInRtf();
    void BigTextTableInRtfIsTheJottersOwn();
    void CsvConversions_data();
    void CsvConversions();
    void CsvThroughATableFileAndBack();
    void CellLineBreaksThroughATableFile_data();
    void CellLineBreaksThroughATableFile();
    void BinaryCsvIsRefused();
    void SpecialInputsAndOutputs_data();
    void SpecialInputsAndOutputs();
};

void TestTableConvert::DelimitedToTableFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.tbx"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("tbx"), DataPath("example.dtx"), out});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QByteArray expected = ReadAll(DataPath("example.tbx"));
    expected.replace("!Name\r\n!Age", "!Column_1\r\n!Column_2");
    expected.replace("; End of File: example.tbx", "; End of File: " + QDir::toNativeSeparators(out).toLocal8Bit());
    QCOMPARE(ReadAll(out), expected);
}

void TestTableConvert::TableFileToDelimited()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.dtx"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("dtx"), DataPath("edge.tbx"), out});
    QCOMPARE(run.exitCode, 0);
    // Every row stays one line: the inner line breaks of two cells are written as spaces, and
    // one warning line says so.
    QCOMPARE(ReadAll(out),
             QByteArray("|first line second line|,||\r\n|;semi \\!bang|,|@row not a row|\r\n"
                        "|only one|,||\r\n|x|,|y|\r\n"));
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.startsWith("lattica-convert: warning: 2 cells "));
    QVERIFY(run.err.contains("'|'"));
}

void TestTableConvert::Failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("says");
    const QString in = DataPath("example.tbx");
    const QString to = QStringLiteral("--to");
    const QString out = QStringLiteral("OUT");
    // Files that cannot be read or written: 1.
    QTest::newRow("missing input")
        << QStringList{to, QStringLiteral("dtx"), QStringLiteral("/nonexistent/x.tbx"), out} << 1
        << QByteArray("cannot read");
    QTest::newRow("input is a folder")
        << QStringList{to, QStringLiteral("dtx"), QStringLiteral(LATTICA_TEST_DATA),
                       QStringLiteral("--"), out}
        << 2 << QByteArray("unknown kind");
    QTest::newRow("input folder taken as a table") << QStringList{QStringLiteral("--from"),
                                                                  QStringLiteral("tbx"),
                                                                  to,
                                                                  QStringLiteral("dtx"),
                                                                  QStringLiteral(LATTICA_TEST_DATA),
                                                                  out}
                                                   << 1 << QByteArray("Is a directory");
    QTest::newRow("unwritable output")
        << QStringList{to, QStringLiteral("tbx"), in, QStringLiteral("BLOCK/out.tbx")} << 1
        << QByteArray("cannot write");
    QTest::newRow("UTF-16 input") << QStringList{to, QStringLiteral("tbx"), DataPath("utf16.txt"),
                                                 out}
                                  << 1 << QByteArray("UTF-16 text is not supported");
    QTest::newRow("text renamed to a table file")
        << QStringList{QStringLiteral("--from=tbx"), to, QStringLiteral("dtx"),
                       DataPath("example.dtx"), out}
        << 1 << QByteArray("not a table file");
    QTest::newRow("no delimiter free")
        << QStringList{to, QStringLiteral("dtx"), DataPath("every-delimiter.tbx"), out} << 1
        << QByteArray("nothing written");
    // Wrong calls: 2.
    QTest::newRow("no form") << QStringList{in, out} << 2 << QByteArray("usage");
    QTest::newRow("no paths") << QStringList{to, QStringLiteral("tbx")} << 2 << QByteArray("usage");
    QTest::newRow("three paths") << QStringList{to, QStringLiteral("tbx"), in, out, out} << 2
                                 << QByteArray("usage");
    QTest::newRow("--to without value")
        << QStringList{in, out, to} << 2 << QByteArray("--to needs a value");
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--frob"), to, QStringLiteral("tbx"), in, out} << 2
        << QByteArray("unknown option '--frob'");
    QTest::newRow("unknown short option")
        << QStringList{QStringLiteral("-x"), to, QStringLiteral("tbx"), in, out} << 2
        << QByteArray("unknown option '-x'");
    QTest::newRow("unknown output form") << QStringList{to, QStringLiteral("xls"), in, out} << 2
                                         << QByteArray("unknown output form");
    QTest::newRow("a text-export option with another form")
        << QStringList{to, QStringLiteral("dbf"), QStringLiteral("--one-line"), in, out} << 2
        << QByteArray("--one-line belongs to --to txt");
    QTest::newRow("unknown separator")
        << QStringList{to, QStringLiteral("txt"), QStringLiteral("--one-line"), QStringLiteral("--separator"),
                       QStringLiteral("pipe"), in, out}
        << 2 << QByteArray("unknown separator 'pipe'");
    QTest::newRow("unwritable text export")
        << QStringList{to, QStringLiteral("txt"), in, QStringLiteral("BLOCK/out.txt")} << 1
        << QByteArray("cannot write");
    QTest::newRow("a text-export option with csv output")
        << QStringList{to, QStringLiteral("csv"), QStringLiteral("--page-break"), in, out} << 2
        << QByteArray("--page-break belongs to --to txt");
    QTest::newRow("a table has no html") << QStringList{to, QStringLiteral("html"), in, out} << 2
                                         << QByteArray("a table cannot be converted to html");
    QTest::newRow("input of unknown kind")
        << QStringList{to, QStringLiteral("tbx"), DataPath("example.dat"), out} << 2
        << QByteArray("unknown kind of input");
    QTest::newRow("missing csv input")
        << QStringList{to, QStringLiteral("tbx"), QStringLiteral("/x/data.CSV"), out} << 1
        << QByteArray("cannot read '/x/data.CSV'");
    QTest::newRow("missing tab input")
        << QStringList{to, QStringLiteral("dtx"), QStringLiteral("/x/data.tab"), out} << 1
        << QByteArray("cannot read '/x/data.tab'");
    QTest::newRow("csv input under a regular file")
        << QStringList{to, QStringLiteral("csv"), QStringLiteral("BLOCK/in.csv"), out} << 1
        << QByteArray("cannot read");
    QTest::newRow("--no-header with a table file")
        << QStringList{QStringLiteral("--no-header"), to, QStringLiteral("csv"), in, out} << 2
        << QByteArray("--no-header belongs to CSV input");
    QTest::newRow("--input-encoding with a delimited text")
        << QStringList{to, QStringLiteral("tbx"), QStringLiteral("--input-encoding"), QStringLiteral("utf-8"),
                       DataPath("example.dtx"), out}
        << 2 << QByteArray("--input-encoding belongs to CSV input");
    QTest::newRow("the old --encoding names the new one")
        << QStringList{to, QStringLiteral("tbx"), QStringLiteral("--encoding"), QStringLiteral("utf-8"),
                       QStringLiteral("/x/data.csv"), out}
        << 2 << QByteArray("--encoding is --input-encoding now");
    QTest::newRow("--separator of a form that has none")
        << QStringList{QStringLiteral("--from=dtx"), QStringLiteral("--separator"), QStringLiteral("semicolon"), to,
                       QStringLiteral("tsv"), QStringLiteral("/x/data.csv"), out}
        << 2 << QByteArray("--separator names the separator of what is written");
    QTest::newRow("the old --separator of a CSV input names the new one")
        << QStringList{QStringLiteral("--separator"), QStringLiteral("semicolon"), to, QStringLiteral("tbx"),
                       QStringLiteral("/x/data.csv"), out}
        << 2 << QByteArray("a CSV input's own separator is --input-separator");
    QTest::newRow("--separator of a line per cell")
        << QStringList{QStringLiteral("--separator"), QStringLiteral("comma"), to, QStringLiteral("txt"), in, out}
        << 2 << QByteArray("--separator with --to txt needs --one-line");
    QTest::newRow("unknown separator of a CSV output")
        << QStringList{QStringLiteral("--separator"), QStringLiteral("period"), to, QStringLiteral("csv"), in, out}
        << 2 << QByteArray("unknown separator 'period' (comma, semicolon, tab, bar or one character)");
    QTest::newRow("unknown encoding")
        << QStringList{QStringLiteral("--input-encoding"), QStringLiteral("latin-9"), to, QStringLiteral("tbx"),
                       QStringLiteral("/x/data.csv"), out}
        << 2 << QByteArray("unknown encoding 'latin-9' (utf-8, windows-1252, utf-16le or utf-16be)");
    QTest::newRow("--input-encoding without value")
        << QStringList{to, QStringLiteral("tbx"), QStringLiteral("/x/data.csv"), out, QStringLiteral("--input-encoding")}
        << 2 << QByteArray("--input-encoding needs a value");
    QTest::newRow("unknown CSV separator")
        << QStringList{QStringLiteral("--input-separator"), QStringLiteral("period"), to, QStringLiteral("tbx"),
                       QStringLiteral("/x/data.csv"), out}
        << 2 << QByteArray("unknown separator 'period' (comma, semicolon, tab, bar or one character)");
    QTest::newRow("a quote is no separator")
        << QStringList{QStringLiteral("--from"), QStringLiteral("csv"), QStringLiteral("--input-separator"),
                       QStringLiteral("\""), to, QStringLiteral("tbx"), in, out}
        << 2 << QByteArray("unknown separator '\"'");
    QTest::newRow("a text-export option with a document")
        << QStringList{to, QStringLiteral("txt"), QStringLiteral("--one-line"), QStringLiteral("/x/letter.rtf"), out}
        << 2 << QByteArray("--one-line belongs to a table's --to txt");
    QTest::newRow("--separator with a document")
        << QStringList{to, QStringLiteral("txt"), QStringLiteral("--separator"), QStringLiteral("tab"),
                       QStringLiteral("/x/letter.rtf"), out}
        << 2 << QByteArray("--separator names the separator of what is written");
    QTest::newRow("document to a table")
        << QStringList{to, QStringLiteral("tbx"), QStringLiteral("/x/letter.docx"), out} << 2
        << QByteArray("a document cannot be converted to tbx");
    QTest::newRow("a document that is not there")
        << QStringList{to, QStringLiteral("rtf"), QStringLiteral("/x/page.html"), out} << 1
        << QByteArray("cannot read '/x/page.html'");
    QTest::newRow("--from tsv of a missing file") << QStringList{QStringLiteral("--from"),
                                                                 QStringLiteral("tsv"),
                                                                 to,
                                                                 QStringLiteral("tbx"),
                                                                 QStringLiteral("/x/data.dat"),
                                                                 out}
                                                  << 1 << QByteArray("cannot read '/x/data.dat'");
    QTest::newRow("--from of no kind") << QStringList{QStringLiteral("--from"),
                                                      QStringLiteral("xls"),
                                                      to,
                                                      QStringLiteral("tbx"),
                                                      in,
                                                      out}
                                       << 2 << QByteArray("unknown input kind");
    // --info: a file that cannot be read is 1, a wrong call 2.
    const QString info = QStringLiteral("--info");
    QTest::newRow("--info of a missing file")
        << QStringList{info, QStringLiteral("/nonexistent/x.tbx")} << 1
        << QByteArray("cannot read");
    QTest::newRow("--info of a folder taken as a table")
        << QStringList{QStringLiteral("--from=tbx"), info, QStringLiteral(LATTICA_TEST_DATA)} << 1
        << QByteArray("Is a directory");
    QTest::newRow("--info of a file under a regular file")
        << QStringList{info, QStringLiteral("BLOCK/x.dtx")} << 1 << QByteArray("cannot read");
    QTest::newRow("--info of a UTF-16 text") << QStringList{info, DataPath("utf16.txt")} << 1
                                             << QByteArray("UTF-16 text is not supported");
    QTest::newRow("--info with --to") << QStringList{info, in, to, QStringLiteral("tbx")} << 2
                                      << QByteArray("--info takes no --to");
    QTest::newRow("--info without a file") << QStringList{info} << 2 << QByteArray("usage");
    QTest::newRow("--info of two files") << QStringList{info, in, in} << 2 << QByteArray("usage");
    QTest::newRow("--info of unknown kind")
        << QStringList{info, DataPath("example.dat")} << 2 << QByteArray("unknown kind of input");
    QTest::newRow("--info of a missing CSV table") << QStringList{info, QStringLiteral("/x/data.csv")} << 1
                                                   << QByteArray("cannot read '/x/data.csv'");
    QTest::newRow("--info with --no-header of a table file")
        << QStringList{info, QStringLiteral("--no-header"), in} << 2 << QByteArray("--no-header belongs to CSV input");
    QTest::newRow("--info of a document") << QStringList{info, QStringLiteral("/x/letter.docx")}
                                          << 2 << QByteArray("a document has no table figures");
    QTest::newRow("--info --from of no kind")
        << QStringList{QStringLiteral("--from"), QStringLiteral("xls"), info, in} << 2
        << QByteArray("unknown input kind");
}

void TestTableConvert::Failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, says);
    QTemporaryDir dir;
    QFile block(dir.filePath(QStringLiteral("BLOCK")));
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    for (QString &a : args) {
        if (a == QLatin1String("OUT"))
            a = dir.filePath(QStringLiteral("out.tbx"));
        else if (a.startsWith(QLatin1String("BLOCK")))
            a = dir.filePath(a);
    }
    const Run run = Convert(args);
    QCOMPARE(run.exitCode, code);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.startsWith("lattica-convert: "));
    QVERIFY2(run.err.contains(says), run.err.constData());
    // Never a partial output.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("BLOCK")});
}

void TestTableConvert::FailedWriteKeepsOldOutput()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.dtx"));
    {
        QFile f(out);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me\r\n");
    }
    // An unreadable input leaves an existing output as it was.
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("dtx"), dir.filePath(QStringLiteral("none.txt")), out});
    QVERIFY(run.exitCode > 0);
    QCOMPARE(ReadAll(out), QByteArray("keep me\r\n"));
}

void TestTableConvert::FromOverridesTheExtension_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("firstCell");
    QTest::newRow("a delimited text of another name") << "dtx"
                                                      << "example.dtx"
                                                      << "example.dat" << QByteArray("Ann");
    QTest::newRow("a table file named .txt") << "TBX"
                                             << "example.tbx"
                                             << "table.txt" << QByteArray("Ann");
    QTest::newRow("a table file named .csv") << "tbx"
                                             << "example.tbx"
                                             << "table.csv" << QByteArray("Ann");
}

void TestTableConvert::FromOverridesTheExtension()
{
    QFETCH(QString, from);
    QFETCH(QString, fixture);
    QFETCH(QString, name);
    QFETCH(QByteArray, firstCell);
    QTemporaryDir dir;
    const QString in = dir.filePath(name);
    QVERIFY(QFile::copy(DataPath(fixture.toLatin1().constData()), in));
    const QString out = dir.filePath(QStringLiteral("out.dtx"));
    const Run run = Convert(
        {QStringLiteral("--from"), from, QStringLiteral("--to"), QStringLiteral("dtx"), in, out});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QVERIFY(ReadAll(out).startsWith("|" + firstCell + "|"));
}

void TestTableConvert::DelimitedOutputTakesAFreeDelimiter_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("warning");
    const QByteArray warning =
        "lattica-convert: warning: 1 cells held line breaks or the delimiter: "
        "line breaks written as spaces, delimiter ";
    // The table's own delimiter is that of its last line.
    QTest::newRow("own delimiter free")
        << QByteArray("|a|b|,|c|\r\n\"x|y\",\"z\"\r\n")
        << QByteArray("\"ab\",\"c\"\r\n\"x|y\",\"z\"\r\n") << QByteArray();
    QTest::newRow("own delimiter held")
        << QByteArray("\"x|y\",\"z\"\r\n|a|,|b|\r\n")
        << QByteArray("\"x|y\",\"z\"\r\n\"a\",\"b\"\r\n") << warning + "'\"'\n";
    QTest::newRow("own and the next one held")
        << QByteArray("|say \"hi\"|,|x|\r\n\"p|q\"\r\n")
        << QByteArray("'say \"hi\"','x'\r\n'p|q',''\r\n") << warning + "'''\n";
}

void TestTableConvert::DelimitedOutputTakesAFreeDelimiter()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, warning);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    {
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(input);
    }
    const QString out = dir.filePath(QStringLiteral("out.dtx"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("dtx"), in, out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadAll(out), output);
    QCOMPARE(run.err, warning);
}

void TestTableConvert::HelpStatesTheContract()
{
    const Run run = Convert({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    for (const char *line :
         {"usage: lattica-convert [--from KIND] --to FORM INPUT OUTPUT",
          "--from tbx|dtx|csv|tsv|document", "--to tbx|dtx|txt|dbf|rtf", "--to rtf|txt|html", "--info FILE", "rows: N",
          "--separator tab|comma|period|colon|semicolon|bar|line", "--custom TEXT", "--page-break",
          "SOURCE_DATE_EPOCH",
          "encoding: Windows-1252", "form: table file", "delimiter: C",
          "--to tbx|dtx|txt|dbf|rtf|csv|tsv", ".csv .tsv .tab", "--no-header",
          "--separator comma|semicolon|tab|bar|C", "--input-separator comma|semicolon|tab|bar|C",
          "--input-encoding utf-8|windows-1252|utf-16le|utf-16be", "INPUT - reads standard input",
          "OUTPUT - writes standard output", "--version", "the INPUT itself", "(a device, a FIFO)",
          "UTF-8 with BOM", "UTF-16LE", "UTF-16BE", "separator: NAME", "header: yes",
          "0  converted", "1  INPUT cannot be read", "2  a wrong call"})
        QVERIFY2(run.out.contains(line), line);
    QVERIFY(!run.out.contains("To come: --info"));
}

void TestTableConvert::InfoPrintsTheFigures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("figures"); // without the bytes line, which is the content's size
    const QStringList none;
    QTest::newRow("table file") << QStringLiteral("example.tbx") << ReadAll(DataPath("example.tbx"))
                                << none
                                << QByteArray("rows: 1\ncolumns: 2\nencoding: Windows-1252\n"
                                              "form: table file\n");
    QTest::newRow("table file with line breaks in cells")
        << QStringLiteral("edge.tbx") << ReadAll(DataPath("edge.tbx")) << none
        << QByteArray("rows: 4\ncolumns: 2\nencoding: Windows-1252\nform: table file\n");
    QTest::newRow("delimited text")
        << QStringLiteral("example.dtx") << ReadAll(DataPath("example.dtx")) << none
        << QByteArray("rows: 1\ncolumns: 2\nencoding: Windows-1252\n"
                      "form: delimited text\ndelimiter: |\n");
    // The table's own delimiter is that of its last line.
    QTest::newRow("delimited text with its own delimiter")
        << QStringLiteral("quoted.txt") << QByteArray("|a|,|b|,|c|\r\n\"x|y\",\"z\"\r\n") << none
        << QByteArray("rows: 2\ncolumns: 3\nencoding: Windows-1252\nform: delimited text\n"
                      "delimiter: \"\n");
    QTest::newRow("UTF-8 text") << QStringLiteral("names.dtx") << QByteArray("|Zo\xC3\xAB|,|x|\r\n")
                                << none
                                << QByteArray("rows: 1\ncolumns: 2\nencoding: UTF-8\n"
                                              "form: delimited text\ndelimiter: |\n");
    QTest::newRow("Windows-1252 text")
        << QStringLiteral("names.dtx") << QByteArray("|Zo\xEB|,|x|\r\n") << none
        << QByteArray("rows: 1\ncolumns: 2\nencoding: Windows-1252\n"
                      "form: delimited text\ndelimiter: |\n");
    QTest::newRow("table file with the byte-order mark")
        << QStringLiteral("marked.tbx")
        << QByteArray(Utf8ByteOrderMark) + ReadAll(DataPath("example.tbx")) << none
        << QByteArray("rows: 1\ncolumns: 2\nencoding: UTF-8\nform: table file\n");
    QTest::newRow("empty delimited text")
        << QStringLiteral("empty.dtx") << QByteArray() << none
        << QByteArray("rows: 0\ncolumns: 1\nencoding: Windows-1252\nform: delimited text\n"
                      "delimiter: |\n");
    QTest::newRow("--from overrides the extension")
        << QStringLiteral("table.csv") << ReadAll(DataPath("example.tbx"))
        << QStringList{QStringLiteral("--from"), QStringLiteral("tbx")}
        << QByteArray("rows: 1\ncolumns: 2\nencoding: Windows-1252\nform: table file\n");
    QTest::newRow("CSV in UTF-8") << QStringLiteral("t.csv") << QByteArray("a,b\r\n\xC3\xA9,\"x\r\ny\"\r\n")
                                  << none
                                  << QByteArray("rows: 1\ncolumns: 2\nencoding: UTF-8\nform: CSV\n"
                                                "separator: comma\nheader: yes\n");
    QTest::newRow("CSV in UTF-8 with BOM")
        << QStringLiteral("t.csv") << QByteArray("\xEF\xBB\xBF" "a;b\r\n1;2\r\n3;4\r\n") << none
        << QByteArray("rows: 2\ncolumns: 2\nencoding: UTF-8 with BOM\nform: CSV\nseparator: semicolon\n"
                      "header: yes\n");
    QTest::newRow("CSV in Windows-1252 without a header")
        << QStringLiteral("t.csv") << QByteArray("\xE9|b\r\n1|2\r\n") << QStringList{QStringLiteral("--no-header")}
        << QByteArray("rows: 2\ncolumns: 2\nencoding: Windows-1252\nform: CSV\nseparator: bar\nheader: no\n");
    QTest::newRow("TSV in UTF-16LE") << QStringLiteral("t.tsv") << QByteArray("\xFF\xFE" "a\0,\0\t\0b\0\n\0", 12)
                                     << none
                                     << QByteArray("rows: 0\ncolumns: 2\nencoding: UTF-16LE\nform: CSV\n"
                                                   "separator: tab\nheader: yes\n");
    QTest::newRow("CSV in UTF-16BE") << QStringLiteral("t.csv") << QByteArray("\xFE\xFF\0x\0\n\0y\0\n", 10)
                                     << none
                                     << QByteArray("rows: 1\ncolumns: 1\nencoding: UTF-16BE\nform: CSV\n"
                                                   "separator: comma\nheader: yes\n");
    QTest::newRow("CSV with the separator and encoding given")
        << QStringLiteral("t.dat") << QByteArray("a:b,c\r\n")
        << QStringList{QStringLiteral("--from=csv"), QStringLiteral("--input-separator"), QStringLiteral(":"),
                       QStringLiteral("--input-encoding"), QStringLiteral("WINDOWS-1252")}
        << QByteArray("rows: 0\ncolumns: 2\nencoding: Windows-1252\nform: CSV\nseparator: :\nheader: yes\n");
    QTest::newRow("--from tsv means tab") << QStringLiteral("t.dat") << QByteArray("a,b\tc\r\n")
                                          << QStringList{QStringLiteral("--from"), QStringLiteral("tsv")}
                                          << QByteArray("rows: 0\ncolumns: 2\nencoding: UTF-8\nform: CSV\n"
                                                        "separator: tab\nheader: yes\n");
    QTest::newRow("--from dtx for a name of no kind")
        << QStringLiteral("pairs.dat") << QByteArray("~a~,~b~\r\n~c~,~d~\r\n")
        << QStringList{QStringLiteral("--from=dtx")}
        << QByteArray("rows: 2\ncolumns: 2\nencoding: Windows-1252\nform: delimited text\n"
                      "delimiter: ~\n");
}

void TestTableConvert::InfoPrintsTheFigures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, figures);
    QTemporaryDir dir;
    const QString in = dir.filePath(name);
    {
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
    }
    // The bytes line comes third.
    QList<QByteArray> lines = figures.split('\n');
    lines.insert(2, "bytes: " + QByteArray::number(content.size()));
    const QByteArray expected = lines.join('\n');

    const Run run = Convert(options + QStringList{QStringLiteral("--info"), in});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(run.out, expected);
    // Only the figures: nothing is written beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
    QCOMPARE(ReadAll(in), content);
}

void TestTableConvert::FullDiskIsReported()
{
    SmallFileSystem disk(16 * 1024);
    if (!disk.Ok())
        QSKIP(qPrintable(disk.Why()));
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("big.dtx"));
    {
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int r = 0; r < 5000; ++r)
            f.write("|row " + QByteArray::number(r) + " with some text|\r\n");
    }
    const QString out = disk.FilePath(QStringLiteral("out.tbx"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("tbx"), in, out});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(": " + QByteArray(std::strerror(ENOSPC))), run.err.constData());
    QVERIFY(!QFile::exists(out));
    QCOMPARE(QDir(QFileInfo(out).path()).entryList(QDir::Files), QStringList());
}


void TestTableConvert::TextExport_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<int>("separator");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("pageBreak");
    QTest::newRow("no options: a line per cell") << QStringList{} << false << 0 << QString() << false;
    QTest::newRow("one line, semicolon") << QStringList{QStringLiteral("--one-line"), QStringLiteral("--separator"),
                                                        QStringLiteral("semicolon")}
                                         << true << 4 << QString() << false;
    QTest::newRow("one line, lines, page breaks")
        << QStringList{QStringLiteral("--one-line"), QStringLiteral("--separator"), QStringLiteral("line"),
                       QStringLiteral("--page-break")}
        << true << 6 << QString() << true;
    QTest::newRow("custom, trimmed") << QStringList{QStringLiteral("--one-line"), QStringLiteral("--custom"),
                                                    QStringLiteral("  <>  ")}
                                     << true << 0 << QStringLiteral("<>") << false;
}

void TestTableConvert::TextExport()
{
    QFETCH(QStringList, options);
    QFETCH(bool, oneLine);
    QFETCH(int, separator);
    QFETCH(QString, custom);
    QFETCH(bool, pageBreak);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("export.txt"));
    const Run run = Convert(QStringList{QStringLiteral("--to"), QStringLiteral("txt")} + options +
                            QStringList{DataPath("edge.tbx"), out});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    // The same bytes the window's export writes with the same layout.
    TableSlot slot;
    ApplyReadResult(slot, ReadTableFromFile(DataPath("edge.tbx")));
    TextExportOptions layout;
    layout.allOnOneLine = oneLine;
    layout.separatorChoice = separator;
    layout.customSeparator = custom;
    layout.pageBreak = pageBreak;
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    QVERIFY(WriteTextExport(slot, layout, ExportSelection::Everything(slot.TableRowCount), expected));
    QCOMPARE(ReadAll(out), expected.data());
}

void TestTableConvert::DatabaseFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("table.dbf"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1738540800")); // 3 February 2025
    p.setProcessEnvironment(env);
    p.start(Converter(), {QStringLiteral("--to"), QStringLiteral("dbf"), DataPath("example.tbx"), out});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    TableSlot slot;
    ApplyReadResult(slot, ReadTableFromFile(DataPath("example.tbx")));
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    QVERIFY(Dbf::Write(slot, QDate(2025, 2, 3), expected));
    QCOMPARE(ReadAll(out), expected.data());
}
void TestTableConvert::TextTableInRtf()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("people.tbx"));
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(";\r\n!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n!Name\r\n!Note\r\n");
    for (int r = 0; r < 3; ++r)
        file.write("@row\r\n@col\r\nr" + QByteArray::number(r) + "\r\n@col\r\nn" + QByteArray::number(r) + "\r\n");
    file.close();
    const QString out = dir.filePath(QStringLiteral("people.rtf"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("rtf"), in, out});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QByteArray rtf = ReadAll(out);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.contains("\\cellx2000"));
    QVERIFY(rtf.contains("\\cellx4000"));

    // Read back: a line break, then the table of every row and column.
    QTextDocument document;
    QVERIFY(ReadRtf(rtf, document).ok);
    QVERIFY(document.toPlainText().startsWith(QStringLiteral("\n")));
    const QList<QTextTable *> tables = TextTables::Tables(document);
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables.first()->rows(), 3);
    QCOMPARE(tables.first()->columns(), 2);
    QCOMPARE(TextTables::CellText(*tables.first(), 3, 2), std::optional<QString>(QStringLiteral("n2")));

    // Another program sees the same table.
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    QVERIFY2(!unrtf.isEmpty(), "unrtf is not installed (scripts/setup.sh installs it)");
    QProcess process;
    process.start(unrtf, {QStringLiteral("--html"), out});
    QVERIFY(process.waitForFinished(30000));
    const QByteArray html = process.readAllStandardOutput();
    QVERIFY(html.contains("<table"));
    QCOMPARE(html.count("<tr"), 3);
    QCOMPARE(html.count("<td"), 6);
    for (const char *cell : {"r0", "n0", "r1", "n1", "r2", "n2"})
        QVERIFY2(html.contains(cell), cell);
}

void TestTableConvert::BigTextTableInRtfIsTheJottersOwn()
{
    // Thousands of rows are written a part at a time: the file is byte for
    // byte what the jotter saves of the whole text table in one document.
    const QStringList samples{QStringLiteral("caf\u00E9"), QStringLiteral("\u03A9mega"), QStringLiteral("\U0001F600 ok"),
                              QStringLiteral("a\\row b"), QStringLiteral("{brace}"), QString(), QStringLiteral("two\r\nlines")};
    TableSlot slot;
    slot.TableColCount = 3;
    slot.TableColCaptions = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("big.tbx"));
    {
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(";\r\n!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n!A\r\n!B\r\n!C\r\n");
        for (int r = 0; r < 4500; ++r) {
            file.write("@row\r\n");
            for (int c = 0; c < 3; ++c)
                file.write("@col\r\n" + samples.at((r + c) % samples.size()).toUtf8() + QByteArray::number(r) + "\r\n");
        }
    }
    const QString out = dir.filePath(QStringLiteral("big.rtf"));
    const Run run = Convert({QStringLiteral("--to"), QStringLiteral("rtf"), in, out});
    QCOMPARE(run.exitCode, 0);

    TableReadResult read = ReadTableFromFile(in);
    QVERIFY(read.ok());
    TableSlot table;
    ApplyReadResult(table, std::move(read));
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Cambria"), 12));
    DocumentPage page;
    page.leftTwips = page.rightTwips = page.topTwips = page.bottomTwips = 240;
    ApplyPage(page, document);
    AppendTextTable(document, table, ExportSelection::Everything(table.TableRowCount));
    QCOMPARE(ReadAll(out), WriteRtf(document));

    // Another program sees one table of every row.
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("unrtf")), {QStringLiteral("--html"), out});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray html = process.readAllStandardOutput();
    QCOMPARE(html.count("<table"), 1);
    QCOMPARE(html.count("<tr"), 4500);
}

// The text table is laid out with fonts: the GUI side of Qt.
void TestTableConvert::CsvConversions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("warning");
    const QStringList toCsv{QStringLiteral("--to"), QStringLiteral("csv")};
    const QStringList toTsv{QStringLiteral("--to"), QStringLiteral("tsv")};
    QTest::newRow("CSV to TSV: tabs quote, commas no longer")
        << QStringLiteral("in.csv") << QByteArray("a,b\n\"x,y\",\"1\t2\"\n") << toTsv
        << QByteArray("a\tb\r\nx,y\t\"1\t2\"\r\n") << QByteArray();
    QTest::newRow("a .tab table to CSV") << QStringLiteral("in.tab") << QByteArray("a\tb,c\r\n1\t\"q\"\"\"\r\n") << toCsv
                                         << QByteArray("a,\"b,c\"\r\n1,\"q\"\"\"\r\n") << QByteArray();
    QTest::newRow("Windows-1252 semicolons to CSV in UTF-8 without a mark")
        << QStringLiteral("in.csv") << QByteArray("Ort;Preis\r\nK\xF6ln;1,50 \x80\r\n") << toCsv
        << QByteArray("Ort,Preis\r\nK\xC3\xB6ln,\"1,50 \xE2\x82\xAC\"\r\n") << QByteArray();
    QTest::newRow("the mark is not written") << QStringLiteral("in.csv") << QByteArray("\xEF\xBB\xBFx\r\n1\r\n")
                                             << toCsv << QByteArray("x\r\n1\r\n") << QByteArray();
    QTest::newRow("--no-header: the first row is data")
        << QStringLiteral("in.csv") << QByteArray("a,b\r\n1,2\r\n") << QStringList{QStringLiteral("--no-header")} + toCsv
        << QByteArray("Column_1,Column_2\r\na,b\r\n1,2\r\n") << QByteArray();
    QTest::newRow("--input-separator over what sniffing finds")
        << QStringLiteral("in.csv") << QByteArray("a;b,c\r\n1;2,3\r\n")
        << QStringList{QStringLiteral("--input-separator"), QStringLiteral("semicolon")} + toCsv
        << QByteArray("a,\"b,c\"\r\n1,\"2,3\"\r\n") << QByteArray();
    QTest::newRow("--input-separator bar over a tie sniffing gives the comma")
        << QStringLiteral("in.csv") << QByteArray("a|b,c\r\n")
        << QStringList{QStringLiteral("--input-separator"), QStringLiteral("bar")} + toCsv
        << QByteArray("a,\"b,c\"\r\n") << QByteArray();
    QTest::newRow("--from csv for another name, --input-encoding for a text without a mark")
        << QStringLiteral("in.dat") << QByteArray("a\0,\0\xA9\x03\n\0", 8)
        << QStringList{QStringLiteral("--from"), QStringLiteral("csv"), QStringLiteral("--input-encoding"),
                       QStringLiteral("utf-16le")}
               + toCsv
        << QByteArray("a,\xCE\xA9\r\n") << QByteArray();
    QTest::newRow("--from tsv") << QStringLiteral("in.txt") << QByteArray("a,b\tc\n")
                                << QStringList{QStringLiteral("--from=tsv")} + toCsv << QByteArray("\"a,b\",c\r\n")
                                << QByteArray();
    QByteArray wide;
    QByteArray wideOut;
    for (int c = 1; c <= 66; ++c) {
        wide += (c > 1 ? "," : "") + QByteArray::number(c);
        if (c <= 64)
            wideOut += (c > 1 ? "," : "") + QByteArray::number(c);
    }
    QTest::newRow("more than 64 columns: the first 64 and a warning")
        << QStringLiteral("wide.csv") << wide + "\r\n" << toCsv << wideOut + "\r\n"
        << QByteArray("lattica-convert: warning: 'IN' has 66 columns; only the first 64 were read\n");
    QTest::newRow("--separator semicolon: the CSV of spreadsheets in many countries")
        << QStringLiteral("in.csv") << QByteArray("a,b\r\n1;x,2\r\n")
        << QStringList{QStringLiteral("--separator"), QStringLiteral("semicolon")} + toCsv
        << QByteArray("a;b\r\n\"1;x\";2\r\n") << QByteArray();
    QTest::newRow("NUL characters of UTF-16 cells are left out, and a warning")
        << QStringLiteral("nul.csv") << QByteArray("\xFF\xFE" "a\0,\0b\0\n\0" "1\0\0\0x\0,\0\0\0\n\0", 22) << toCsv
        << QByteArray("a,b\r\n1x,\r\n")
        << QByteArray("lattica-convert: warning: 'IN': 2 NUL characters were left out of its cells\n");
    QTest::newRow("a quote never closed: to the end, and a warning")
        << QStringLiteral("open.csv") << QByteArray("a,b\r\n1,\"2\r\n3,4\r\n") << toCsv
        << QByteArray("a,b\r\n1,\"2\r\n3,4\r\n\"\r\n")
        << QByteArray("lattica-convert: warning: 'IN': the quote opened on line 2 is never closed; its field runs to "
                      "the end of the file\n");
}

void TestTableConvert::CsvConversions()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, warning);
    QTemporaryDir dir;
    const QString in = dir.filePath(name);
    {
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(input), input.size());
    }
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    const Run run = Convert(options + QStringList{in, out});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(ReadAll(out), output);
    QCOMPARE(run.err, QByteArray(warning).replace("IN", in.toLocal8Bit()));
}

void TestTableConvert::CsvThroughATableFileAndBack()
{
    // A clean CSV goes to a table file and comes back byte for byte, line breaks in cells and all.
    const QByteArray csv("name,note\r\nZo\xC3\xAB,\"two\r\nlines\"\r\n\"a \"\"b\"\"\",\"x,y\"\r\n,\r\n");
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    {
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(csv), csv.size());
    }
    const QString tbx = dir.filePath(QStringLiteral("mid.tbx"));
    const QString back = dir.filePath(QStringLiteral("back.csv"));
    Run run = Convert({QStringLiteral("--to"), QStringLiteral("tbx"), in, tbx});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const TableReadResult table = ReadTableFromFile(tbx);
    QVERIFY(table.ok());
    QCOMPARE(table.TableColCaptions, (QStringList{QStringLiteral("name"), QStringLiteral("note")}));
    QCOMPARE(table.TableCells.Cell(0, 1), QStringLiteral("two\r\nlines"));
    run = Convert({QStringLiteral("--to"), QStringLiteral("csv"), tbx, back});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(ReadAll(back), csv);
    run = Convert({QStringLiteral("--to=tsv"), tbx, back});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadAll(back), QByteArray("name\tnote\r\nZo\xC3\xAB\t\"two\r\nlines\"\r\n\"a \"\"b\"\"\"\tx,y\r\n\t\r\n"));
}

void TestTableConvert::CellLineBreaksThroughATableFile_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("back"); // rows end with CR LF whatever the input's were
    QTest::newRow("LF rows, LF in a cell")
        << QByteArray("n,note\n1,\"two\nlines\"\n") << QByteArray("n,note\r\n1,\"two\nlines\"\r\n");
    QTest::newRow("CR LF rows, LF in a cell, as spreadsheets write")
        << QByteArray("n,note\r\n1,\"two\nlines\"\r\n2,\"x\r\ny\"\r\n")
        << QByteArray("n,note\r\n1,\"two\nlines\"\r\n2,\"x\r\ny\"\r\n");
    QTest::newRow("CR in a cell, a break at its end, a line like a comment")
        << QByteArray("n\r\n\"a\rb\n\"\r\n\"x\n;y\"\r\n") << QByteArray("n\r\n\"a\rb\n\"\r\n\"x\n;y\"\r\n");
}

void TestTableConvert::CellLineBreaksThroughATableFile()
{
    // A cell's line breaks come back as they were, and as straight from CSV to CSV.
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, back);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    {
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(csv), csv.size());
    }
    const QString tbx = dir.filePath(QStringLiteral("mid.tbx"));
    const QString out = dir.filePath(QStringLiteral("back.csv"));
    Run run = Convert({QStringLiteral("--to"), QStringLiteral("tbx"), in, tbx});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    run = Convert({QStringLiteral("--to"), QStringLiteral("csv"), tbx, out});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(ReadAll(out), back);
    run = Convert({QStringLiteral("--to"), QStringLiteral("csv"), in, out});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(ReadAll(out), back);
}

void TestTableConvert::BinaryCsvIsRefused()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    {
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    }
    const QString out = dir.filePath(QStringLiteral("out.tbx"));
    for (const QStringList &args : {QStringList{QStringLiteral("--to"), QStringLiteral("tbx"), in, out},
                                    QStringList{QStringLiteral("--info"), in}}) {
        const Run run = Convert(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("cannot read") && run.err.contains("not a text file"), run.err.constData());
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFile::exists(out));
    }
}

void TestTableConvert::SpecialInputsAndOutputs_data()
{
    // DIR/ names the case's folder, which holds a.csv, letter.rtf, link.csv (to
    // a.csv), zeros.tbx (2 GB of nothing), a FIFO fifo.csv (fed FEED when a
    // case has one), a FIFO out.fifo (read while the case runs) and null, a
    // null device of its own (so a fault could never replace the system's).
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");  // standard input
    QTest::addColumn<bool>("fullStdout");   // standard output is /dev/full
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("says");   // the one stderr line holds this; empty: no line
    QTest::addColumn<QByteArray>("out");    // standard output, or what out.fifo was sent
    const QString to = QStringLiteral("--to");
    const QString a = QStringLiteral("DIR/a.csv");
    const QByteArray csv("name,qty\r\napple,3\r\n");
    QTest::newRow("the input as output")
        << QStringList{to, QStringLiteral("tbx"), a, a} << QByteArray() << false << 2
        << QByteArray("'DIR/a.csv' is the input itself: nothing written") << QByteArray();
    QTest::newRow("the input through a link")
        << QStringList{to, QStringLiteral("csv"), a, QStringLiteral("DIR/link.csv")} << QByteArray() << false << 2
        << QByteArray("is the input itself") << QByteArray();
    QTest::newRow("a document as its own output")
        << QStringList{to, QStringLiteral("rtf"), QStringLiteral("DIR/letter.rtf"), QStringLiteral("DIR/letter.rtf")}
        << QByteArray() << false << 2 << QByteArray("is the input itself") << QByteArray();
    QTest::newRow("standard output") << QStringList{to, QStringLiteral("tsv"), a, QStringLiteral("-")}
                                     << QByteArray() << false << 0 << QByteArray()
                                     << QByteArray("name\tqty\r\napple\t3\r\n");
    QTest::newRow("standard input needs --from")
        << QStringList{to, QStringLiteral("tsv"), QStringLiteral("-"), QStringLiteral("-")} << csv << false << 2
        << QByteArray("give --from") << QByteArray();
    QTest::newRow("standard input to standard output")
        << QStringList{QStringLiteral("--from=csv"), to, QStringLiteral("tsv"), QStringLiteral("-"), QStringLiteral("-")}
        << csv << false << 0 << QByteArray() << QByteArray("name\tqty\r\napple\t3\r\n");
    QTest::newRow("a document on standard input, by its bytes")
        << QStringList{QStringLiteral("--from=document"), to, QStringLiteral("txt"), QStringLiteral("-"),
                       QStringLiteral("-")}
        << QByteArray("{\\rtf1 Hello {\\b there}\\par}") << false << 0 << QByteArray() << QByteArray("Hello there");
    QTest::newRow("a table file on standard input") << QStringList{QStringLiteral("--from=tbx"), QStringLiteral("--info"),
                                                                  QStringLiteral("-")}
                                                   << ReadAll(DataPath("example.tbx")) << false << 0 << QByteArray()
                                                   << QByteArray("rows: 1\ncolumns: 2\nbytes: 228\n");
    QTest::newRow("a FIFO is read to its end")
        << QStringList{QStringLiteral("--info"), QStringLiteral("DIR/fifo.csv")} << QByteArray("FEED") << false << 0
        << QByteArray() << QByteArray("rows: 2\ncolumns: 2\nbytes: 16\n");
    QTest::newRow("a FIFO output is written into")
        << QStringList{to, QStringLiteral("tsv"), a, QStringLiteral("DIR/out.fifo")} << QByteArray() << false << 0
        << QByteArray() << QByteArray("name\tqty\r\napple\t3\r\n");
    QTest::newRow("a device stays a device") << QStringList{to, QStringLiteral("csv"), a, QStringLiteral("DIR/null")}
                                              << QByteArray() << false << 0 << QByteArray() << QByteArray();
    QTest::newRow("a device is no table") << QStringList{QStringLiteral("--from=csv"), to, QStringLiteral("tbx"),
                                                        QStringLiteral("/dev/zero"), QStringLiteral("DIR/o.tbx")}
                                          << QByteArray() << false << 1
                                          << QByteArray("cannot read '/dev/zero': Not a regular file") << QByteArray();
    QTest::newRow("a device is no document")
        << QStringList{QStringLiteral("--from=document"), to, QStringLiteral("rtf"), QStringLiteral("/dev/zero"),
                       QStringLiteral("DIR/o.rtf")}
        << QByteArray() << false << 1 << QByteArray("cannot read '/dev/zero': Not a regular file") << QByteArray();
    QTest::newRow("a sparse file of zeros is refused at once")
        << QStringList{QStringLiteral("--from=dtx"), to, QStringLiteral("tbx"), QStringLiteral("DIR/zeros.tbx"),
                       QStringLiteral("DIR/o.tbx")}
        << QByteArray() << false << 1 << QByteArray("not a text file") << QByteArray();
    QTest::newRow("--help to a full disk") << QStringList{QStringLiteral("--help")} << QByteArray() << true << 1
                                           << QByteArray("cannot write to standard output") << QByteArray();
    QTest::newRow("--info to a full disk") << QStringList{QStringLiteral("--info"), a} << QByteArray() << true << 1
                                           << QByteArray("cannot write to standard output") << QByteArray();
    QTest::newRow("a table to a full standard output")
        << QStringList{to, QStringLiteral("csv"), a, QStringLiteral("-")} << QByteArray() << true << 1
        << QByteArray("cannot write '-'") << QByteArray();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << QByteArray() << false << 0 << QByteArray()
                               << QByteArray("lattica-convert " LATTICA_VERSION "\n");
}

void TestTableConvert::SpecialInputsAndOutputs()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(bool, fullStdout);
    QFETCH(int, code);
    QFETCH(QByteArray, says);
    QFETCH(QByteArray, out);
    QTemporaryDir dir;
    const QByteArray csv("name,qty\r\napple,3\r\n");
    {
        QFile f(dir.filePath(QStringLiteral("a.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(csv);
        QFile l(dir.filePath(QStringLiteral("letter.rtf")));
        QVERIFY(l.open(QIODevice::WriteOnly));
        l.write("{\\rtf1 A letter\\par}");
        QFile z(dir.filePath(QStringLiteral("zeros.tbx")));
        QVERIFY(z.open(QIODevice::WriteOnly));
        QVERIFY(z.resize(qint64(2) << 30));
    }
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("a.csv")), dir.filePath(QStringLiteral("link.csv"))));
    const QByteArray null = QFile::encodeName(dir.filePath(QStringLiteral("null")));
    // Making a device takes root; anyone else writes through a link to the system's, which they cannot replace.
    if (::mknod(null.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), QString::fromLocal8Bit(null)));
    const QByteArray fifoIn = QFile::encodeName(dir.filePath(QStringLiteral("fifo.csv")));
    const QByteArray fifoOut = QFile::encodeName(dir.filePath(QStringLiteral("out.fifo")));
    QCOMPARE(::mkfifo(fifoIn.constData(), 0600), 0);
    QCOMPARE(::mkfifo(fifoOut.constData(), 0600), 0);
    for (QString &arg : args)
        arg.replace(QLatin1String("DIR/"), dir.path() + QLatin1Char('/'));
    says.replace("DIR/", QFile::encodeName(dir.path()) + '/');

    // The FIFOs' other ends: a writer feeding the input, a reader taking the output.
    const bool feeds = input == "FEED";
    const bool drains = args.contains(QString::fromLocal8Bit(fifoOut));
    QByteArray drained;
    std::thread feeder([&] {
        if (!feeds)
            return;
        const int fd = ::open(fifoIn.constData(), O_WRONLY);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, "a,b\r\nx,\"y\"\r\nfill", 16);
            ::close(fd);
        }
    });
    std::thread drainer([&] {
        if (!drains)
            return;
        const int fd = ::open(fifoOut.constData(), O_RDONLY);
        char buffer[4096];
        ssize_t n = 0;
        while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
            drained.append(buffer, n);
        if (fd >= 0)
            ::close(fd);
    });

    QProcess p;
    if (fullStdout)
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(Converter(), args);
    QVERIFY(p.waitForStarted());
    if (!feeds)
        p.write(input);
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(30000));
    feeder.join();
    drainer.join();
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), code);
    if (says.isEmpty()) {
        QVERIFY2(err.isEmpty(), err.constData());
    } else {
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.contains(says), err.constData());
    }
    const QByteArray written = drains ? drained : p.readAllStandardOutput();
    QVERIFY2(written.startsWith(out), written.constData());
    // Nothing read is ever written over, and no device or FIFO became a file.
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("a.csv"))), csv);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("link.csv"))).isSymLink());
    struct stat info;
    QCOMPARE(::stat(null.constData(), &info), 0);
    QVERIFY(S_ISCHR(info.st_mode));
    QCOMPARE(::stat(fifoOut.constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

QTEST_MAIN(TestTableConvert)
#include "tst_tableconvert.moc"
