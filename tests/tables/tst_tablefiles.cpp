/*
 * Exercises the reading and writing of tables as table files and as delimited text. A typical test
 * builds a table with MakeTable, or starts from raw bytes, runs it through a writer or parser in
 * memory, turns the result into a slot with SlotFrom and compares cells, captions and counts.
 * Other tests go through real files in a temporary folder to see error codes, reasons and what a
 * failed save leaves on disk. The tests share no members, but some change state of the whole
 * process, such as the file size limit, a signal handler or the user's rights, and that state has
 * to be put back before a check can leave the function.
 */
#include "inplacesaveconsent.h"
#include "linescan.h"
#include "safefile.h"
#include "tablemessages.h"
#include "tableread.h"
#include "tablestore.h"
#include "tablewrite.h"

#include "../common/smallfilesystem.h"
#include "../common/withoutfilerights.h"

#include <QBuffer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// LATTICA_TEST_DATA has to be a string literal given by the build, because it is joined to the
// next literal at compile time. The name is taken as Latin-1.
QString DataPath(const char *name)
{
    return QStringLiteral(LATTICA_TEST_DATA "/tables/") + QLatin1String(name);
}

// A file that can't be opened gives the same empty array as a file without bytes, so callers
// compare against content that is known not to be empty.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly cuts an existing file to nothing first. The file is closed when the
// function returns, so a reader called next finds the bytes there and not in a buffer.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The slot starts out fresh, so what a test finds in it was put there by ApplyReadResult or is a
// default. The result is moved from: error, reason, settings and delimiter have to be checked
// before this call.
TableSlot SlotFrom(TableReadResult &&result)
{
    TableSlot slot;
    ApplyReadResult(slot, std::move(result));
    return slot;
}

// Nothing is opened at the path. It is handed to the writer because the closing comment lines of a
// table file name it, so it is part of the returned bytes. A failed write gives an empty array.
QByteArray TableFileBytes(const TableSlot &slot, const QString &path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteTableFile(slot, path, DefaultTableColour, buffer))
        return QByteArray();
    return buffer.data();
}

// Takes the delimiter from the caller and not from the slot, so a test can write a table with
// another one than it was read with. A failed write gives an empty array.
QByteArray DelimitedBytes(const TableSlot &slot, const QString &delimiter)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteDelimitedText(slot, delimiter, buffer))
        return QByteArray();
    return buffer.data();
}

// Builds a table without going through any reader. A row shorter than the captions leaves its
// remaining cells unset, and an empty row list gives a table with columns but no rows.
TableSlot MakeTable(const QStringList &captions, const QList<QStringList> &rows)
{
    TableSlot slot;
    slot.TableColCaptions = captions;
    slot.TableColCount = static_cast<int>(captions.size());
    for (const QStringList &row : rows) {
        const qint64 r = slot.AppendRow();
        for (int c = 0; c < row.size(); ++c)
            slot.SetCell(r, c, row.at(c));
    }
    // Filling in the cells is no edit by a user, so the table starts unmodified and a test that
    // needs the flag sets it itself.
    slot.TableModified = false;
    return slot;
}

// The literals are decoded as UTF-8, which lets the data rows use characters beyond ASCII. A text
// ends at its first NUL, so a NUL can't be passed this way.
QStringList Strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

/** @p bytes read as a table file or as a delimited text. */
TableReadResult Parse(bool tableFile, const QByteArray &bytes)
{
    return tableFile ? ParseTableFile(bytes) : ParseDelimitedText(bytes);
}

/** @p slot written as a table file or as a delimited text (with its own delimiter). */
QByteArray Written(bool tableFile, const TableSlot &slot)
{
    // The name only ends up in the closing comment of the table file. No file of that name is
    // made.
    return tableFile ? TableFileBytes(slot, QStringLiteral("t.tbx"))
                     : DelimitedBytes(slot, slot.FieldDelimiter);
}

/** The cells of column @p col, row by row. */
QStringList Column(const TableSlot &slot, int col)
{
    QStringList cells;
    for (qint64 r = 0; r < slot.TableRowCount; ++r)
        cells.append(slot.Cell(r, col));
    return cells;
}

/** The system's words for @p error, as a failed save reports them. */
QString SystemReason(int error)
{
    // The text depends on the locale, so tests build the expected reason with this call at run
    // time and don't spell it out.
    return QString::fromLocal8Bit(std::strerror(error));
}

/** The inode of @p path: a safe save puts a new file in place, a write in place keeps the old one.
 */
ino_t Inode(const QString &path)
{
    struct stat info;
    // 0 stands for a path that can't be examined, so comparing two results means something only
    // when the file is known to exist.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

/** A table whose cells need some rows of text; big enough to fill a few kilobytes. */
TableSlot ManyRows(int rows)
{
    // With 20000 rows the cell texts alone come to 468890 bytes: 19 fixed characters a row plus
    // the digits of the row number. That is more than seven times the 64 KB that the tests for
    // failing writes allow.
    TableSlot slot = MakeTable({QStringLiteral("A")}, {});
    for (int r = 0; r < rows; ++r) {
        slot.AppendRow();
        slot.SetCell(r, 0, QStringLiteral("row %1 with some text").arg(r));
    }
    // Set so that a test can tell a failed save, which must leave the flag alone, from one that
    // cleared it.
    slot.TableModified = true;
    return slot;
}

/** How a delimited text holds a cell: trailing breaks gone, inner ones as spaces, then trimmed. */
QString AsDelimitedKeepsIt(const QString &text)
{
    // The expected value is worked out here on its own, without the writer. Trailing breaks go
    // first and CR LF is replaced before the single characters, so that one break gives one space
    // and not two: " a\r\nb " becomes " a b " and then "a b", and "c\rd\ne\r\n" becomes "c d e".
    QString kept = StripTrailingBreaks(text);
    kept.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    kept.replace(u'\r', u' ');
    kept.replace(u'\n', u' ');
    qsizetype b = 0;
    qsizetype e = kept.size();
    // Only the space character is trimmed. QString::trimmed() would take tabs and other white
    // space too, and so expect more to be lost than this rule says.
    while (b < e && kept.at(b) == u' ')
        ++b;
    while (e > b && kept.at(e - 1) == u' ')
        --e;
    return kept.mid(b, e - b);
}

} // namespace

// Qt Test runs each private slot as a test, in the order of declaration. A slot whose name ends in
// _data is not run by itself: it fills the table of rows for the test with the name before that
// ending, which then runs once for each row. A new data function without the matching name would
// feed nothing.
class TestTableFiles : public QObject
{
    Q_OBJECT

private slots:
    void FormByExtension_data();
    void FormByExtension();
    void WritesTheExampleTableFile();
    void WritesTheExampleDelimitedText();
    void ReadsTableFileEdgeCases();
    void TableFileRoundTrip_data();
    void TableFileRoundTrip();
    void MarkerLikeLinesGetABackslash();
    void TableFileRules_data();
    void TableFileRules();
    void DelimitedRules_data();
    void DelimitedRules();
    void DelimitedWriteTrims();
    void DelimitedRoundTrip();
    void BadInput_data();
    void BadInput();
    void ReadFailureLeavesEmptyTable();
    void OtherExtensionIsNotRead();
    void Utf8FileStaysUtf8();
    void SaveFormIsPerTable();
    void SaveClearsModified();
    void FailedSaveKeepsOldFile();
    void SaveToImpossiblePathReportsReason();

    void LineBreakFoundAtEveryPlace();
    void LineEnds_data();
    void LineEnds();
    void LineEndsRoundTrip_data();
    void LineEndsRoundTrip();
    void ByteOrderMark_data();
    void ByteOrderMark();
    void ByteOrderMarkIsWrittenBack_data();
    void ByteOrderMarkIsWrittenBack();
    void Utf16IsNotRead_data();
    void Utf16IsNotRead();
    void TextWithoutMarkersIsNoTableFile_data();
    void TextWithoutMarkersIsNoTableFile();
    void CheckDelimitedSave_data();
    void CheckDelimitedSave();
    void DelimitedSaveReadsBack_data();
    void DelimitedSaveReadsBack();
    void DelimitedLossQuestionText();
    void LineBreakInPathStaysInItsLine();
    void LeadingByteOrderMarkCharacterIsKept();
    void AnsiFileDoesNotTurnIntoUtf8_data();
    void AnsiFileDoesNotTurnIntoUtf8();
    void TooManyCellsForTheMemory_data();
    void TooManyCellsForTheMemory();
    void FullDiskIsReportedAsSuch();
    void FolderWithoutRoomForATemporaryFile();
};

// The cases fix an uneven rule: "tbx" at the end of the name is enough, with or without a dot,
// while "txt" counts only as a real extension. So "mytbx" is a table file but "atxt" is some other
// text. Upper and lower case make no difference.
void TestTableFiles::FormByExtension_data()
{
    QTest::addColumn<QString>("path");
    // The form travels as an int, which spares the enum a registration with the meta type system.
    // The tests further down do the same with error codes.
    QTest::addColumn<int>("form");
    QTest::newRow("tbx") << "a.tbx" << int(TableFileForm::TableFile);
    QTest::newRow("TBX upper") << "A.TBX" << int(TableFileForm::TableFile);
    QTest::newRow("tbx without dot") << "mytbx" << int(TableFileForm::TableFile);
    QTest::newRow("dtx") << "a.Dtx" << int(TableFileForm::DelimitedText);
    QTest::newRow("txt") << "a.TXT" << int(TableFileForm::DelimitedText);
    QTest::newRow("txt without dot") << "atxt" << int(TableFileForm::OtherText);
    QTest::newRow("csv") << "a.csv" << int(TableFileForm::Csv);
    QTest::newRow("tsv") << "a.TSV" << int(TableFileForm::Csv);
    QTest::newRow("xls") << "a.xls" << int(TableFileForm::OtherText);
}

