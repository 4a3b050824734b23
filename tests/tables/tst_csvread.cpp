// Reading CSV and TSV into a table: the shared suite of files with the table
// a correct reader makes of each, the encodings, separators and tolerances,
// detection, the preview, and the tables that keep what cannot be shown.

#include "csvread.h"
#include "tableread.h"
#include "tableslot.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Rows = QList<QStringList>;

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

/** Every row of a read table, cell by cell. */
Rows RowsOf(const TableReadResult &read)
{
    Rows rows;
    for (qint64 r = 0; r < read.TableRowCount; ++r) {
        QStringList row;
        for (int c = 0; c < read.TableColCount; ++c)
            row.append(read.TableCells.Cell(r, c));
        rows.append(row);
    }
    return rows;
}

CsvForm Form(char separator, bool header = true, CsvEncoding encoding = CsvEncoding::Utf8)
{
    CsvForm form;
    form.separator = QLatin1Char(separator);
    form.header = header;
    form.encoding = encoding;
    return form;
}

QByteArray Utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? hi : lo);
        bytes.append(bigEndian ? lo : hi);
    }
    return bytes;
}

} // namespace

class TestCsvRead : public QObject
{
    Q_OBJECT

private slots:
    void SharedSuite_data();
    void SharedSuite();
    void Reads_data();
    void Reads();
    void DetectedFormReads_data();
    void DetectedFormReads();
    void Detection_data();
    void Detection();
    void Sniffing_data();
    void Sniffing();
    void MoreThan64Columns();
    void BinaryIsRefused();
    void LineOf100MegabytesReads();
    void Preview_data();
    void Preview();
    void ApplyKeepsTheFormInTheSlot();
    void TooLargeATableIsRefused();
    void NulCharactersAreLeftOut_data();
    void NulCharactersAreLeftOut();
    void RowEndsAreRecorded_data();
    void RowEndsAreRecorded();
};

void TestCsvRead::SharedSuite_data()
{
    QTest::addColumn<QString>("csv");
    const QString folder = QStringLiteral(LATTICA_CORPUS "/csv");
    if (QStringLiteral(LATTICA_CORPUS).isEmpty() || !QDir(folder).exists())
        QSKIP("The shared corpus is not beside the project (set LATTICA_CORPUS).");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files)
        QTest::newRow(qPrintable(name)) << QDir(folder).filePath(name);
}

