// Writing tables as CSV and TSV: the quoting, the row ends, the marks and
// encodings, Save writing back what was read (byte for byte for clean files),
// the switch from Windows-1252 to UTF-8 with a mark, and the safe save.

#include "csvread.h"
#include "csvwrite.h"
#include "tableread.h"
#include "tablewrite.h"

#include "../common/smallfilesystem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAllTo(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/** A table of @p rows, captioned @p captions, in a store of @p encoding. */
TableSlot Table(const QStringList &captions, const QList<QStringList> &rows, TextEncoding encoding = TextEncoding::Ansi)
{
    TableSlot slot;
    slot.TableCells.SetEncoding(encoding);
    slot.TableColCaptions = captions;
    slot.TableColCount = int(captions.size());
    slot.TableRowCount = rows.size();
    slot.TableCells.EnsureColumns(slot.TableColCount);
    slot.TableCells.EnsureRows(slot.TableRowCount);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            slot.SetCell(r, c, rows.at(r).at(c));
    }
    return slot;
}

CsvForm Form(char separator, bool header, CsvEncoding encoding, bool mark)
{
    return CsvForm{QLatin1Char(separator), header, encoding, mark};
}

QByteArray Written(const TableSlot &slot, const CsvForm &form)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteCsv(slot, form, buffer))
        return "write failed";
    return buffer.data();
}

} // namespace

class TestCsvWrite : public QObject
{
    Q_OBJECT

private slots:
    void Quoting_data();
    void Quoting();
    void SaveAsForms_data();
    void SaveAsForms();
    void RoundTripIsByteIdentical_data();
    void RoundTripIsByteIdentical();
    void SaveSwitchesToUtf8WithAMark_data();
    void SaveSwitchesToUtf8WithAMark();
    void SaveKeepsTheFilesLineBreaks_data();
    void SaveKeepsTheFilesLineBreaks();
    void SaveAsKeepsTheTablesRowEnds_data();
    void SaveAsKeepsTheTablesRowEnds();
    void SaveIsSafe();
    void SaveOnAFullDiskKeepsTheOldFile();
};

void TestCsvWrite::Quoting_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<CsvForm>("form");
    QTest::addColumn<QByteArray>("bytes");
    const CsvForm comma = Form(',', false, CsvEncoding::Utf8, false);
    QTest::newRow("plain fields stay plain, spaces too")
        << QStringList{QStringLiteral("a"), QStringLiteral(" b "), QString()} << comma << QByteArray("a, b ,\r\n");
    QTest::newRow("the separator quotes") << QStringList{QStringLiteral("x,y"), QStringLiteral("z;w")} << comma
                                          << QByteArray("\"x,y\",z;w\r\n");
    QTest::newRow("a quote is doubled") << QStringList{QStringLiteral("say \"hi\""), QStringLiteral("\"")} << comma
                                        << QByteArray("\"say \"\"hi\"\"\",\"\"\"\"\r\n");
    QTest::newRow("CR, LF and CR LF quote, kept as they are")
        << QStringList{QStringLiteral("a\rb"), QStringLiteral("c\nd"), QStringLiteral("e\r\nf")} << comma
        << QByteArray("\"a\rb\",\"c\nd\",\"e\r\nf\"\r\n");
    QTest::newRow("semicolons quote what holds a semicolon only")
        << QStringList{QStringLiteral("1,5"), QStringLiteral("a;b")} << Form(';', false, CsvEncoding::Utf8, false)
        << QByteArray("1,5;\"a;b\"\r\n");
    QTest::newRow("TSV quotes tabs, not commas") << QStringList{QStringLiteral("a\tb"), QStringLiteral("c,d")}
                                                 << Form('\t', false, CsvEncoding::Utf8, false)
                                                 << QByteArray("\"a\tb\"\tc,d\r\n");
    QTest::newRow("Windows-1252 bytes")
        << QStringList{QStringLiteral("\u00E9"), QStringLiteral("\u20AC")}
        << Form(',', false, CsvEncoding::Windows1252, false) << QByteArray("\xE9,\x80\r\n");
    QTest::newRow("UTF-8 with its mark")
        << QStringList{QStringLiteral("\u00E9")} << Form(',', false, CsvEncoding::Utf8, true)
        << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n");
    QTest::newRow("UTF-16 LE with its mark")
        << QStringList{QStringLiteral("\u03A9"), QStringLiteral("a,b")} << Form(',', false, CsvEncoding::Utf16LE, true)
        << QByteArray("\xFF\xFE\xA9\x03,\0\"\0a\0,\0b\0\"\0\r\0\n\0", 20);
    QTest::newRow("UTF-16 BE with its mark")
        << QStringList{QStringLiteral("\u03A9")} << Form(',', false, CsvEncoding::Utf16BE, false)
        << QByteArray("\xFE\xFF\x03\xA9\0\r\0\n", 8);
}