void TestTableFiles::FormByExtension()
{
    QFETCH(QString, path);
    QFETCH(int, form);
    QCOMPARE(int(TableFileFormOf(path)), form);
}

void TestTableFiles::WritesTheExampleTableFile()
{
    const TableSlot slot = MakeTable({QStringLiteral("Name"), QStringLiteral("Age")},
                                     {{QStringLiteral("Ann"), QStringLiteral("42")}});
    // The path is part of the bytes compared, so the name given here has to be the one the
    // expected file was written with.
    QCOMPARE(TableFileBytes(slot, QStringLiteral("example.tbx")), ReadAll(DataPath("example.tbx")));
}

void TestTableFiles::WritesTheExampleDelimitedText()
{
    const TableSlot slot = MakeTable({QStringLiteral("Name"), QStringLiteral("Age")},
                                     {{QStringLiteral("Ann"), QStringLiteral("42")}});
    // No delimiter is passed, so the expected file also fixes what the writer does when it is
    // given an empty one.
    QCOMPARE(DelimitedBytes(slot, QString()), ReadAll(DataPath("example.dtx")));
}

void TestTableFiles::ReadsTableFileEdgeCases()
{
    TableReadResult result = ReadTableFromFile(DataPath("edge.tbx"));
    QVERIFY(result.ok());
    // Compared as an optional, so a colour that was not read fails the check and can't pass for
    // some default value. It has to be looked at before the result is moved away.
    QCOMPARE(result.settings.colour, std::optional<qint64>(255));
    const TableSlot slot = SlotFrom(std::move(result));
    QCOMPARE(slot.TableFontName, QStringLiteral("Courier New"));
    QCOMPARE(slot.TableFontSize, 12);
    QCOMPARE(slot.TableCellHeight, 3);
    QCOMPARE(slot.TableCellWidth, 4);
    QCOMPARE(slot.TableColCaptions, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(slot.TableColCount, 2);
    QCOMPARE(slot.TableRowCount, 4);
    // The lines of a cell are joined by CR LF and the line end after the last one belongs to the
    // file, not to the cell.
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("first line\r\nsecond line"));
    QCOMPARE(slot.Cell(0, 1), QString());
    QCOMPARE(slot.Cell(1, 0), QStringLiteral(";semi\r\n\\!bang"));
    QCOMPARE(slot.Cell(1, 1), QStringLiteral("@row not a row"));
    QCOMPARE(slot.Cell(2, 0), QStringLiteral("only one"));
    QCOMPARE(slot.Cell(2, 1), QString()); // fewer "@col" lines than captions
    QCOMPARE(slot.Cell(3, 0), QStringLiteral("x"));
    QCOMPARE(slot.Cell(3, 1), QStringLiteral("y")); // the two surplus cells are ignored
    // The form a table was read in is kept in the slot. A later save goes by this value.
    QCOMPARE(slot.TableSaveFormat, TableSaveForm::TableFile);
}

// Texts that a line-based format could mistake for its own structure: comment, caption, row and
// column markers, backslashes that are already there, and a break at the very end. "beyond ansi"
// holds characters that Windows-1252 lacks, so the writer needs another encoding for it.
void TestTableFiles::TableFileRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("two lines") << QStringLiteral("first line\r\nsecond line");
    QTest::newRow("empty") << QString();
    QTest::newRow("comment-like") << QStringLiteral(";not a comment");
    QTest::newRow("caption-like") << QStringLiteral("!not a caption");
    QTest::newRow("row-like") << QStringLiteral("@row_7");
    QTest::newRow("col-like second line") << QStringLiteral("text\r\n@col_2");
    QTest::newRow("escaped already") << QStringLiteral("\\\\;two backslashes");
    QTest::newRow("lone backslash") << QStringLiteral("\\");
    QTest::newRow("at sign") << QStringLiteral("@home");
    QTest::newRow("spaces kept") << QStringLiteral("  padded  ");
    QTest::newRow("ansi") << QStringLiteral("caf\u00e9 \u20ac 5");
    QTest::newRow("beyond ansi") << QStringLiteral("\u0416\u4e2d \U0001F600");
    QTest::newRow("trailing break") << QStringLiteral("end\r\n");
}

void TestTableFiles::TableFileRoundTrip()
{
    QFETCH(QString, text);
    // The text stands in the first and in the last cell. In the first it is followed by another
    // column marker, in the last by the closing lines of the file, so text leaking either way
    // would change a neighbour or the row count.
    const TableSlot slot = MakeTable({QStringLiteral("One"), QStringLiteral("Two")},
                                     {{text, QStringLiteral("after")}, {QStringLiteral("next"), text}});
    const TableSlot back = SlotFrom(ParseTableFile(TableFileBytes(slot, QStringLiteral("x.tbx"))));
    QCOMPARE(back.TableRowCount, 2);
    QCOMPARE(back.TableColCount, 2);
    QCOMPARE(back.Cell(0, 0), text);
    QCOMPARE(back.Cell(0, 1), QStringLiteral("after"));
    QCOMPARE(back.Cell(1, 0), QStringLiteral("next"));
    QCOMPARE(back.Cell(1, 1), text);
}

void TestTableFiles::MarkerLikeLinesGetABackslash()
{
    // Four lines in one cell: ";a" becomes "\;a" and "@colour" becomes "\@colour", because it
    // begins like a column marker. "\!b" already looks escaped, so it gets a second backslash;
    // without it the reader would strip the first and give back "!b". "plain" stays as it is.
    const TableSlot slot = MakeTable({QStringLiteral("C")},
                                     {{QStringLiteral(";a\r\n\\!b\r\n@colour\r\nplain")}});
    const QByteArray bytes = TableFileBytes(slot, QStringLiteral("x.tbx"));
    // The expected bytes run from the column marker to the ";" line after the cell, so they also
    // show that nothing is slipped in between the marker and the text.
    QVERIFY(bytes.contains("@col_1\r\n\\;a\r\n\\\\!b\r\n\\@colour\r\nplain\r\n;\r\n"));
}

// Small bodies that pin down the reader line by line. With no captions and no rows it still gives
// one row, while captions without rows give none. A comment line inside a cell is skipped without
// ending the cell, and CR or LF alone ends a line as CR LF does.
void TestTableFiles::TableFileRules_data()
{
    QTest::addColumn<QByteArray>("body"); // lines after the five settings lines
    QTest::addColumn<int>("cols");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QStringList>("row0");
    const QByteArray settings = "!1\r\n!F\r\n!9\r\n!1\r\n!2\r\n";
    QTest::newRow("nothing") << QByteArray() << 0 << qint64(1) << QStringList{};
    QTest::newRow("captions, no rows") << QByteArray("!A\r\n!B\r\n") << 2 << qint64(0) << QStringList{};
    QTest::newRow("comment inside a cell") << QByteArray("!A\r\n@row\r\n@col\r\none\r\n;c\r\ntwo\r\n") << 1
                                           << qint64(1) << QStringList{QStringLiteral("one\r\ntwo")};
    QTest::newRow("bare CR ends lines") << QByteArray("!A\r@row\r@col\rone\rtwo\r") << 1 << qint64(1)
                                        << QStringList{QStringLiteral("one\r\ntwo")};
    QTest::newRow("bare LF ends lines") << QByteArray("!A\r\n@row\r\n@col\r\none\ntwo\r\n") << 1
                                        << qint64(1) << QStringList{QStringLiteral("one\r\ntwo")};
    QTest::newRow("text before any cell ignored") << QByteArray("!A\r\nstray\r\n@row\r\nstray\r\n@col\r\nok\r\n")
                                                  << 1 << qint64(1) << QStringList{QStringLiteral("ok")};
    // A caption that comes after rows throws those rows away and still adds its column. The two
    // rows "old" and "old2" vanish, B joins A, and the one row that follows is all that is left: 2
    // columns, 1 row.
    QTest::newRow("late caption restarts rows")
        << QByteArray("!A\r\n@row\r\n@col\r\nold\r\n@row\r\n@col\r\nold2\r\n!B\r\n@row\r\n@col\r\nnew\r\n@col\r\nb\r\n")
        << 2 << qint64(1) << QStringList{QStringLiteral("new"), QStringLiteral("b")};
    // The file stops in the middle of a line. What is there still counts as cell text, and the
    // cell of the second column, which has no marker, reads as empty.
    QTest::newRow("truncated mid cell") << QByteArray("!A\r\n!B\r\n@row_1\r\n@col_1\r\nhal") << 2 << qint64(1)
                                        << QStringList{QStringLiteral("hal"), QString()};
    // Without captions there are no columns, so the cell text has no place to go, but both row
    // markers are still counted.
    QTest::newRow("rows without captions") << QByteArray("@row\r\n@col\r\nx\r\n@row\r\n") << 0 << qint64(2)
                                           << QStringList{};
    Q_UNUSED(settings);
}

void TestTableFiles::TableFileRules()
{
    QFETCH(QByteArray, body);
    QFETCH(int, cols);
    QFETCH(qint64, rows);
    QFETCH(QStringList, row0);
    // The first five lines with "!" are settings and the captions start with the sixth, so this
    // head has to come before the body. Without it the captions of the body would be taken for
    // settings and the column counts would be off.
    const TableSlot slot = SlotFrom(ParseTableFile(";\r\n!1\r\n!F\r\n!9\r\n!1\r\n!2\r\n" + body));
    QCOMPARE(slot.TableColCount, cols);
    QCOMPARE(slot.TableRowCount, rows);
    for (int c = 0; c < row0.size(); ++c)
        QCOMPARE(slot.Cell(0, c), row0.at(c));
}