void TestCsvRead::SharedSuite()
{
    QFETCH(QString, csv);
    QFile jsonFile(csv + QStringLiteral(".json"));
    QVERIFY(jsonFile.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonArray expected = QJsonDocument::fromJson(jsonFile.readAll(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);

    // As the windows open it: the detected form, the first row as captions.
    const TableReadResult read = ReadTableFromFile(csv, TableFileForm::Csv);
    QVERIFY2(read.ok(), qPrintable(read.reason));
    QCOMPARE(int(read.form), int(TableFileForm::Csv));
    QVERIFY(read.csvForm);
    QCOMPARE(read.csvForm->separator, QLatin1Char(','));
    QCOMPARE(read.unterminatedQuoteLine, 0);
    QCOMPARE(read.TableRowCount, qint64(expected.size()));
    QVERIFY(!expected.isEmpty());
    QStringList keys = expected.first().toObject().keys();
    QStringList captions = read.TableColCaptions;
    keys.sort();
    captions.sort();
    QCOMPARE(captions, keys);
    for (qint64 r = 0; r < read.TableRowCount; ++r) {
        const QJsonObject row = expected.at(r).toObject();
        for (int c = 0; c < read.TableColCount; ++c) {
            const QString caption = read.TableColCaptions.at(c);
            QVERIFY2(read.TableCells.Cell(r, c) == row.value(caption).toString(),
                     qPrintable(QStringLiteral("row %1, %2: %3").arg(r).arg(caption, read.TableCells.Cell(r, c))));
        }
    }
}

void TestCsvRead::Reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvForm>("form");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<qint64>("unterminatedLine");
    QTest::addColumn<bool>("byteOrderMark");

    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const Rows oneTwoThree{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}};
    QTest::newRow("LF") << QByteArray("a,b,c\n1,2,3\n") << Form(',') << abc << oneTwoThree << qint64(0) << false;
    QTest::newRow("CR LF") << QByteArray("a,b,c\r\n1,2,3\r\n") << Form(',') << abc << oneTwoThree << qint64(0)
                           << false;
    QTest::newRow("CR") << QByteArray("a,b,c\r1,2,3\r") << Form(',') << abc << oneTwoThree << qint64(0) << false;
    QTest::newRow("last line without a line end")
        << QByteArray("a,b,c\r\n1,2,3") << Form(',') << abc << oneTwoThree << qint64(0) << false;
    QTest::newRow("semicolons in Windows-1252 as spreadsheets write them")
        << QByteArray("Name;Stadt;Betrag\r\nJ\xFCrgen;K\xF6ln;\"1,50 \x80\"\r\nZo\xEB;\"a;b\";2\r\n")
        << Form(';', true, CsvEncoding::Windows1252)
        << QStringList{QStringLiteral("Name"), QStringLiteral("Stadt"), QStringLiteral("Betrag")}
        << Rows{{QStringLiteral("J\u00FCrgen"), QStringLiteral("K\u00F6ln"), QStringLiteral("1,50 \u20AC")},
                {QStringLiteral("Zo\u00EB"), QStringLiteral("a;b"), QStringLiteral("2")}}
        << qint64(0) << false;
    QTest::newRow("UTF-8 with its byte-order mark")
        << QByteArray("\xEF\xBB\xBFn\xC3\xA4me,x\r\n\xC3\xA9t\xC3\xA9,\xE2\x82\xAC\r\n") << Form(',')
        << QStringList{QStringLiteral("n\u00E4me"), QStringLiteral("x")}
        << Rows{{QStringLiteral("\u00E9t\u00E9"), QStringLiteral("\u20AC")}} << qint64(0) << true;
    QTest::newRow("UTF-16 LE with its mark")
        << Utf16(QStringLiteral("k\u00F6,\u03A9\r\n\"x,y\",\u20AC\r\n"), false)
        << Form(',', true, CsvEncoding::Utf16LE) << QStringList{QStringLiteral("k\u00F6"), QStringLiteral("\u03A9")}
        << Rows{{QStringLiteral("x,y"), QStringLiteral("\u20AC")}} << qint64(0) << true;
    QTest::newRow("UTF-16 BE with its mark")
        << Utf16(QStringLiteral("k\u00F6;\u03A9\r\n\"x;y\";\u20AC\r\n"), true)
        << Form(';', true, CsvEncoding::Utf16BE) << QStringList{QStringLiteral("k\u00F6"), QStringLiteral("\u03A9")}
        << Rows{{QStringLiteral("x;y"), QStringLiteral("\u20AC")}} << qint64(0) << true;
    QTest::newRow("quoted tabs in TSV")
        << QByteArray("a\tb\r\n\"x\ty\"\t\"say \"\"hi\"\"\"\r\n") << Form('\t')
        << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << Rows{{QStringLiteral("x\ty"), QStringLiteral("say \"hi\"")}} << qint64(0) << false;
    QTest::newRow("ragged rows: short padded, long ones widen")
        << QByteArray("a,b\n1\n1,2,3,4\n,\n") << Form(',')
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Column_3"),
                       QStringLiteral("Column_4")}
        << Rows{{QStringLiteral("1"), QString(), QString(), QString()},
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                {QString(), QString(), QString(), QString()}}
        << qint64(0) << false;
    QTest::newRow("without a header every column is Column_n")
        << QByteArray("a,b\n1,2,3\n") << Form(',', false)
        << QStringList{QStringLiteral("Column_1"), QStringLiteral("Column_2"), QStringLiteral("Column_3")}
        << Rows{{QStringLiteral("a"), QStringLiteral("b"), QString()},
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}}
        << qint64(0) << false;
    QTest::newRow("line breaks inside quotes kept exactly, a lone LF too")
        << QByteArray("h1,h2\r\n\"one\ntwo\",\"three\r\nfour\rfive\"\r\n") << Form(',')
        << QStringList{QStringLiteral("h1"), QStringLiteral("h2")}
        << Rows{{QStringLiteral("one\ntwo"), QStringLiteral("three\r\nfour\rfive")}} << qint64(0) << false;
    QTest::newRow("an unterminated quote runs to the end and names its line")
        << QByteArray("a,b\r\n1,2\r\n3,\"open\r\n4,5\r\n6,7") << Form(',')
        << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << Rows{{QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("3"), QStringLiteral("open\r\n4,5\r\n6,7")}}
        << qint64(3) << false;
    QTest::newRow("the line of the quote counts quoted line breaks before it")
        << QByteArray("a\n\"x\ny\"\n\"never") << Form(',') << QStringList{QStringLiteral("a")}
        << Rows{{QStringLiteral("x\ny")}, {QStringLiteral("never")}} << qint64(4) << false;
    QTest::newRow("text after a closing quote stays, a quote inside a plain field too")
        << QByteArray("a,b\n\"x\"y,ab\"c\n") << Form(',') << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << Rows{{QStringLiteral("xy"), QStringLiteral("ab\"c")}} << qint64(0) << false;
    QTest::newRow("empty fields and empty lines") << QByteArray("a,b\n,\n\n\"\",x\n") << Form(',')
                                                  << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                                  << Rows{{QString(), QString()}, {QString(), QString()},
                                                          {QString(), QStringLiteral("x")}}
                                                  << qint64(0) << false;
    QTest::newRow("an empty file: one column, no rows")
        << QByteArray() << Form(',') << QStringList{QStringLiteral("Column_1")} << Rows{} << qint64(0) << false;
    QTest::newRow("only a mark: one column, no rows")
        << QByteArray("\xEF\xBB\xBF") << Form(',') << QStringList{QStringLiteral("Column_1")} << Rows{} << qint64(0)
        << true;
    QTest::newRow("a header alone") << QByteArray("x;y\r\n") << Form(';')
                                    << QStringList{QStringLiteral("x"), QStringLiteral("y")} << Rows{} << qint64(0)
                                    << false;
    QTest::newRow("a field of the separator's line end at the very end")
        << QByteArray("a,b\n1,") << Form(',') << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << Rows{{QStringLiteral("1"), QString()}} << qint64(0) << false;
}