void TestCsvWrite::Quoting()
{
    QFETCH(QStringList, cells);
    QFETCH(CsvForm, form);
    QFETCH(QByteArray, bytes);
    QStringList captions;
    for (int c = 0; c < cells.size(); ++c)
        captions.append(CsvColumnCaption(c + 1));
    // A store in either encoding writes the same.
    for (TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf8}) {
        const TableSlot slot = Table(captions, {cells}, encoding);
        QCOMPARE(Written(slot, form), bytes);
    }
}

void TestCsvWrite::SaveAsForms_data()
{
    QTest::addColumn<CsvForm>("form");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CSV (comma separated)") << CsvCommaForm() << QByteArray("N\xC3\xA4me,x\r\n\xC3\xA9,\"1,5\"\r\n");
    QTest::newRow("TSV (tab separated)") << CsvTabForm() << QByteArray("N\xC3\xA4me\tx\r\n\xC3\xA9\t1,5\r\n");
    QTest::newRow("CSV for spreadsheets")
        << CsvSpreadsheetForm() << QByteArray("\xEF\xBB\xBFN\xC3\xA4me,x\r\n\xC3\xA9,\"1,5\"\r\n");
}

void TestCsvWrite::SaveAsForms()
{
    QFETCH(CsvForm, form);
    QFETCH(QByteArray, bytes);
    QVERIFY(form.header);
    // A table read from a Windows-1252 file, saved as one of the CSV forms.
    const TableSlot slot = Table({QStringLiteral("N\u00E4me"), QStringLiteral("x")},
                                 {{QStringLiteral("\u00E9"), QStringLiteral("1,5")}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    TableSaveOptions options{TableSaveForm::Csv, DefaultTableColour, QString()};
    options.csvForm = form;
    QVERIFY(SaveTableToFile(slot, path, options).ok());
    QCOMPARE(ReadAll(path), bytes);
}

void TestCsvWrite::RoundTripIsByteIdentical_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("header");
    QTest::newRow("comma, UTF-8") << QStringLiteral("a.csv")
                                  << QByteArray("id,name\r\n1,J\xC3\xBCrgen\r\n2,\"Smith, J.\"\r\n") << true;
    QTest::newRow("semicolon, Windows-1252")
        << QStringLiteral("b.csv") << QByteArray("Name;Betrag\r\nK\xF6ln;\"1;5\"\r\n\x80;2,50\r\n") << true;
    QTest::newRow("UTF-8 with its mark") << QStringLiteral("c.csv")
                                         << QByteArray("\xEF\xBB\xBFx,y\r\n\xE2\x82\xAC,\"\"\"q\"\"\"\r\n") << true;
    QTest::newRow("quoted line breaks, a lone LF among them")
        << QStringLiteral("d.csv") << QByteArray("a,b\r\n\"one\ntwo\",\"x\r\ny\"\r\n,\r\n") << true;
    QTest::newRow("TSV with a quoted tab") << QStringLiteral("e.tsv") << QByteArray("a\tb\r\n\"1\t2\"\t3\r\n") << true;
    QTest::newRow("bar separated") << QStringLiteral("f.csv") << QByteArray("a|b|c\r\n1|\"2|3\"|4\r\n") << true;
    QTest::newRow("no header row") << QStringLiteral("g.csv") << QByteArray("1,2\r\n3,4\r\n") << false;
    QTest::newRow("UTF-16 LE with its mark")
        << QStringLiteral("h.csv") << QByteArray("\xFF\xFE" "a\0,\0\xA9\x03\r\0\n\0" "1\0,\0" "2\0\r\0\n\0", 22) << true;
    QTest::newRow("UTF-16 BE with its mark, a quoted field")
        << QStringLiteral("i.csv") << QByteArray("\xFE\xFF" "\0a\0;\x03\xA9\0\r\0\n" "\0\"\0;\0\"\0;\0x\0\r\0\n", 26) << true;
}

void TestCsvWrite::RoundTripIsByteIdentical()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, header);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WriteAllTo(path, bytes));
    TableSlot slot;
    CsvForm form = DetectCsvForm(bytes, path).form;
    form.header = header;
    ApplyReadResult(slot, ReadCsvFile(path, form));
    QCOMPARE(int(slot.TableSaveFormat), int(TableSaveForm::Csv));
    slot.TablePath = path;
    QVERIFY(QFile::remove(path));
    const CsvForm before = slot.TableCsvForm;
    QVERIFY(SaveTableSlot(slot, DefaultTableColour).ok());
    QCOMPARE(ReadAll(path), bytes);
    QVERIFY(slot.TableCsvForm == before);
}