// The rows expect the last row of the table, since later lines show whether the first one set the
// rules. The first line that counts fixes the number of columns: five fields under a line of three
// are cut to three, and a missing field reads as empty.
void TestTableFiles::DelimitedRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cols");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QStringList>("lastRow");
    QTest::addColumn<QString>("delimiter");
    QTest::newRow("empty field") << QByteArray("|a|,||,|c|\r\n") << 3 << qint64(1)
                                 << Strings({"a", "", "c"}) << "|";
    // The delimiter need not be the first character of the line. Here the line begins with a field
    // that is not enclosed, and "|" is still found.
    QTest::newRow("digit first") << QByteArray("12,|abc|\r\n") << 2 << qint64(1)
                                 << Strings({"12", "abc"}) << "|";
    // Once the quote is the delimiter of the line, "|" is an ordinary character and stays in the
    // cell.
    QTest::newRow("quote delimiter") << QByteArray("\"x y\",|z|\r\n") << 2 << qint64(1)
                                     << Strings({"x y", "|z|"}) << "\"";
    QTest::newRow("comma inside enclosed") << QByteArray("|a,b|,|c|\r\n") << 2 << qint64(1)
                                           << Strings({"a,b", "c"}) << "|";
    // The second comma-separated part starts because the comma follows a delimiter, although
    // another delimiter stands inside the field. The delimiters themselves drop out, which gives
    // "ab" and "cd".
    QTest::newRow("delimiter inside dropped") << QByteArray("|a|b|,c|d\r\n") << 2 << qint64(1)
                                              << Strings({"ab", "cd"}) << "|";
    // No delimiter comes before the comma, so it doesn't split: the line is one field to its end,
    // comma included.
    QTest::newRow("missing closing delimiter") << QByteArray("|abc,def\r\n") << 1 << qint64(1)
                                               << Strings({"abc,def"}) << "|";
    QTest::newRow("trailing comma") << QByteArray("|a|,\r\n") << 1 << qint64(1) << Strings({"a"}) << "|";
    QTest::newRow("comments skipped") << QByteArray(";x\r\n|a|\r\n;y\r\n") << 1 << qint64(1)
                                      << Strings({"a"}) << "|";
    // An empty line is a row like others. As the first one it sets the column count to 1, so "b"
    // on the next line is dropped.
    QTest::newRow("empty first line") << QByteArray("\r\n|a|,|b|\r\n") << 1 << qint64(2)
                                      << Strings({"a"}) << "|";
    // The empty line at the end is a second row, and the delimiter reported for the text is then
    // empty although the first line had one. That differs from a text of zero bytes, for which
    // none is reported at all.
    QTest::newRow("empty last line") << QByteArray("|a|\r\n\r\n") << 1 << qint64(2) << Strings({""}) << "";
    QTest::newRow("more fields later") << QByteArray("|a|,|b|,|c|\r\n|1|,|2|,|3|,|4|,|5|\r\n") << 3
                                       << qint64(2) << Strings({"1", "2", "3"}) << "|";
    QTest::newRow("fewer fields later") << QByteArray("|a|,|b|\r\n|1|\r\n") << 2 << qint64(2)
                                        << Strings({"1", ""}) << "|";
    QTest::newRow("no line end") << QByteArray("#p#,#q#") << 2 << qint64(1) << Strings({"p", "q"}) << "#";
    QTest::newRow("zero bytes") << QByteArray() << 1 << qint64(0) << QStringList{} << QString();
}

void TestTableFiles::DelimitedRules()
{
    QFETCH(QByteArray, text);
    QFETCH(int, cols);
    QFETCH(qint64, rows);
    QFETCH(QStringList, lastRow);
    QFETCH(QString, delimiter);
    TableReadResult result = ParseDelimitedText(text);
    // An empty delimiter and an absent one are different results. The "?" stands in for an absent
    // one so that it can't pass as the empty delimiter some row expects.
    if (text.isEmpty())
        QVERIFY(!result.fieldDelimiter.has_value());
    else
        QCOMPARE(result.fieldDelimiter.value_or(QStringLiteral("?")), delimiter);
    const TableSlot slot = SlotFrom(std::move(result));
    QCOMPARE(slot.TableColCount, cols);
    QCOMPARE(slot.TableRowCount, rows);
    // A delimited text has no captions of its own, so the columns are named by number, starting at
    // 1. Looking at the last one also shows that the list reaches the full column count.
    QCOMPARE(slot.TableColCaptions.value(cols - 1), QStringLiteral("Column_%1").arg(cols));
    for (int c = 0; c < lastRow.size(); ++c)
        QCOMPARE(slot.Cell(rows - 1, c), lastRow.at(c));
    QCOMPARE(slot.TableSaveFormat, TableSaveForm::DelimitedText);
}

void TestTableFiles::DelimitedWriteTrims()
{
    const TableSlot slot = MakeTable({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                     {{QStringLiteral("  Ann \r\n"), QStringLiteral("a\r\nb"), QString()}});
    // The three cells show three rules: outer spaces and the trailing break go, so "  Ann \r\n"
    // gives "Ann"; an inner CR LF becomes one space; an empty cell is still written with both
    // delimiters.
    QCOMPARE(DelimitedBytes(slot, QStringLiteral("#")), QByteArray("#Ann#,#a b#,##\r\n"));
}

void TestTableFiles::DelimitedRoundTrip()
{
    const TableSlot slot = SlotFrom(ReadTableFromFile(DataPath("rules.txt")));
    QCOMPARE(slot.TableRowCount, 4);
    const TableSlot back = SlotFrom(ParseDelimitedText(DelimitedBytes(slot, QStringLiteral("|"))));
    QCOMPARE(back.TableRowCount, slot.TableRowCount);
    QCOMPARE(back.TableColCount, slot.TableColCount);
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        for (int c = 0; c < slot.TableColCount; ++c)
            QCOMPARE(back.Cell(r, c), slot.Cell(r, c).remove(u'|'));
    }
}

// Input that is broken, empty or very large. The expected shape after a failure depends on the
// form: a table file leaves one row without columns, the text forms leave no rows.
void TestTableFiles::BadInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("firstCellSize");
    // 7919 is odd, so any 256 bytes in a row hold each byte value once, NUL and both line end
    // characters among them. The first byte is NUL. The product stays below 2^31 for all 70000
    // steps.
    QByteArray binary(70000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 7919) & 0xFF);
    const QByteArray longLine = "|" + QByteArray(10 * 1024 * 1024, 'x') + "|,|y|\r\n";
    const int none = int(TableFileError::None);
    // No line of these bytes starts with ";", "!" or "@": no table file.
    QTest::newRow("binary tbx") << binary << "b.tbx" << int(TableFileError::CannotRead) << qint64(1)
                                << 0 << 0;
    // NUL bytes at the start: no text at all, in every form, whatever follows.
    QTest::newRow("binary txt") << binary << "b.txt" << int(TableFileError::CannotRead) << qint64(0) << 0 << 0;
    // The text after the zeros would be a complete table file by itself. The rows with it show
    // that the zeros decide, and that the reader doesn't search on for something it can use.
    const QByteArray zerosThenText = QByteArray(4096, '\0') + "!A\r\n!B\r\n!C\r\n!D\r\n!E\r\n!Cap\r\n@row\r\n@col\r\nx\r\n";
    QTest::newRow("zeros before a table file") << zerosThenText << "z.tbx" << int(TableFileError::CannotRead)
                                               << qint64(1) << 0 << 0;
    QTest::newRow("zeros before a delimited text") << zerosThenText << "z.dtx" << int(TableFileError::CannotRead)
                                                   << qint64(0) << 0 << 0;
    QTest::newRow("zeros before a CSV table") << zerosThenText << "z.csv" << int(TableFileError::CannotRead)
                                              << qint64(0) << 0 << 0;
    // In a table file the delimiters mean nothing. The cell is the ten million odd characters plus
    // the "|" before them and the five characters of "|,|y|" after them, which makes the 6. The CR
    // LF only ends the line.
    QTest::newRow("10 MB line tbx")
        << ("!A\r\n!B\r\n!C\r\n!D\r\n!E\r\n!Cap\r\n@row\r\n@col\r\n" + longLine) << "l.tbx" << none
        << qint64(1) << 1 << 10 * 1024 * 1024 + 6; // the whole line is the cell
    QTest::newRow("10 MB line txt")
        << longLine << "l.txt" << none << qint64(1) << 2 << 10 * 1024 * 1024;
    // The text ends without a line end, so the reader has to close a cell of this size at the end
    // of the input.
    QTest::newRow("20 MB cell tbx") << ("!A\r\n!B\r\n!C\r\n!D\r\n!E\r\n!Cap\r\n@row\r\n@col\r\n" +
                                        QByteArray(20 * 1024 * 1024, 'z'))
                                    << "h.tbx" << none << qint64(1) << 1 << 20 * 1024 * 1024;
    QTest::newRow("empty tbx") << QByteArray() << "e.tbx" << none << qint64(1) << 0 << 0;
    QTest::newRow("empty dtx") << QByteArray() << "e.dtx" << none << qint64(0) << 1 << 0;
}