void TestCsvRead::Reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CsvForm, form);
    QFETCH(QStringList, captions);
    QFETCH(Rows, rows);
    QFETCH(qint64, unterminatedLine);
    QFETCH(bool, byteOrderMark);
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("t.csv"), bytes);
    QVERIFY(!path.isEmpty());
    const TableReadResult read = ReadCsvFile(path, form);
    QVERIFY2(read.ok(), qPrintable(read.reason));
    QCOMPARE(read.TableColCaptions, captions);
    QCOMPARE(read.TableColCount, captions.size());
    QCOMPARE(RowsOf(read), rows);
    QCOMPARE(read.unterminatedQuoteLine, unterminatedLine);
    QCOMPARE(read.csvColumnsDropped, 0);
    QVERIFY(read.csvForm);
    QCOMPARE(read.csvForm->separator, form.separator);
    QCOMPARE(int(read.csvForm->encoding), int(form.encoding));
    QCOMPARE(read.csvForm->header, form.header);
    QCOMPARE(read.csvForm->byteOrderMark, byteOrderMark);
}

void TestCsvRead::NulCharactersAreLeftOut_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvForm>("form");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<qint64>("dropped");
    // What the suite writes of a cell it must read back: no cell keeps a NUL.
    QTest::newRow("U+0000 in UTF-16 cells")
        << Utf16(QStringLiteral("a,b\r\nx") + QChar(0) + QStringLiteral("y,") + QChar(0) + QStringLiteral("\r\n"), false)
        << Form(',', true, CsvEncoding::Utf16LE) << Rows{{QStringLiteral("xy"), QString()}} << qint64(2);
    const QByteArray filler(70000, 'f');
    QTest::newRow("a NUL byte past the first 64 KiB of UTF-8")
        << "a\r\n" + filler + "\r\nz" + QByteArray(1, '\0') + "z\r\n" << Form(',')
        << Rows{{QString::fromLatin1(filler)}, {QStringLiteral("zz")}} << qint64(1);
}