void TestCsvWrite::SaveSwitchesToUtf8WithAMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("encoding");
    const QByteArray ansi("k;v\r\n\xE9;1\r\n");
    QTest::newRow("a character that fits keeps Windows-1252")
        << ansi << 0 << 1 << QStringLiteral("5 \u20AC") << QByteArray("k;v\r\n\xE9;5 \x80\r\n")
        << int(CsvEncoding::Windows1252);
    QTest::newRow("a character beyond it makes UTF-8 with a mark")
        << ansi << 0 << 1 << QStringLiteral("\u03A9") << QByteArray("\xEF\xBB\xBFk;v\r\n\xC3\xA9;\xCE\xA9\r\n")
        << int(CsvEncoding::Utf8);
    QTest::newRow("a caption beyond it too")
        << ansi << -1 << 0 << QStringLiteral("\u0416") << QByteArray("\xEF\xBB\xBF\xD0\x96;v\r\n\xC3\xA9;1\r\n")
        << int(CsvEncoding::Utf8);
    QTest::newRow("bytes that would read back as UTF-8 make UTF-8 too")
        << ansi << 0 << 0 << QStringLiteral("\u00C3\u00A9")
        << QByteArray("\xEF\xBB\xBFk;v\r\n\xC3\x83\xC2\xA9;1\r\n") << int(CsvEncoding::Utf8);
    QTest::newRow("UTF-8 with a mark stays so")
        << QByteArray("\xEF\xBB\xBFk;v\r\n\xC3\xA9;1\r\n") << 0 << 1 << QStringLiteral("2")
        << QByteArray("\xEF\xBB\xBFk;v\r\n\xC3\xA9;2\r\n") << int(CsvEncoding::Utf8);
}

void TestCsvWrite::SaveSwitchesToUtf8WithAMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, edit);
    QFETCH(QByteArray, saved);
    QFETCH(int, encoding);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    QVERIFY(WriteAllTo(path, bytes));
    TableSlot slot;
    ApplyReadResult(slot, ReadTableFromFile(path));
    slot.TablePath = path;
    if (row < 0)
        slot.TableColCaptions[col] = edit;
    else
        slot.SetCell(row, col, edit);
    slot.TableModified = true;
    QVERIFY(SaveTableSlot(slot, DefaultTableColour).ok());
    QVERIFY(!slot.TableModified);
    QCOMPARE(ReadAll(path), saved);
    // The slot remembers what was written, and the file reads back the same.
    QCOMPARE(int(slot.TableCsvForm.encoding), encoding);
    QCOMPARE(slot.TableCsvForm.byteOrderMark, saved.startsWith("\xEF\xBB\xBF"));
    const TableReadResult back = ReadTableFromFile(path);
    QCOMPARE(int(back.csvForm->encoding), encoding);
    QCOMPARE(row < 0 ? back.TableColCaptions.at(col) : back.TableCells.Cell(row, col), edit);
}