void TestTableFiles::BadInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(int, error);
    QFETCH(qint64, rows);
    QFETCH(int, cols);
    QFETCH(int, firstCellSize);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WriteAll(path, bytes));
    TableReadResult result = ReadTableFromFile(path);
    // Read before the result is moved into the slot on the next line.
    QCOMPARE(int(result.error), error);
    const TableSlot slot = SlotFrom(std::move(result));
    QCOMPARE(slot.TableRowCount, rows);
    QCOMPARE(slot.TableColCount, cols);
    QCOMPARE(slot.Cell(0, 0).size(), firstCellSize);
    // After a failure the slot holds only the empty table checked above, so there is nothing to
    // carry on.
    if (error != int(TableFileError::None))
        return;
    // Whatever was read writes back and reads again to the same table.
    const TableSlot back = SlotFrom(ParseTableFile(TableFileBytes(slot, path)));
    QCOMPARE(back.TableRowCount, slot.TableRowCount);
    QCOMPARE(back.TableColCount, slot.TableColCount);
    // The check of the last row needs at least one cell. An empty table file has a row but no
    // columns, and an empty delimited text has a column but no rows.
    if (slot.TableRowCount > 0 && slot.TableColCount > 0)
        QCOMPARE(back.Cell(slot.TableRowCount - 1, 0), slot.Cell(slot.TableRowCount - 1, 0));
}

// A second table is loaded into the same store first. It is there to show that a failed read into
// one slot doesn't reach another.
void TestTableFiles::ReadFailureLeavesEmptyTable()
{
    QTemporaryDir dir;
    TableStore store;
    const TableIndex other = store.AllocateTableSlot();
    ApplyReadResult(store.Slot(other), ReadTableFromFile(DataPath("example.tbx")));
    const TableIndex idx = store.AllocateTableSlot();
    // Gives the slot some content, so the empty cell seen after the failed read proves that the
    // old text was cleared.
    store.Slot(idx).SetCell(0, 0, u"before");

    TableReadResult missing = ReadTableFromFile(dir.filePath(QStringLiteral("gone.tbx")));
    // A missing file has an error of its own, apart from one that exists but can't be read. The
    // path comes back in the result so that a message can name it.
    QCOMPARE(missing.error, TableFileError::NotFound);
    QCOMPARE(missing.path, dir.filePath(QStringLiteral("gone.tbx")));
    ApplyReadResult(store.Slot(idx), std::move(missing));
    QCOMPARE(store.Slot(idx).TableColCount, 0);
    QCOMPARE(store.Slot(idx).TableRowCount, 1);
    QCOMPARE(store.Slot(idx).Cell(0, 0), QString());

    const TableReadResult folder = ReadTableFromFile(dir.path() + QStringLiteral("/.tbx"));
    QVERIFY(!folder.ok());
    // A folder with a text file's name exists, so the error is CannotRead and not NotFound, and
    // the reason must not be empty. As a text form it leaves no rows.
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("d.txt"))));
    const TableReadResult dirRead = ReadTableFromFile(dir.filePath(QStringLiteral("d.txt")));
    QCOMPARE(dirRead.error, TableFileError::CannotRead);
    QVERIFY(!dirRead.reason.isEmpty());
    QCOMPARE(dirRead.TableRowCount, 0);

    // The other table is untouched by all of this.
    QCOMPARE(store.Slot(other).Cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(store.Slot(other).TableColCount, 2);
}

// The extension alone turns the file down. One of the two paths holds good delimited text and the
// other doesn't exist, yet both give the same error, which shows that the form is decided before
// existence matters.
void TestTableFiles::OtherExtensionIsNotRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.xls"));
    QVERIFY(WriteAll(path, "|a|,|b|\r\n"));
    for (const QString &file : {path, dir.filePath(QStringLiteral("missing.xls"))}) {
        TableReadResult result = ReadTableFromFile(file);
        QCOMPARE(result.error, TableFileError::UnknownForm);
        QVERIFY(!result.reason.isEmpty());
        QVERIFY(!result.fieldDelimiter.has_value());
        // The slot is filled and given a save form beforehand. The failed read must empty the
        // table but leave the form as it was, since a file of unknown form has none to offer.
        TableSlot slot = MakeTable({QStringLiteral("Kept")}, {{QStringLiteral("x")}});
        slot.TableSaveFormat = TableSaveForm::TableFile;
        ApplyReadResult(slot, std::move(result));
        QCOMPARE(slot.TableColCount, 0);
        QCOMPARE(slot.TableRowCount, 0);
        QCOMPARE(slot.TableSaveFormat, TableSaveForm::TableFile);
    }
}

void TestTableFiles::Utf8FileStaysUtf8()
{
    const QByteArray utf8 = QStringLiteral("|\u0416\u00e9|,|x|\r\n").toUtf8();
    const TableSlot slot = SlotFrom(ParseDelimitedText(utf8));
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("\u0416\u00e9"));
    QCOMPARE(DelimitedBytes(slot, QStringLiteral("|")), utf8);
    // The byte 0xE9 followed by "|" is no valid UTF-8, so the text is taken as Windows-1252.
    // Writing the table gives the same single byte back and not the two bytes that UTF-8 would
    // need.
    const QByteArray ansi("|caf\xe9|\r\n");
    const TableSlot latin = SlotFrom(ParseDelimitedText(ansi));
    QCOMPARE(latin.Cell(0, 0), QStringLiteral("caf\u00e9"));
    QCOMPARE(DelimitedBytes(latin, QStringLiteral("|")), ansi);
}

// Two tables of different forms are read one after the other, the delimited text last. If the form
// were kept in one common place, saving the first table would now use the second one's.
void TestTableFiles::SaveFormIsPerTable()
{
    QTemporaryDir dir;
    TableStore store;
    const TableIndex table = store.AllocateTableSlot();
    ApplyReadResult(store.Slot(table), ReadTableFromFile(DataPath("example.tbx")));
    const TableIndex text = store.AllocateTableSlot();
    ApplyReadResult(store.Slot(text), ReadTableFromFile(DataPath("rules.txt")));
    QCOMPARE(store.Slot(text).TableSaveFormat, TableSaveForm::DelimitedText);
    QCOMPARE(store.Slot(table).TableSaveFormat, TableSaveForm::TableFile);

    store.Slot(table).TablePath = dir.filePath(QStringLiteral("saved.tbx"));
    // A delimiter in the slot must not turn the table into a delimited text on saving.
    store.Slot(table).FieldDelimiter = QStringLiteral("\"");
    QVERIFY(SaveTableSlot(store.Slot(table), DefaultTableColour).ok());
    const TableSlot back = SlotFrom(ReadTableFromFile(store.Slot(table).TablePath));
    // The captions show which form was written: from a delimited text they would come back as
    // Column_1 and Column_2.
    QCOMPARE(back.TableColCaptions, (QStringList{QStringLiteral("Name"), QStringLiteral("Age")}));
    QCOMPARE(back.Cell(0, 0), QStringLiteral("Ann"));
}

void TestTableFiles::SaveClearsModified()
{
    QTemporaryDir dir;
    TableSlot slot = MakeTable({QStringLiteral("A")}, {{QStringLiteral("x")}});
    slot.TableModified = true;
    // The name has no extension, and the save still goes through because it takes the form from
    // the slot. Reading this path by its extension would not work in the same way.
    slot.TablePath = dir.filePath(QStringLiteral("Untitled_2"));
    QVERIFY(SaveTableSlot(slot, DefaultTableColour).ok());
    QVERIFY(!slot.TableModified);
    QVERIFY(QFile::exists(slot.TablePath));
}

void TestTableFiles::FailedSaveKeepsOldFile()
{
    // A file size limit stands in for a full disk: the write fails half way.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.tbx"));
    QVERIFY(WriteAll(path, "old content\r\n"));
    TableSlot slot = ManyRows(20000);
    slot.TablePath = path;

    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit sends SIGXFSZ, which ends the process by default. Ignored, the write
    // returns an error with EFBIG, and that is the error the save has to pass on.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, because a process without special rights can't raise its
    // hard limit again.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const TableWriteResult result = SaveTableSlot(slot, DefaultTableColour);
    // Limit and handler go back before the first check on the result. A failing QCOMPARE returns
    // from the function at once and would leave the limit in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(result.error, TableFileError::CannotWrite);
    // The system's own reason, not "Unknown error": the write that met the limit had written part.
    QCOMPARE(result.reason, SystemReason(EFBIG));
    // The changes are not on disk, so the table has to stay marked as modified.
    QVERIFY(slot.TableModified);
    QCOMPARE(ReadAll(path), QByteArray("old content\r\n"));
    // The folder must hold nothing but the old file: a half-written temporary file would show up
    // in this list.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.tbx")});
}

void TestTableFiles::SaveToImpossiblePathReportsReason()
{
    QTemporaryDir dir;
    // A plain file takes the place of a folder in the path. That fails for any user, root
    // included, which makes this case independent of file rights.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QVERIFY(WriteAll(blocker, "x"));
    const TableSlot slot = MakeTable({QStringLiteral("A")}, {{QStringLiteral("x")}});
    const TableWriteResult result =
        SaveTableToFile(slot, blocker + QStringLiteral("/t.tbx"), {TableSaveForm::TableFile, DefaultTableColour, {}});
    QCOMPARE(result.error, TableFileError::CannotWrite);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(ReadAll(blocker), QByteArray("x"));
}

namespace {

/** @p lines joined by the line ends of @p ends, taken in turn, with one after the last line. */
QByteArray Lines(const QList<QByteArray> &lines, const QList<QByteArray> &ends)
{
    // The ends are dealt out by index, so with LF, CR LF and CR the first line gets LF, the second
    // CR LF, the third CR and the fourth LF again. The list of ends must not be empty, or the
    // remainder would divide by zero.
    QByteArray text;
    for (qsizetype i = 0; i < lines.size(); ++i)
        text += lines.at(i) + ends.at(i % ends.size());
    return text;
}

// A whole table file as separate lines: a comment, five settings, two captions and two rows. The
// last cell has two lines, and these two have to stay at the end of the list, because
// LineEnds_data cuts them off to put its own in their place.
const QList<QByteArray> kTableFileLines = {
    ";",  "!1",     "!F", "!9",     "!1",     "!2", "!A",     "!B",    "@row_1", "@col_1",
    "a1", "@col_2", "b1", "@row_2", "@col_1", "a2", "@col_2", "line1", "line2"};

} // namespace

