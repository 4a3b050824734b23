#include "tableread.h"

#include <QFile>
#include <QtTest>

#include <random>

/**
 * A file read in parts, on several threads, gives exactly the table that
 * reading it in one part gives, wherever the parts are split.
 */
class TestTableReadParts : public QObject
{
    Q_OBJECT
private slots:
    void sameTableInAnyParts_data();
    void sameTableInAnyParts();
    void progressCountsTheWholeFile();
};

namespace {

QByteArray Fixture(const char *name)
{
    QFile file(QStringLiteral(LATTICA_TEST_DATA "/tables/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** Some text for a cell: letters, now and then a space, a comma, a bar, a non-ASCII letter. */
QByteArray Text(std::mt19937 &rng, bool utf8)
{
    static const char *pieces[] = {"ab", "xyz", " ", ",", "|", "q", "0", "Lorem", "\\"};
    QByteArray text;
    const int n = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int i = 0; i < n; ++i) {
        if (std::uniform_int_distribution<int>(0, 40)(rng) == 0)
            text += utf8 ? "\xC3\xA9" : "\xE9";
        else
            text += pieces[std::uniform_int_distribution<int>(0, 8)(rng)];
    }
    return text;
}

/**
 * A table file of @p rows rows whose cells have one to three lines joined by
 * CR LF or a bare LF, escaped marker-like lines, comments among the rows, and
 * optionally a very long last cell.
 */
QByteArray TableFile(int rows, bool utf8, bool longLastCell, std::mt19937 &rng)
{
    QByteArray bytes(";\r\n!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n!Name\r\n!Kind\r\n!Note\r\n");
    for (int r = 0; r < rows; ++r) {
        bytes += "@row_" + QByteArray::number(r + 1) + "\r\n";
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0)
            bytes += "; a comment among the rows\r\n";
        const int cols = std::uniform_int_distribution<int>(1, 4)(rng); // fewer or more than captions
        for (int c = 0; c < cols; ++c) {
            bytes += "@col_" + QByteArray::number(c + 1) + "\r\n";
            const int lines = std::uniform_int_distribution<int>(1, 3)(rng);
            for (int l = 0; l < lines; ++l) {
                if (l > 0)
                    bytes += std::uniform_int_distribution<int>(0, 1)(rng) ? "\r\n" : "\n";
                if (std::uniform_int_distribution<int>(0, 15)(rng) == 0)
                    bytes += "\\@row not a row";
                bytes += Text(rng, utf8);
            }
            bytes += "\r\n";
        }
    }
    if (longLastCell)
        bytes += "@row_last\r\n@col_1\r\n" + QByteArray(100000, 'w');
    return bytes;
}

/** A delimited text: bars and quotes as delimiters, empty lines, comments, CR LF, LF and CR. */
QByteArray DelimitedText(int rows, bool utf8, bool longLastLine, std::mt19937 &rng)
{
    static const char *ends[] = {"\r\n", "\n", "\r", "\r\n"};
    QByteArray bytes;
    for (int r = 0; r < rows; ++r) {
        const int kind = std::uniform_int_distribution<int>(0, 19)(rng);
        if (kind == 0) {
            bytes += "; comment";
        } else if (kind == 1) {
            // an empty line: a row of empty cells
        } else {
            const char delim = kind % 3 == 0 ? '"' : '|';
            const int fields = std::uniform_int_distribution<int>(1, 5)(rng);
            for (int f = 0; f < fields; ++f) {
                if (f > 0)
                    bytes += ',';
                if (std::uniform_int_distribution<int>(0, 7)(rng) == 0)
                    bytes += "12";
                else
                    bytes += delim + Text(rng, utf8) + delim;
            }
        }
        bytes += ends[std::uniform_int_distribution<int>(0, 3)(rng)];
    }
    if (longLastLine)
        bytes += "|" + QByteArray(100000, 'w') + "|,|end|";
    return bytes;
}

TableReadResult Read(bool tableFile, const QByteArray &bytes, int parts)
{
    TableReadLimits limits;
    limits.parts = parts;
    return tableFile ? ParseTableFile(bytes, limits) : ParseDelimitedText(bytes, limits);
}

} // namespace

void TestTableReadParts::sameTableInAnyParts_data()
{
    QTest::addColumn<bool>("tableFile");
    QTest::addColumn<QByteArray>("bytes");
    std::mt19937 rng(4711);
    QTest::newRow("example.tbx") << true << Fixture("example.tbx");
    QTest::newRow("edge.tbx") << true << Fixture("edge.tbx");
    QTest::newRow("every-delimiter.tbx") << true << Fixture("every-delimiter.tbx");
    QTest::newRow("example.dtx") << false << Fixture("example.dtx");
    QTest::newRow("rules.txt") << false << Fixture("rules.txt");
    QTest::newRow("table file, cells of several lines") << true << TableFile(400, false, false, rng);
    QTest::newRow("table file, UTF-8") << true << TableFile(400, true, false, rng);
    QTest::newRow("table file, a very long last cell") << true << TableFile(300, false, true, rng);
    QTest::newRow("table file, byte-order mark") << true << "\xEF\xBB\xBF" + TableFile(200, true, false, rng);
    QByteArray late = TableFile(200, false, false, rng);
    late += "!A caption after the rows\r\n@row\r\n@col\r\nrows start again\r\n";
    QTest::newRow("table file, a caption after the rows") << true << late;
    QTest::newRow("delimited text, mixed line ends") << false << DelimitedText(600, false, false, rng);
    QTest::newRow("delimited text, UTF-8") << false << DelimitedText(600, true, false, rng);
    QTest::newRow("delimited text, a very long last line") << false << DelimitedText(400, false, true, rng);
    // The only byte beyond ASCII far from the start still makes the whole file Windows-1252.
    QByteArray lateAnsi = DelimitedText(500, true, false, rng) + "\r\n|caf\xE9|";
    QTest::newRow("delimited text, UTF-8 then one Windows-1252 byte at the end") << false << lateAnsi;
}

void TestTableReadParts::sameTableInAnyParts()
{
    QFETCH(bool, tableFile);
    QFETCH(QByteArray, bytes);
    QVERIFY(!bytes.isEmpty());
    const TableReadResult whole = Read(tableFile, bytes, 1);
    QVERIFY(whole.ok());
    // Parts of a few bytes put the splits everywhere: inside cells of several
    // lines, between a CR and its LF, before the long last line.
    for (const int parts : {2, 3, 5, 8, 13}) {
        const TableReadResult split = Read(tableFile, bytes, parts);
        const QByteArray context = "parts: " + QByteArray::number(parts);
        QVERIFY2(split.ok(), context.constData());
        QCOMPARE(split.TableColCount, whole.TableColCount);
        QCOMPARE(split.TableRowCount, whole.TableRowCount);
        QCOMPARE(split.TableColCaptions, whole.TableColCaptions);
        QCOMPARE(split.TableCells.Encoding(), whole.TableCells.Encoding());
        QCOMPARE(split.fieldDelimiter, whole.fieldDelimiter);
        QCOMPARE(split.byteOrderMark, whole.byteOrderMark);
        QCOMPARE(split.settings.fontName, whole.settings.fontName);
        for (qint64 r = 0; r < whole.TableRowCount; ++r) {
            for (int c = 0; c < whole.TableColCount; ++c) {
                if (split.TableCells.Cell(r, c) != whole.TableCells.Cell(r, c))
                    QFAIL(qPrintable(QStringLiteral("%1: cell %2, %3: \"%4\", one part \"%5\"")
                                         .arg(QLatin1String(context))
                                         .arg(r)
                                         .arg(c)
                                         .arg(split.TableCells.Cell(r, c), whole.TableCells.Cell(r, c))));
            }
        }
    }
}

void TestTableReadParts::progressCountsTheWholeFile()
{
    std::mt19937 rng(7);
    const QByteArray bytes = DelimitedText(3000, false, false, rng);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(bytes);
    file.close();
    WorkProgress progress;
    TableReadLimits limits;
    limits.parts = 3;
    limits.progress = &progress;
    const TableReadResult read = ReadTableFromFile(file.fileName(), TableFileForm::DelimitedText, limits);
    QVERIFY(read.ok());
    // Read, looked over and filled: each byte three times, and then all is done.
    QCOMPARE(progress.Total(), 3 * bytes.size());
    QCOMPARE(progress.Done(), progress.Total());
    QCOMPARE(progress.Percent(), 100);
}

QTEST_APPLESS_MAIN(TestTableReadParts)
#include "tst_tablereadparts.moc"