void TestCsvWrite::SaveKeepsTheFilesLineBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("edit"); // as the grid stores it: line breaks as CR LF; null for none
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("LF") << QByteArray("a,b\n1,2\n3,4\n") << 1 << 1 << QStringLiteral("x")
                        << QByteArray("a,b\n1,2\n3,x\n");
    QTest::newRow("CR LF") << QByteArray("a,b\r\n1,2\r\n3,4\r\n") << 0 << 0 << QStringLiteral("y")
                           << QByteArray("a,b\r\ny,2\r\n3,4\r\n");
    QTest::newRow("CR") << QByteArray("a,b\r1,2\r3,4\r") << 0 << 1 << QStringLiteral("z")
                        << QByteArray("a,b\r1,z\r3,4\r");
    QTest::newRow("no line end after the last row")
        << QByteArray("a;b\n1;2\n3;4") << 1 << 0 << QStringLiteral("q")
        << QByteArray("a;b\n1;2\nq;4");
    QTest::newRow("no line end after the last row, CR LF")
        << QByteArray("a,b\r\n1,2") << 0 << 1 << QStringLiteral("w") << QByteArray("a,b\r\n1,w");
    QTest::newRow("a multi-line cell edited takes the file's line break")
        << QByteArray("a,b\n1,\"one\ntwo\"\n") << 0 << 1 << QStringLiteral("three\r\nfour\r\n")
        << QByteArray("a,b\n1,\"three\nfour\n\"\n");
    QTest::newRow("a multi-line cell not edited stays as it was")
        << QByteArray("n,note\n1,\"x\ny\"\n2,z\n") << 1 << 1 << QStringLiteral("w")
        << QByteArray("n,note\n1,\"x\ny\"\n2,w\n");
    QTest::newRow("a multi-line cell edited in a CR file")
        << QByteArray("a\r\"x\ry\"\r") << 0 << 0 << QStringLiteral("m\r\nn")
        << QByteArray("a\r\"m\rn\"\r");
    // Fields that already held other breaks: which break came from an edit cannot be told.
    QTest::newRow("a file whose fields hold other breaks writes every cell as it is")
        << QByteArray("a,b\r\n\"one\ntwo\",1\r\n2,3\r\n") << 1 << 1 << QStringLiteral("p\r\nq")
        << QByteArray("a,b\r\n\"one\ntwo\",1\r\n2,\"p\r\nq\"\r\n");
    QTest::newRow("a multi-line cell not edited, nothing edited")
        << QByteArray("a,b\n\"x\ny\",\"\"\"q\"\"\"\n") << 0 << 0 << QString()
        << QByteArray("a,b\n\"x\ny\",\"\"\"q\"\"\"\n");
    QTest::newRow("an empty last row keeps its line end")
        << QByteArray("a\n1") << 0 << 0 << QStringLiteral("") << QByteArray("a\n\n");
    QTest::newRow("UTF-16 LE with LF")
        << QByteArray("\xFF\xFE" "a\0\n\0" "1\0\n\0", 10) << 0 << 0 << QStringLiteral("2")
        << QByteArray("\xFF\xFE" "a\0\n\0" "2\0\n\0", 10);
}