void TestCsvRead::NulCharactersAreLeftOut()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CsvForm, form);
    QFETCH(Rows, rows);
    QFETCH(qint64, dropped);
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("n.csv"), bytes);
    const TableReadResult read = ReadCsvFile(path, form);
    QVERIFY2(read.ok(), qPrintable(read.reason));
    QCOMPARE(RowsOf(read), rows);
    QCOMPARE(read.csvNulsDropped, dropped);
}

void TestCsvRead::DetectedFormReads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("encoding");
    // Valid UTF-8 near the start but not later: the whole file decides, nothing turns into U+FFFD.
    QByteArray late = "a;b\r\n\xC3\xA9;1\r\n";
    Rows lateRows{{QStringLiteral("\u00C3\u00A9"), QStringLiteral("1")}};
    while (late.size() < 70000) {
        late += "x;y\r\n";
        lateRows.append({QStringLiteral("x"), QStringLiteral("y")});
    }
    late += "\xE9t\xE9;2\r\n";
    lateRows.append({QStringLiteral("\u00E9t\u00E9"), QStringLiteral("2")});
    QTest::newRow("Windows-1252 after 64 KiB of UTF-8") << QStringLiteral("late.csv") << late << lateRows
                                                         << int(CsvEncoding::Windows1252);
    QTest::newRow("a .tab name means tab") << QStringLiteral("x.TAB") << QByteArray("a,b\tc\n1,2\t3\n")
                                           << Rows{{QStringLiteral("1,2"), QStringLiteral("3")}}
                                           << int(CsvEncoding::Utf8);
}

void TestCsvRead::DetectedFormReads()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    QFETCH(int, encoding);
    QTemporaryDir dir;
    const QString path = Write(dir, name, bytes);
    const TableReadResult read = ReadTableFromFile(path);
    QVERIFY2(read.ok(), qPrintable(read.reason));
    QCOMPARE(RowsOf(read), rows);
    QCOMPARE(int(read.csvForm->encoding), encoding);
}

void TestCsvRead::Detection_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("byteOrderMark");
    QTest::addColumn<bool>("binary");
    const QString csv = QStringLiteral("t.csv");
    QTest::newRow("ASCII commas") << QByteArray("a,b\n1,2\n") << csv << QChar(u',') << int(CsvEncoding::Utf8) << false
                                  << false;
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF" "a;b\n1;2\n") << csv << QChar(u';')
                                << int(CsvEncoding::Utf8) << true << false;
    QTest::newRow("valid UTF-8") << QByteArray("\xC3\xA4|b\n1|2\n") << csv << QChar(u'|') << int(CsvEncoding::Utf8)
                                 << false << false;
    QTest::newRow("Windows-1252") << QByteArray("\xE4;b\n1;2\n") << csv << QChar(u';')
                                  << int(CsvEncoding::Windows1252) << false << false;
    QTest::newRow("UTF-16 LE mark, NULs and all")
        << Utf16(QStringLiteral("a\tb\n1\t2\n"), false) << csv << QChar(u'\t') << int(CsvEncoding::Utf16LE) << true
        << false;
    QTest::newRow("UTF-16 BE mark") << Utf16(QStringLiteral("a;b\n"), true) << csv << QChar(u';')
                                    << int(CsvEncoding::Utf16BE) << true << false;
    QTest::newRow(".tsv means tab whatever the lines") << QByteArray("a,b,c\n1,2,3\n") << QStringLiteral("x.tsv")
                                                      << QChar(u'\t') << int(CsvEncoding::Utf8) << false << false;
    QTest::newRow("a NUL byte: binary") << QByteArray("PK\x03\x04\x00\x00,x", 8) << csv << QChar(u',')
                                        << int(CsvEncoding::Utf8) << false << true;
    // A character cut by the end of the 64 KiB looked at is still UTF-8.
    QByteArray cut = QByteArray("a,b\n") + QByteArray(CsvDetectionBytes - 5, 'x') + "\xC3";
    QTest::newRow("UTF-8 cut at the end of the head")
        << cut << csv << QChar(u',') << int(CsvEncoding::Utf8) << false << false;
    QTest::newRow("a NUL past 64 KiB is no matter")
        << QByteArray("a,b\n") + QByteArray(CsvDetectionBytes, 'x') + QByteArray(1, '\0') << csv << QChar(u',')
        << int(CsvEncoding::Utf8) << false << false;
}