void TestTableFiles::LineBreakFoundAtEveryPlace()
{
    // The scan takes short and long spans by words and blocks: a break must be found at every
    // place of every length, the first of two winning, and none where there is none.
    for (qint64 size = 0; size <= 70; ++size) {
        // -1 stands for a text without a break, for which the scan must return the size. A length
        // of 0 has just this case.
        for (qint64 at = -1; at < size; ++at) {
            for (const char lineEnd : {'\r', '\n'}) {
                QByteArray text(size, 'x');
                if (at >= 0) {
                    text[at] = lineEnd;
                    // A second break of the other kind goes in three places later where there is
                    // room. Searching for CR and LF apart and returning the wrong one of the two
                    // would show here.
                    if (at + 3 < size)
                        text[at + 3] = lineEnd == '\r' ? '\n' : '\r';
                }
                // Only the span is looked at, not the bytes beyond it.
                const QByteArray padded = text + "\r\n";
                QCOMPARE(FindLineBreak(padded.constData(), size), at >= 0 ? at : size);
            }
        }
    }
    // CR LF counts once in each number: the CR after "ab" and the one before the LF make 2, the LF
    // of the pair and the one after "ef" make 2.
    const QByteArray mixed = "ab\rcd\r\nef\ngh";
    const LineEndCounts counts = CountLineEnds(mixed.constData(), mixed.size());
    QCOMPARE(counts.cr, 2);
    QCOMPARE(counts.lf, 2);
    QByteArray many(100000, 'x');
    for (int i = 0; i < many.size(); i += 7)
        many[i] = '\n';
    // The breaks stand at 0, 7, 14 and so on up to 99995. That is 100000 divided by 7 and rounded
    // up, 14286.
    QCOMPARE(CountLineEnds(many.constData(), many.size()).lf, (many.size() + 6) / 7);
}

void TestTableFiles::LineEnds_data()
{
    QTest::addColumn<bool>("tableFile");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("first");  // column 0, row by row
    QTest::addColumn<QStringList>("second"); // column 1, row by row
    const QStringList tableFirst{QStringLiteral("a1"), QStringLiteral("a2")};
    const QStringList tableSecond{QStringLiteral("b1"), QStringLiteral("line1\r\nline2")};
    const QStringList textFirst = Strings({"a", "c"});
    const QStringList textSecond = Strings({"b", "d"});
    const QList<QByteArray> textLines{"|a|,|b|", ";skipped", "|c|,|d|"};
    const QList<std::pair<const char *, QList<QByteArray>>> kinds{
        {"CR LF", {"\r\n"}}, {"LF", {"\n"}}, {"CR", {"\r"}}, {"mixed", {"\n", "\r\n", "\r"}}};
    for (const auto &[name, ends] : kinds) {
        QTest::addRow("table file, %s", name)
            << true << Lines(kTableFileLines, ends) << tableFirst << tableSecond;
        QTest::addRow("delimited text, %s", name)
            << false << Lines(textLines, ends) << textFirst << textSecond;
    }
    // LF then CR are two line ends, with an empty line between them.
    QList<QByteArray> lfCr = kTableFileLines.mid(0, kTableFileLines.size() - 2);
    // Both breaks sit inside one list entry, so Lines adds its own end only after "line2". The
    // order LF CR is no pair, which leaves an empty line in the middle of the cell.
    lfCr.append("line1\n\rline2");
    QTest::newRow("table file, LF CR")
        << true << Lines(lfCr, {"\r\n"}) << tableFirst
        << QStringList{QStringLiteral("b1"), QStringLiteral("line1\r\n\r\nline2")};
    QTest::newRow("delimited text, LF CR") << false << QByteArray("|a|,|b|\n\r|c|,|d|")
                                           << Strings({"a", "", "c"}) << Strings({"b", "", "d"});
    QTest::newRow("delimited text, last line without end")
        << false << QByteArray("|a|,|b|\n|c|,|d|") << textFirst << textSecond;
}

void TestTableFiles::LineEnds()
{
    QFETCH(bool, tableFile);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    TableReadResult result = Parse(tableFile, bytes);
    QVERIFY(result.ok());
    const TableSlot slot = SlotFrom(std::move(result));
    QCOMPARE(slot.TableColCount, 2);
    QCOMPARE(Column(slot, 0), first);
    QCOMPARE(Column(slot, 1), second);
}

// The note lists the breaks of the cell in order, one word for each, and is expected only when
// some break is not CR LF. A break at the end of the text counts as well: "x\n" needs its note.
void TestTableFiles::LineEndsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("note"); // the comment before the cell's lines; empty for none
    QTest::newRow("bare LF") << QStringLiteral("one\ntwo") << QByteArray("; Line breaks: LF");
    QTest::newRow("bare CR") << QStringLiteral("one\rtwo") << QByteArray("; Line breaks: CR");
    QTest::newRow("LF before a comment-like line")
        << QStringLiteral("x\n;y") << QByteArray("; Line breaks: LF");
    QTest::newRow("CR before a row-like line")
        << QStringLiteral("x\r@row_2") << QByteArray("; Line breaks: CR");
    QTest::newRow("LF before a caption-like line")
        << QStringLiteral("x\n!cap\ny") << QByteArray("; Line breaks: LF");
    QTest::newRow("LF CR") << QStringLiteral("x\n\ry") << QByteArray("; Line breaks: LF CR");
    QTest::newRow("every kind, in turn")
        << QStringLiteral("a\nb\r\nc\rd") << QByteArray("; Line breaks: LF CRLF CR");
    QTest::newRow("a break at the end") << QStringLiteral("x\n") << QByteArray("; Line breaks: LF");
    QTest::newRow("CR LF alone needs no note") << QStringLiteral("one\r\ntwo\r\n") << QByteArray();
    // The cell's own text reads like a note. Its line gets a backslash as any comment-like line
    // does, so the reader can't take it for one, and no real note is written since the only break
    // is CR LF.
    QTest::newRow("a line that looks like the note")
        << QStringLiteral("; Line breaks: LF\r\nx") << QByteArray();
}

void TestTableFiles::LineEndsRoundTrip()
{
    // Every line of a table file ends with CR LF; a cell whose breaks are others has them
    // named before its lines, so it comes back as it was, and a line after any kind of
    // break keeps its escape.
    QFETCH(QString, text);
    QFETCH(QByteArray, note);
    const TableSlot slot = MakeTable({QStringLiteral("One"), QStringLiteral("Two")},
                                     {{text, QStringLiteral("after")}});
    const QByteArray bytes = TableFileBytes(slot, QStringLiteral("x.tbx"));
    // If there are as many LF as CR LF, and as many CR, then no lone break has got into the file.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    QCOMPARE(bytes.contains("@col_1\r\n" + note + (note.isEmpty() ? "" : "\r\n")), true);
    // The search includes the line end before the semicolon, so an escaped line, which starts with
    // a backslash, is not counted.
    QCOMPARE(bytes.count("\r\n; Line breaks:"), note.isEmpty() ? 0 : 1);
    // A row before the captions leaves the file to the reader that takes one line after another.
    const QByteArray onePass = QByteArray(bytes).replace("!One\r\n", "@row_1\r\n!One\r\n");
    for (const QByteArray &file : {bytes, onePass}) {
        const TableSlot read = SlotFrom(ParseTableFile(file));
        QCOMPARE(read.TableRowCount, 1);
        QCOMPARE(read.Cell(0, 0), text);
        QCOMPARE(read.Cell(0, 1), QStringLiteral("after"));
    }
}

void TestTableFiles::ByteOrderMark_data()
{
    QTest::addColumn<bool>("tableFile");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("cell");
    const QByteArray bom = Utf8ByteOrderMark;
    QTest::newRow("table file")
        << true << bom + ";\r\n!1\r\n!F\r\n!9\r\n!1\r\n!2\r\n!Name\r\n@row\r\n@col\r\nAnn\r\n"
        << QStringLiteral("Name") << QStringLiteral("Ann");
    // Here the mark stands right before a settings line and not before a comment. If it stayed on
    // the line, "!" would not come first and the settings and captions after it would move up by
    // one.
    QTest::newRow("table file, settings line first")
        << true << bom + "!255\r\n!F\r\n!9\r\n!1\r\n!2\r\n!Name\r\n@row\r\n@col\r\n\xC3\xA9\r\n"
        << QStringLiteral("Name") << QStringLiteral("\u00e9");
    QTest::newRow("delimited text") << false << bom + "|a|,|b|\r\n"
                                    << QStringLiteral("Column_1") << QStringLiteral("a");
    // The mark promises UTF-8, but the byte 0xE9 before "|" breaks it. The text is then read as
    // Windows-1252, and the mark is still noted.
    QTest::newRow("delimited text, bytes no UTF-8")
        << false << bom + "|caf\xE9|\r\n"
        << QStringLiteral("Column_1") << QStringLiteral("caf\u00e9");
}

void TestTableFiles::ByteOrderMark()
{
    QFETCH(bool, tableFile);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(QString, cell);
    TableReadResult result = Parse(tableFile, bytes);
    QVERIFY(result.ok());
    QVERIFY(result.byteOrderMark);
    // The first thing after the mark has to be understood: the settings of a table file, or the
    // delimiter of a text. A mark left in the text would be the first character that is looked at.
    if (tableFile)
        QVERIFY(result.settings.colour.has_value());
    else
        QCOMPARE(result.fieldDelimiter, std::optional<QString>(QStringLiteral("|")));
    const TableSlot slot = SlotFrom(std::move(result));
    QVERIFY(slot.TableHasByteOrderMark);
    QCOMPARE(slot.TableColCaptions.value(0), caption);
    QCOMPARE(slot.Cell(0, 0), cell);
    QCOMPARE(slot.TableRowCount, 1);
}