void TestCsvWrite::SaveKeepsTheFilesLineBreaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, edit);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    QVERIFY(WriteAllTo(path, bytes));
    TableSlot slot;
    ApplyReadResult(slot, ReadTableFromFile(path));
    slot.TablePath = path;
    if (!edit.isNull()) {
        slot.SetCell(row, col, edit);
        slot.TableModified = true;
    }
    QVERIFY(SaveTableSlot(slot, DefaultTableColour).ok());
    QCOMPARE(ReadAll(path), saved);
    // What was saved opens and saves again unchanged.
    TableSlot again;
    ApplyReadResult(again, ReadTableFromFile(path));
    again.TablePath = path;
    QVERIFY(SaveTableSlot(again, DefaultTableColour).ok());
    QCOMPARE(ReadAll(path), saved);
}

void TestCsvWrite::SaveAsKeepsTheTablesRowEnds_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the CSV file read; empty for a new table
    QTest::addColumn<CsvForm>("chosen");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("a new table: CR LF after every row")
        << QByteArray() << CsvTabForm() << QByteArray("a\tb\r\n1\t\"x\ny\"\r\n");
    QTest::newRow("from an LF file without a last line end, to TSV")
        << QByteArray("a,b\n1,\"x\ny\"") << CsvTabForm() << QByteArray("a\tb\n1\t\"x\ny\"");
    QTest::newRow("from a CR file, for spreadsheets")
        << QByteArray("a;b\r1;\"x\ny\"\r") << CsvSpreadsheetForm()
        << QByteArray("\xEF\xBB\xBF" "a,b\r1,\"x\ny\"\r");
}

void TestCsvWrite::SaveAsKeepsTheTablesRowEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CsvForm, chosen);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    TableSlot slot = Table({QStringLiteral("a"), QStringLiteral("b")},
                           {{QStringLiteral("1"), QStringLiteral("x\ny")}});
    if (!bytes.isEmpty()) {
        const QString path = dir.filePath(QStringLiteral("in.csv"));
        QVERIFY(WriteAllTo(path, bytes));
        ApplyReadResult(slot, ReadTableFromFile(path));
    }
    const CsvForm form = CsvFormToWrite(slot, chosen);
    QCOMPARE(form.separator, chosen.separator);
    QCOMPARE(form.byteOrderMark, chosen.byteOrderMark);
    QCOMPARE(Written(slot, form), saved);
}

void TestCsvWrite::SaveIsSafe()
{
    QTemporaryDir dir;
    const QString block = dir.filePath(QStringLiteral("BLOCK"));
    QVERIFY(WriteAllTo(block, "not a folder"));
    const TableSlot slot = Table({QStringLiteral("a")}, {{QStringLiteral("1")}});
    TableSaveOptions options{TableSaveForm::Csv, DefaultTableColour, QString()};
    options.csvForm = CsvCommaForm();
    const TableWriteResult result = SaveTableToFile(slot, block + QStringLiteral("/x.csv"), options);
    QCOMPARE(int(result.error), int(TableFileError::CannotWrite));
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(ReadAll(block), QByteArray("not a folder"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("BLOCK")});
}

void TestCsvWrite::SaveOnAFullDiskKeepsTheOldFile()
{
    SmallFileSystem disk(64 * 1024);
    if (!disk.Ok())
        QSKIP(qPrintable(disk.Why()));
    const QString path = disk.FilePath(QStringLiteral("t.csv"));
    QVERIFY(WriteAllTo(path, "a\r\nold\r\n"));
    TableSlot slot;
    ApplyReadResult(slot, ReadTableFromFile(path));
    slot.TablePath = path;
    for (int r = 0; r < 20000; ++r)
        slot.SetCell(slot.AppendRow(), 0, QStringLiteral("a row that does not fit"));
    const TableWriteResult result = SaveTableSlot(slot, DefaultTableColour);
    QCOMPARE(int(result.error), int(TableFileError::CannotWrite));
    QVERIFY(slot.TableModified);
    QCOMPARE(ReadAll(path), QByteArray("a\r\nold\r\n"));
}

QTEST_GUILESS_MAIN(TestCsvWrite)
#include "tst_csvwrite.moc"