void TestCsvRead::Detection()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, name);
    QFETCH(QChar, separator);
    QFETCH(int, encoding);
    QFETCH(bool, byteOrderMark);
    QFETCH(bool, binary);
    const CsvDetection found = DetectCsvForm(head, name);
    QCOMPARE(found.binary, binary);
    QCOMPARE(found.form.separator, separator);
    QCOMPARE(int(found.form.encoding), encoding);
    QCOMPARE(found.form.byteOrderMark, byteOrderMark);
    QVERIFY(found.form.header);
}

void TestCsvRead::Sniffing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("commas") << QStringLiteral("a,b,c\n1,2,3\n") << QChar(u',');
    QTest::newRow("semicolons with decimal commas") << QStringLiteral("x;y\n1,5;2\n3,25;4,5\n7;8\n") << QChar(u';');
    QTest::newRow("tabs") << QStringLiteral("a\tb\n1\t2\n") << QChar(u'\t');
    QTest::newRow("bars") << QStringLiteral("a|b|c\n1|2|3\n") << QChar(u'|');
    QTest::newRow("separators inside quotes do not count")
        << QStringLiteral("\"a;b;c\",d\n\"1;2\",3\n\"x;y;z;w\",4\n") << QChar(u',');
    QTest::newRow("a tie goes to the comma first") << QStringLiteral("a,b;c\n1,2;3\n") << QChar(u',');
    QTest::newRow("a tie of semicolon and tab goes to the semicolon")
        << QStringLiteral("a;b\tc\n1;2\t3\n") << QChar(u';');
    QTest::newRow("a tie of tab and bar goes to the tab") << QStringLiteral("a|b\tc\n") << QChar(u'\t');
    QTest::newRow("the most consistent count wins over the most fields")
        << QStringLiteral("a;b\n1;2\n3;4\nx,y,z,w,v\n") << QChar(u';');
    QTest::newRow("nothing found: one column (comma)") << QStringLiteral("alpha\nbeta\n") << QChar(u',');
    QTest::newRow("only the first 20 lines count")
        << QString(QStringLiteral("a|b\n").repeated(20) + QStringLiteral("1,2,3\n").repeated(40)) << QChar(u'|');
    QTest::newRow("last line without a line end counts") << QStringLiteral("a;b") << QChar(u';');
}

void TestCsvRead::Sniffing()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QCOMPARE(SniffCsvSeparator(text), separator);
    // Detection agrees for a .csv name.
    QCOMPARE(DetectCsvForm(text.toUtf8(), QStringLiteral("x.csv")).form.separator, separator);
}

void TestCsvRead::MoreThan64Columns()
{
    QByteArray bytes;
    for (int c = 1; c <= 70; ++c)
        bytes += (c > 1 ? "," : "") + QByteArray("h") + QByteArray::number(c);
    bytes += "\r\n";
    for (int c = 1; c <= 66; ++c)
        bytes += (c > 1 ? "," : "") + QByteArray::number(c);
    bytes += "\r\n";
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("wide.csv"), bytes);
    const TableReadResult read = ReadCsvFile(path, Form(','));
    QVERIFY(read.ok());
    QCOMPARE(read.TableColCount, 64);
    QCOMPARE(read.TableColCaptions.size(), 64);
    QCOMPARE(read.TableColCaptions.last(), QStringLiteral("h64"));
    QCOMPARE(read.csvColumnsDropped, 6);
    QCOMPARE(read.TableCells.Cell(0, 63), QStringLiteral("64"));
    QCOMPARE(read.TableCells.Cell(0, 64), QString());

    TableSlot slot;
    ApplyReadResult(slot, ReadCsvFile(path, Form(',', false)));
    QVERIFY(slot.TableCsvColumnsDropped);
    QCOMPARE(slot.TableColCount, 64);
    QCOMPARE(slot.TableRowCount, qint64(2));
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("h1"));
}