void TestTableFiles::ByteOrderMarkIsWrittenBack_data()
{
    QTest::addColumn<bool>("tableFile");
    QTest::addColumn<bool>("mark");
    QTest::newRow("table file with the mark") << true << true;
    QTest::newRow("delimited text with the mark") << false << true;
    QTest::newRow("table file without") << true << false;
    QTest::newRow("delimited text without") << false << false;
}

void TestTableFiles::ByteOrderMarkIsWrittenBack()
{
    QFETCH(bool, tableFile);
    QFETCH(bool, mark);
    // Both bodies are plain ASCII, so the mark alone can tell the reader which encoding the table
    // should keep.
    const QByteArray body =
        tableFile ? QByteArray(";\r\n!1\r\n!F\r\n!9\r\n!1\r\n!2\r\n!A\r\n@row\r\n@col\r\nAnn\r\n")
                  : QByteArray("|Ann|\r\n");
    TableSlot slot = SlotFrom(Parse(tableFile, mark ? Utf8ByteOrderMark + body : body));
    QCOMPARE(slot.TableHasByteOrderMark, mark);
    // A character of Windows-1252, added after reading: with the mark the file is UTF-8.
    slot.SetCell(0, 0, QStringLiteral("Ren\u00e9e"));
    const QByteArray written = Written(tableFile, slot);
    QCOMPARE(written.startsWith(Utf8ByteOrderMark), mark);
    // The mark is held as a flag and not as part of the text. Written exactly once, it shows that
    // it wasn't also left in the first line.
    QCOMPARE(written.count(Utf8ByteOrderMark), mark ? 1 : 0);
    // The literals are split because a hex escape takes in every hex digit that follows, and the
    // letter "e" is one.
    QVERIFY(written.contains(mark ? QByteArray("Ren\xC3\xA9"
                                               "e")
                                  : QByteArray("Ren\xE9"
                                               "e")));
    const TableSlot back = SlotFrom(Parse(tableFile, written));
    QCOMPARE(back.TableHasByteOrderMark, mark);
    QCOMPARE(back.Cell(0, 0), QStringLiteral("Ren\u00e9e"));
}

void TestTableFiles::Utf16IsNotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("rows");
    // The length is given because the bytes hold NULs, at which a plain literal would end: 2 bytes
    // of mark and 5 characters of 2 bytes make 12.
    const QByteArray little("\xFF\xFE|\0a\0|\0\r\0\n\0", 12);
    const QByteArray big("\xFE\xFF\0|\0a\0|\0\r\0\n", 12);
    QTest::newRow("little-endian text") << "t.txt" << little << qint64(0);
    QTest::newRow("big-endian text") << "t.dtx" << big << qint64(0);
    QTest::newRow("little-endian table file")
        << "t.tbx" << QByteArray("\xFF\xFE;\0\r\0\n\0", 8) << qint64(1);
    QTest::newRow("big-endian table file")
        << "t.tbx" << QByteArray("\xFE\xFF\0;\0\r\0\n", 8) << qint64(1);
}

void TestTableFiles::Utf16IsNotRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WriteAll(path, bytes));
    TableReadResult result = ReadTableFromFile(path, TableFileFormOf(path));
    // The mark of UTF-16 is enough to refuse the file in either byte order and for both forms. The
    // rows left behind follow the form, one for a table file and none for a text.
    QCOMPARE(result.error, TableFileError::CannotRead);
    QCOMPARE(result.reason, QStringLiteral("UTF-16 text is not supported"));
    QCOMPARE(result.path, path);
    const TableSlot slot = SlotFrom(std::move(result));
    QCOMPARE(slot.TableColCount, 0);
    QCOMPARE(slot.TableRowCount, rows);
    QCOMPARE(slot.Cell(0, 0), QString());
}

// One line that starts with a marker anywhere makes a file a table file, even after plain lines. A
// file without bytes, or with just the mark, passes as an empty table, but a single empty line
// does not, for it is text without a marker.
void TestTableFiles::TextWithoutMarkersIsNoTableFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("tableFile");
    QTest::newRow("a renamed text") << QByteArray("Dear Ann,\r\nthank you.\r\n") << false;
    QTest::newRow("six plain lines") << QByteArray("a\nb\nc\nd\ne\nf\n") << false;
    QTest::newRow("one empty line") << QByteArray("\r\n") << false;
    QTest::newRow("the mark and a word") << QByteArray(Utf8ByteOrderMark) + "word" << false;
    QTest::newRow("no bytes") << QByteArray() << true;
    QTest::newRow("the mark alone") << QByteArray(Utf8ByteOrderMark) << true;
    QTest::newRow("one comment") << QByteArray(";\r\n") << true;
    // The only "!" line is the first of the five settings and no caption, so the table still has
    // no columns.
    QTest::newRow("a caption among text") << QByteArray("x\r\ny\r\n!A\r\n") << true;
    QTest::newRow("a row marker") << QByteArray("@row") << true;
}

void TestTableFiles::TextWithoutMarkersIsNoTableFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, tableFile);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("renamed.tbx"));
    QVERIFY(WriteAll(path, bytes));
    TableReadResult result = ReadTableFromFile(path);
    QCOMPARE(result.ok(), tableFile);
    if (!tableFile) {
        QCOMPARE(result.error, TableFileError::CannotRead);
        QVERIFY(!result.reason.isEmpty());
    }
    // Either way the table is empty: one empty row, as a failed read leaves it.
    const TableSlot slot = SlotFrom(std::move(result));
    QCOMPARE(slot.TableRowCount, 1);
    QCOMPARE(slot.Cell(0, 0), QString());
}

// The count is for one row. It goes by the table's own delimiter, or by "|" if it has none that
// can be used, and a cell counts once however many reasons it has. The delimiter offered is the
// own one if no cell holds it, else the first free one in the order | " ' ~ ^ ` #.
void TestTableFiles::CheckDelimitedSave_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QStringList>("cells"); // one row
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("delimiter");
    const QString bar = QStringLiteral("|");
    const QString quote = QStringLiteral("\"");
    QTest::newRow("plain") << QString() << Strings({"a", "b"}) << qint64(0) << bar;
    QTest::newRow("inner CR LF") << QString() << Strings({"a\r\nb", "c"}) << qint64(1) << bar;
    QTest::newRow("inner CR") << QString() << Strings({"a\rb", "c"}) << qint64(1) << bar;
    QTest::newRow("inner LF") << QString() << Strings({"a\nb", "c\nd"}) << qint64(2) << bar;
    QTest::newRow("leading break") << QString() << Strings({"\r\na"}) << qint64(1) << bar;
    // Trailing breaks are dropped from a delimited text as a matter of course, so they don't count
    // as a loss. A leading or inner one does.
    QTest::newRow("trailing breaks")
        << QString() << Strings({"a\r\n", "b\n\r\n"}) << qint64(0) << bar;
    QTest::newRow("own held") << bar << Strings({"a|b", "c"}) << qint64(1) << quote;
    // The first cell holds "|" and counts. The quotes in the second only rule out the next
    // candidate and add nothing to the count, which leaves "'" as the first free one.
    QTest::newRow("own and quote held")
        << QString() << Strings({"a|b", "say \"hi\""}) << qint64(1) << QStringLiteral("'");
    QTest::newRow("break and delimiter in one cell")
        << QString() << Strings({"a|\r\nb"}) << qint64(1) << quote;
    QTest::newRow("own hash held, bar free")
        << QStringLiteral("#") << Strings({"#1", "x"}) << qint64(1) << bar;
    // With no candidate free, the delimiter comes back empty, which tells the caller that no
    // choice keeps the cells whole.
    QTest::newRow("every candidate held")
        << QString() << Strings({"|\"'~^`#"}) << qint64(1) << QString();
    QTest::newRow("every candidate but the last")
        << QString() << Strings({"|\"'~", "^`"}) << qint64(1) << QStringLiteral("#");
    // A digit can't serve as a delimiter, so the check goes on with "|". "7 up" holds none of that
    // and nothing is counted. The rows for comma, semicolon, space, tab, line break and two
    // characters follow the same rule.
    QTest::newRow("own is a digit") << QStringLiteral("7") << Strings({"7 up"}) << qint64(0) << bar;
    QTest::newRow("own is a comma") << QStringLiteral(",") << Strings({"a,b"}) << qint64(0) << bar;
    QTest::newRow("own is a semicolon")
        << QStringLiteral(";") << Strings({"a"}) << qint64(0) << bar;
    QTest::newRow("own is a space") << QStringLiteral(" ") << Strings({"a b"}) << qint64(0) << bar;
    QTest::newRow("own is a tab") << QStringLiteral("\t") << Strings({"a"}) << qint64(0) << bar;
    QTest::newRow("own is a line break")
        << QStringLiteral("\n") << Strings({"a"}) << qint64(0) << bar;
    QTest::newRow("own is two characters")
        << QStringLiteral("ab") << Strings({"x"}) << qint64(0) << bar;
    QTest::newRow("own beyond ASCII")
        << QStringLiteral("\u00a7") << Strings({"a|b"}) << qint64(0) << QStringLiteral("\u00a7");
    QTest::newRow("own beyond ASCII held")
        << QStringLiteral("\u00a7") << Strings({"\u00a71"}) << qint64(1) << bar;
    QTest::newRow("own beyond Windows-1252")
        << QStringLiteral("\u0416") << Strings({"\u0416a", "b"}) << qint64(1) << bar;
    QTest::newRow("own outside the basic plane") << QStringLiteral("\U0001F600") << Strings({"a"})
                                                 << qint64(0) << QStringLiteral("\U0001F600");
}