void TestCsvRead::BinaryIsRefused()
{
    QTemporaryDir dir;
    QByteArray bytes("\x7F" "ELF\x02\x01\x01\x00\x00\x00,a\n", 14);
    const QString path = Write(dir, QStringLiteral("prog.csv"), bytes);
    for (const TableReadResult &read : {ReadTableFromFile(path), ReadCsvFile(path, Form(','))}) {
        QCOMPARE(int(read.error), int(TableFileError::CannotRead));
        QCOMPARE(read.TableColCount, 0);
        QCOMPARE(read.TableRowCount, qint64(0));
    }
    // The same bytes read as UTF-16 are text.
    QVERIFY(ReadCsvFile(path, Form(',', true, CsvEncoding::Utf16LE)).ok());
}

void TestCsvRead::LineOf100MegabytesReads()
{
    QTemporaryDir dir;
    const qint64 size = qint64(100) << 20;
    QByteArray bytes("a,b\r\n\"");
    bytes.append(QByteArray(size, 'z'));
    bytes.append("\",end\r\n");
    const QString path = Write(dir, QStringLiteral("long.csv"), bytes);
    bytes.clear();
    const TableReadResult read = ReadCsvFile(path, Form(','));
    QVERIFY(read.ok());
    QCOMPARE(read.TableRowCount, qint64(1));
    const QByteArrayView cell = read.TableCells.CellBytes(0, 0);
    QCOMPARE(cell.size(), size);
    QVERIFY(cell.startsWith("zzz") && cell.endsWith("zzz"));
    QCOMPARE(read.TableCells.Cell(0, 1), QStringLiteral("end"));
}

void TestCsvRead::Preview_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvForm>("form");
    QTest::addColumn<int>("rows");
    QTest::addColumn<Rows>("preview");
    QTest::newRow("records, not lines") << QByteArray("a,b\r\n\"x\r\ny\",\"q\"\"\"\r\n3,4\r\n") << Form(',') << 20
                                        << Rows{{QStringLiteral("a"), QStringLiteral("b")},
                                                {QStringLiteral("x\r\ny"), QStringLiteral("q\"")},
                                                {QStringLiteral("3"), QStringLiteral("4")}};
    QTest::newRow("only as many rows as asked")
        << QByteArray("1\n2\n3\n4\n") << Form(',') << 2 << Rows{{QStringLiteral("1")}, {QStringLiteral("2")}};
    QTest::newRow("Windows-1252 with semicolons")
        << QByteArray("\xE9;\x80\n") << Form(';', true, CsvEncoding::Windows1252) << 20
        << Rows{{QStringLiteral("\u00E9"), QStringLiteral("\u20AC")}};
    QTest::newRow("the mark is skipped") << QByteArray("\xEF\xBB\xBFx\ty") << Form('\t') << 20
                                         << Rows{{QStringLiteral("x"), QStringLiteral("y")}};
    QTest::newRow("UTF-16 BE") << Utf16(QStringLiteral("\u03A9|b\n"), true) << Form('|', true, CsvEncoding::Utf16BE)
                               << 20 << Rows{{QStringLiteral("\u03A9"), QStringLiteral("b")}};
    QTest::newRow("CR line ends and empty fields")
        << QByteArray("a,,b\r,\r") << Form(',') << 20
        << Rows{{QStringLiteral("a"), QString(), QStringLiteral("b")}, {QString(), QString()}};
}

void TestCsvRead::Preview()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CsvForm, form);
    QFETCH(int, rows);
    QFETCH(Rows, preview);
    QCOMPARE(PreviewCsv(bytes, form, rows), preview);
}

void TestCsvRead::ApplyKeepsTheFormInTheSlot()
{
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("s.csv"), QByteArray("a;b\r\n\xE9;2\r\n"));
    TableSlot slot;
    slot.TableSaveFormat = TableSaveForm::TableFile;
    ApplyReadResult(slot, ReadTableFromFile(path));
    QCOMPARE(int(slot.TableSaveFormat), int(TableSaveForm::Csv));
    QCOMPARE(slot.TableCsvForm.separator, QLatin1Char(';'));
    QCOMPARE(int(slot.TableCsvForm.encoding), int(CsvEncoding::Windows1252));
    QVERIFY(slot.TableCsvForm.header);
    QVERIFY(!slot.TableCsvForm.byteOrderMark);
    QVERIFY(!slot.TableCsvColumnsDropped);
    QVERIFY(!slot.TableModified);
    QCOMPARE(slot.TableColCaptions, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("\u00E9"));
    slot.ClearTable();
    QVERIFY(slot.TableCsvForm == CsvForm());
}

void TestCsvRead::TooLargeATableIsRefused()
{
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("t.csv"), QByteArray("a,b\n").repeated(1000));
    // 1000 rows of 2 references take 16000 bytes: more than half of 30000, less than half of 40000.
    TableReadLimits limits;
    limits.physicalMemory = 30000;
    const TableReadResult refused = ReadCsvFile(path, Form(','), limits);
    QCOMPARE(int(refused.error), int(TableFileError::OutOfMemory));
    QCOMPARE(refused.TableColCount, 0);
    limits.physicalMemory = 40000;
    const TableReadResult read = ReadCsvFile(path, Form(','), limits);
    QVERIFY(read.ok());
    QCOMPARE(read.TableRowCount, qint64(999));
}

void TestCsvRead::RowEndsAreRecorded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rowEnd");
    QTest::addColumn<bool>("finalRowEnd");
    QTest::addColumn<bool>("breaksAreRowEnds");
    const int crLf = int(CsvRowEnd::CrLf);
    const int lf = int(CsvRowEnd::Lf);
    const int cr = int(CsvRowEnd::Cr);
    QTest::newRow("LF") << QByteArray("a,b\n1,2\n") << lf << true << true;
    QTest::newRow("CR LF") << QByteArray("a,b\r\n1,2\r\n") << crLf << true << true;
    QTest::newRow("CR") << QByteArray("a,b\r1,2\r") << cr << true << true;
    QTest::newRow("no row end after the last row") << QByteArray("a,b\n1,2") << lf << false << true;
    QTest::newRow("an empty line last is a row that ended")
        << QByteArray("a\n1\n\n") << lf << true << true;
    QTest::newRow("the first row end decides")
        << QByteArray("a,b\r\n1,2\n3,4\r") << crLf << true << true;
    QTest::newRow("LF inside a field of an LF file")
        << QByteArray("\"a\nb\",c\n\"1\n2\",3\n") << lf << true << true;
    QTest::newRow("CR LF inside a field of an LF file")
        << QByteArray("a,b\n\"1\r\n2\",3\n") << lf << true << false;
    QTest::newRow("LF inside a field of a CR LF file")
        << QByteArray("a,b\r\n\"1\n2\",3\r\n") << crLf << true << false;
    QTest::newRow("CR inside a field of a CR LF file")
        << QByteArray("a,b\r\n\"1\r2\",3\r\n") << crLf << true << false;
    QTest::newRow("a quote never closed: the last row has no end of its own")
        << QByteArray("a,b\r\n1,\"2\r\n3,4\r\n") << crLf << false << true;
    QTest::newRow("one row, no row end: the defaults")
        << QByteArray("a,b") << crLf << false << true;
    QTest::newRow("UTF-16 LE with LF")
        << Utf16(QStringLiteral("a\n\"1\n2\"\n"), false) << lf << true << true;
}

void TestCsvRead::RowEndsAreRecorded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rowEnd);
    QFETCH(bool, finalRowEnd);
    QFETCH(bool, breaksAreRowEnds);
    QTemporaryDir dir;
    const TableReadResult read = ReadTableFromFile(Write(dir, QStringLiteral("t.csv"), bytes));
    QVERIFY(read.ok());
    QVERIFY(read.csvForm);
    QCOMPARE(int(read.csvForm->rowEnd), rowEnd);
    QCOMPARE(read.csvForm->finalRowEnd, finalRowEnd);
    QCOMPARE(read.csvForm->breaksAreRowEnds, breaksAreRowEnds);
}

QTEST_GUILESS_MAIN(TestCsvRead)
#include "tst_csvread.moc"