void TestTableFiles::CheckDelimitedSave()
{
    QFETCH(QString, own);
    QFETCH(QStringList, cells);
    QFETCH(qint64, count);
    QFETCH(QString, delimiter);
    QStringList captions;
    for (qsizetype c = 0; c < cells.size(); ++c)
        captions.append(QStringLiteral("C%1").arg(c));
    // The same row is used twice, which is why the expected count is doubled below and why a check
    // that stopped after the first row would fail.
    TableSlot slot = MakeTable(captions, {cells, cells});
    slot.FieldDelimiter = own;
    // Cells outside the table's rows and columns are never saved, so they count for nothing.
    const QString everything = QStringLiteral("|\"'~^`#\r\nx");
    slot.SetCell(slot.TableRowCount + 1, 0, everything);
    slot.SetCell(0, slot.TableColCount, everything);
    // The leading :: is needed, because inside the class the plain name means the test method.
    const DelimitedSaveCheck check = ::CheckDelimitedSave(slot);
    QCOMPARE(check.cellsToChange, 2 * count);
    QCOMPARE(check.delimiter, delimiter);
}

void TestTableFiles::DelimitedSaveReadsBack_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QStringList>("cells"); // one row
    QTest::newRow("plain") << QString() << Strings({"Ann", "42"});
    QTest::newRow("breaks and spaces")
        << QString() << Strings({" a\r\nb ", "c\rd\ne\r\n", "\r\n  x"});
    QTest::newRow("the delimiter in cells") << QStringLiteral("|") << Strings({"a|,b", "|", "c|"});
    QTest::newRow("commas") << QString() << Strings({"a,b", ",", "c,"});
    QTest::newRow("first cell a digit") << QString() << Strings({"12", "x"});
    QTest::newRow("first cell a semicolon") << QString() << Strings({";a", "x"});
    QTest::newRow("empty cells") << QString() << Strings({"", "", ""});
    // The two cells hold the first six candidates between them, so only "#" is left to write with.
    QTest::newRow("candidates in cells") << QString() << Strings({"|\"'", "~^`"});
    QTest::newRow("own a comma") << QStringLiteral(",") << Strings({"a", "b,c"});
    QTest::newRow("own a semicolon") << QStringLiteral(";") << Strings({"a", "b"});
    QTest::newRow("own a digit") << QStringLiteral("7") << Strings({"a7", "b"});
    QTest::newRow("own a space") << QStringLiteral(" ") << Strings({"a b", "c"});
    QTest::newRow("own a tab") << QStringLiteral("\t") << Strings({"a\tb", "c"});
    QTest::newRow("own a NUL") << QString(QChar(0)) << Strings({"a", "b"});
    QTest::newRow("own beyond ASCII") << QStringLiteral("\u00a7") << Strings({"caf\u00e9", "b"});
    QTest::newRow("own beyond Windows-1252")
        << QStringLiteral("\u0416") << Strings({"caf\u00e9", "\u4e2d"});
    QTest::newRow("own outside the basic plane")
        << QStringLiteral("\U0001F600") << Strings({"a", "\u4e2d"});
    QTest::newRow("own the mark character") << QStringLiteral("\ufeff") << Strings({"a", "b"});
    // In Windows-1252 these two characters are the bytes FF FE, which at the start of a file mean
    // little-endian UTF-16. The next row gives FE FF, the other byte order. Written that way the
    // file would be refused on reading.
    QTest::newRow("own y-diaeresis, cell thorn")
        << QStringLiteral("\u00ff") << Strings({"\u00fex", "b"});
    QTest::newRow("own thorn, cell y-diaeresis")
        << QStringLiteral("\u00fe") << Strings({"\u00ffx", "b"});
    // In Windows-1252 the delimiter and the first two characters of the cell are the bytes EF BB
    // BF, the UTF-8 mark. Taken as such, they would vanish from the text along with the delimiter.
    QTest::newRow("own i-diaeresis, cell like a mark")
        << QStringLiteral("\u00ef") << Strings({"\u00bb\u00bfx", "b"});
    // In Windows-1252 the two characters are C3 A9, which is also valid UTF-8 for a single other
    // letter. The save has to make sure that the reader doesn't see it that way.
    QTest::newRow("bytes that look like UTF-8") << QString() << Strings({"\u00c3\u00a9", "b"});
    QTest::newRow("the mark character first") << QString() << Strings({"\ufeffa", "b"});
}

void TestTableFiles::DelimitedSaveReadsBack()
{
    // Whatever the table's own delimiter, a save with the one the check gives reads back to the
    // same cells, trimmed as a delimited text trims them.
    QFETCH(QString, own);
    QFETCH(QStringList, cells);
    QStringList captions;
    for (qsizetype c = 0; c < cells.size(); ++c)
        captions.append(QStringLiteral("C%1").arg(c));
    // The second row is given one cell, so the other columns of it are empty and have to come back
    // empty. It also shows that the line end after the first row is found.
    TableSlot slot = MakeTable(captions, {cells, Strings({"next"})});
    slot.FieldDelimiter = own;
    const DelimitedSaveCheck check = ::CheckDelimitedSave(slot);
    // The rows are chosen so that a candidate is left. An empty delimiter would mean that there is
    // no lossless choice and the comparison below would not hold.
    QVERIFY(!check.delimiter.isEmpty());
    const TableSlot back = SlotFrom(ParseDelimitedText(DelimitedBytes(slot, check.delimiter)));
    QCOMPARE(back.TableRowCount, 2);
    QCOMPARE(back.TableColCount, slot.TableColCount);
    for (int c = 0; c < slot.TableColCount; ++c) {
        QCOMPARE(back.Cell(0, c), AsDelimitedKeepsIt(slot.Cell(0, c)));
        QCOMPARE(back.Cell(1, c), AsDelimitedKeepsIt(slot.Cell(1, c)));
    }
}

void TestTableFiles::DelimitedLossQuestionText()
{
    QCOMPARE(TableMessages::DelimitedLossQuestion(1),
             QStringLiteral(
                 "1 cells hold line breaks or the delimiter, which a delimited text cannot keep. "
                 "Save as delimited text anyway?"));
    // 4294967296 is 2^32, one more than 32 bits can hold: a count cut down to that size would read
    // 0. The number appears without group separators.
    QCOMPARE(
        TableMessages::DelimitedLossQuestion(4294967296),
        QStringLiteral(
            "4294967296 cells hold line breaks or the delimiter, which a delimited text cannot "
            "keep. Save as delimited text anyway?"));
}

void TestTableFiles::LineBreakInPathStaysInItsLine()
{
    const TableSlot slot =
        MakeTable({QStringLiteral("A")}, {{QStringLiteral("x")}, {QStringLiteral("y")}});
    // The rest of such a path would be read as a line of the last cell, or as a caption
    // that drops every row.
    for (const QString &path : {QStringLiteral("/t/a\r\nb.tbx"), QStringLiteral("/t/a\rb.tbx"),
                                QStringLiteral("/t/a\nb.tbx"), QStringLiteral("/t/a\n!b.tbx")}) {
        const QByteArray bytes = TableFileBytes(slot, path);
        // Each CR and each LF turns into one space, so CR LF leaves two: "/t/a\r\nb.tbx" is
        // written as "/t/a  b.tbx" and stays in its comment line.
        QVERIFY(bytes.endsWith(";\r\n; End of File: " +
                               QString(path).replace(u'\r', u' ').replace(u'\n', u' ').toLatin1() +
                               "\r\n;\r\n"));
        const TableSlot back = SlotFrom(ParseTableFile(bytes));
        QCOMPARE(back.TableRowCount, 2);
        QCOMPARE(Column(back, 0), Strings({"x", "y"}));
    }
}

void TestTableFiles::LeadingByteOrderMarkCharacterIsKept()
{
    // At the start of a caption, a cell or a later line of a cell this character is text and must
    // not be stripped. It is the mark of the file only as its very first character, so the flag
    // checked at the end stays false.
    const QString mark(QChar(QChar::ByteOrderMark));
    const TableSlot slot = MakeTable(
        {mark + QStringLiteral("Name"), QStringLiteral("B")},
        {{mark + QStringLiteral("Ann"), QStringLiteral("x\r\n") + mark + QStringLiteral("y")}});
    const TableSlot back = SlotFrom(ParseTableFile(TableFileBytes(slot, QStringLiteral("t.tbx"))));
    QCOMPARE(back.TableColCaptions.value(0), mark + QStringLiteral("Name"));
    QCOMPARE(back.Cell(0, 0), mark + QStringLiteral("Ann"));
    QCOMPARE(back.Cell(0, 1), QStringLiteral("x\r\n") + mark + QStringLiteral("y"));
    QVERIFY(!back.TableHasByteOrderMark);
}

// C3 A9 is two characters in Windows-1252 and one in UTF-8. A lone E9 elsewhere makes the whole
// file Windows-1252 on reading, but once the line with it is gone, the bytes left would all be
// valid UTF-8 and the text would change on the next reading.
void TestTableFiles::AnsiFileDoesNotTurnIntoUtf8_data()
{
    QTest::addColumn<bool>("tableFile");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("cell");
    const QByteArray head = "!1\r\n!F\r\n!9\r\n!1\r\n!2\r\n";
    // Each file is Windows-1252 only because of a byte in a line that is not written back.
    QTest::newRow("table file, comment")
        << true << ";caf\xE9\r\n" + head + "!A\r\n@row\r\n@col\r\n\xC3\xA9\r\n"
        << QStringLiteral("A") << QStringLiteral("\u00c3\u00a9");
    QTest::newRow("table file, surplus cell")
        << true << head + "!A\r\n@row\r\n@col\r\n\xC3\xA9\r\n@col\r\n\xE9\r\n"
        << QStringLiteral("A") << QStringLiteral("\u00c3\u00a9");
    QTest::newRow("table file, caption")
        << true << ";\xE9\r\n" + head + "!\xC3\xA9\r\n@row\r\n@col\r\nx\r\n"
        << QStringLiteral("\u00c3\u00a9") << QStringLiteral("x");
    QTest::newRow("delimited text, comment")
        << false << QByteArray(";\xE9\r\n|\xC3\xA9|\r\n") << QStringLiteral("Column_1")
        << QStringLiteral("\u00c3\u00a9");
    QTest::newRow("delimited text, surplus field")
        << false << QByteArray("|\xC3\xA9|\r\n|x|,|\xE9|\r\n") << QStringLiteral("Column_1")
        << QStringLiteral("\u00c3\u00a9");
    // A written byte that is no UTF-8 keeps the file Windows-1252 (and the bytes as they were).
    QTest::newRow("table file, stays Windows-1252")
        << true << head + "!A\r\n@row\r\n@col\r\n\xC3\xA9 \xE9\r\n"
        << QStringLiteral("A") << QStringLiteral("\u00c3\u00a9 \u00e9");
}

void TestTableFiles::AnsiFileDoesNotTurnIntoUtf8()
{
    QFETCH(bool, tableFile);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(QString, cell);
    const TableSlot slot = SlotFrom(Parse(tableFile, bytes));
    // Confirms that the case is set up as intended: the table was read as Windows-1252. How it is
    // then written is left open, since only the text after reading it again is compared.
    QCOMPARE(slot.TableCells.Encoding(), TextEncoding::Ansi);
    QCOMPARE(slot.TableColCaptions.value(0), caption);
    QCOMPARE(slot.Cell(0, 0), cell);
    const TableSlot back = SlotFrom(Parse(tableFile, Written(tableFile, slot)));
    QCOMPARE(back.TableColCaptions.value(0), caption);
    QCOMPARE(back.Cell(0, 0), cell);
}

// A read is refused when the cell references would take more than half of the memory. 1001 rows of
// 64 columns at 8 bytes make 512512 bytes: half of 1025024 is just enough, half of 1025022 is one
// byte short.
void TestTableFiles::TooManyCellsForTheMemory_data()
{
    QTest::addColumn<bool>("tableFile");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<bool>("refused");
    // 1001 rows of 64 columns: 512512 bytes of cell references.
    QByteArray fields = "|a|";
    for (int c = 1; c < 64; ++c)
        fields += ",|a|";
    // The line with the fields is the first row and the 1000 empty lines after it are one row
    // each.
    const QByteArray text = fields + "\r\n" + QByteArray(1000, '\n');
    QTest::newRow("delimited text, over half") << false << text << qint64(1025022) << true;
    QTest::newRow("delimited text, half") << false << text << qint64(1025024) << false;
    // Comment lines are no rows, however many there are.
    QByteArray comments = fields + "\r\n";
    for (int i = 0; i < 1000; ++i)
        comments += ";\r\n";
    // One row of 64 cells takes 512 bytes, exactly half of 1024. A single comment counted as a row
    // would push it over the limit.
    QTest::newRow("delimited text, comments") << false << comments << qint64(1024) << false;
    QByteArray table = "!1\r\n!F\r\n!9\r\n!1\r\n!2\r\n";
    for (int c = 0; c < 64; ++c)
        table += "!C\r\n";
    QByteArray rows = table;
    for (int r = 0; r < 1001; ++r)
        rows += "@row\r\n";
    QTest::newRow("table file, over half") << true << rows << qint64(1025022) << true;
    QTest::newRow("table file, half") << true << rows << qint64(1025024) << false;
    // Text lines outside any cell make no rows.
    QByteArray text2 = table + "@row\r\n" + QByteArray(2000, '\n');
    QTest::newRow("table file, many lines, one row") << true << text2 << qint64(1024) << false;
}

void TestTableFiles::TooManyCellsForTheMemory()
{
    QFETCH(bool, tableFile);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, memory);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path =
        dir.filePath(tableFile ? QStringLiteral("m.tbx") : QStringLiteral("m.dtx"));
    QVERIFY(WriteAll(path, bytes));
    TableReadLimits limits;
    // The limit is told a made-up size of memory, so the refusal can be tested with a file of a
    // few kilobytes on any machine.
    limits.physicalMemory = memory;
    TableReadResult result = ReadTableFromFile(path, TableFileFormOf(path), limits);
    if (refused) {
        QCOMPARE(result.error, TableFileError::OutOfMemory);
        QCOMPARE(result.reason, QStringLiteral("not enough memory"));
        QCOMPARE(result.TableColCount, 0);
        // A refused read leaves the same empty table as other failures: one row for a table file,
        // none for a text.
        QCOMPARE(result.TableRowCount, tableFile ? 1 : 0);
    } else {
        QVERIFY(result.ok());
        QCOMPARE(result.TableColCount, 64);
    }
    // The machine's own memory takes these tables easily.
    QVERIFY(PhysicalMemory() > 0);
    QVERIFY(ReadTableFromFile(path).ok());
}

void TestTableFiles::FullDiskIsReportedAsSuch()
{
    // A real file system of 64 KB, so the save meets a real ENOSPC. Where one can't be set up, the
    // test is skipped with the reason and doesn't fail.
    SmallFileSystem disk(64 * 1024);
    if (!disk.Ok())
        QSKIP(qPrintable(disk.Why()));
    const QString path = disk.FilePath(QStringLiteral("old.tbx"));
    QVERIFY(WriteAll(path, "old content\r\n"));
    TableSlot slot = ManyRows(20000);
    slot.TablePath = path;
    // The same slot serves for both forms, because a failed save leaves it as it was. The path
    // keeps its .tbx name in both rounds: the form in the slot decides what is written.
    for (const TableSaveForm form : {TableSaveForm::TableFile, TableSaveForm::DelimitedText}) {
        slot.TableSaveFormat = form;
        const TableWriteResult result = SaveTableSlot(slot, DefaultTableColour);
        QCOMPARE(result.error, TableFileError::CannotWrite);
        QCOMPARE(result.reason, SystemReason(ENOSPC));
        QVERIFY(slot.TableModified);
        QCOMPARE(ReadAll(path), QByteArray("old content\r\n"));
        // No temporary file may stay behind. On so small a disk it would also take up the room
        // that the next round starts with.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("old.tbx")});
    }
}

void TestTableFiles::FolderWithoutRoomForATemporaryFile()
{
    QTemporaryDir dir;
    const QString open = dir.filePath(QStringLiteral("open.tbx"));
    const QString folder = dir.filePath(QStringLiteral("locked"));
    const QString inPlace = folder + QStringLiteral("/t.tbx");
    const QString readOnly = folder + QStringLiteral("/r.tbx");
    QVERIFY(QDir().mkpath(folder));
    for (const QString &path : {open, inPlace, readOnly})
        QVERIFY(WriteAll(path, "old\r\n"));
    // The files have to exist before the rights are taken away, since nothing can be created in
    // the folder afterwards.
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Taken before the saves, to tell later whether a file was overwritten or replaced by a new
    // one.
    const ino_t openInode = Inode(open);
    const ino_t inPlaceInode = Inode(inPlace);
    const TableSlot slot = MakeTable({QStringLiteral("A")}, {{QStringLiteral("new")}});
    QStandardPaths::setTestModeEnabled(true); // the copy of a file saved in place goes there
    // The results are collected here and checked after the block, so that no check can leave the
    // function while the folder is still locked.
    TableWriteResult unasked;
    TableWriteResult saved;
    TableWriteResult refused;
    TableWriteResult safe;
    {
        // Root may write whatever the permissions say, so the saves have to run without such
        // rights for the locked folder to mean anything. They come back at the end of the block.
        const WithoutFileRights asAnyone;
        unasked = SaveTableToFile(slot, inPlace, {});
        {
            // The consent is for this one path and ends with the inner block. The two saves after
            // it run without any.
            const InPlaceSaveConsent consent(inPlace);
            saved = SaveTableToFile(slot, inPlace, {});
        }
        refused = SaveTableToFile(slot, readOnly, {});
        safe = SaveTableToFile(slot, open, {});
    }
    // Unlocked before the first check, so that the temporary folder can be removed even if one of
    // them fails.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // No file can be made beside it, but the file itself may be written: only with the
    // user's consent is it overwritten in place.
    QCOMPARE(unasked.error, TableFileError::CannotWrite);
    QCOMPARE(unasked.reason, UnsafeFolderReason());
    QVERIFY2(saved.ok(), qPrintable(saved.reason));
    QCOMPARE(SlotFrom(ReadTableFromFile(inPlace)).Cell(0, 0), QStringLiteral("new"));
    // The same inode means that the file's own content was overwritten and no new file took its
    // place.
    QCOMPARE(Inode(inPlace), inPlaceInode);
    // A file that may not be written is left as it was, with the system's reason.
    QCOMPARE(refused.error, TableFileError::CannotWrite);
    // This save had no consent either, yet the reason is the system's and not the one about the
    // folder: consent would not help with a file that can't be written at all.
    QCOMPARE(refused.reason, SystemReason(EACCES));
    QCOMPARE(ReadAll(readOnly), QByteArray("old\r\n"));
    // Where a file can be made beside it, the save still goes through one.
    QVERIFY(safe.ok());
    QCOMPARE(SlotFrom(ReadTableFromFile(open)).Cell(0, 0), QStringLiteral("new"));
    // The new file exists beside the old one until it takes its place, so the two can't share an
    // inode number.
    QVERIFY(Inode(open) != openInode);
}

// Makes a main() with a QCoreApplication, so the tests need no display. The moc file is included
// after it because the class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTableFiles)
#include "tst_tablefiles.moc"
