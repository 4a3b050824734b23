#include "tableread.h"
#include "tablestore.h"
#include "tablewrite.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QString DataPath(const char *name)
{
    return QStringLiteral(LATTICA_TEST_DATA "/tables/") + QLatin1String(name);
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TableSlot SlotFrom(TableReadResult &&result)
{
    TableSlot slot;
    ApplyReadResult(slot, std::move(result));
    return slot;
}

QByteArray TableFileBytes(const TableSlot &slot, const QString &path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteTableFile(slot, path, DefaultTableColour, buffer))
        return QByteArray();
    return buffer.data();
}

QByteArray DelimitedBytes(const TableSlot &slot, const QString &delimiter)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteDelimitedText(slot, delimiter, buffer))
        return QByteArray();
    return buffer.data();
}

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
    slot.TableModified = false;
    return slot;
}

QStringList Strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

} // namespace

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
    void OtherExtensionGivesOneEmptyColumn();
    void Utf8FileStaysUtf8();
    void SaveFormIsPerTable();
    void SaveClearsModified();
    void FailedSaveKeepsOldFile();
    void SaveToImpossiblePathReportsReason();
};

void TestTableFiles::FormByExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("form");
    QTest::newRow("tbx") << "a.tbx" << int(TableFileForm::TableFile);
    QTest::newRow("TBX upper") << "A.TBX" << int(TableFileForm::TableFile);
    QTest::newRow("tbx without dot") << "mytbx" << int(TableFileForm::TableFile);
    QTest::newRow("dtx") << "a.Dtx" << int(TableFileForm::DelimitedText);
    QTest::newRow("txt") << "a.TXT" << int(TableFileForm::DelimitedText);
    QTest::newRow("txt without dot") << "atxt" << int(TableFileForm::OtherText);
    QTest::newRow("csv") << "a.csv" << int(TableFileForm::OtherText);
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
    QCOMPARE(TableFileBytes(slot, QStringLiteral("example.tbx")), ReadAll(DataPath("example.tbx")));
}

void TestTableFiles::WritesTheExampleDelimitedText()
{
    const TableSlot slot = MakeTable({QStringLiteral("Name"), QStringLiteral("Age")},
                                     {{QStringLiteral("Ann"), QStringLiteral("42")}});
    QCOMPARE(DelimitedBytes(slot, QString()), ReadAll(DataPath("example.dtx")));
}

void TestTableFiles::ReadsTableFileEdgeCases()
{
    TableReadResult result = ReadTableFromFile(DataPath("edge.tbx"));
    QVERIFY(result.ok());
    QCOMPARE(result.settings.colour, std::optional<qint64>(255));
    const TableSlot slot = SlotFrom(std::move(result));
    QCOMPARE(slot.TableFontName, QStringLiteral("Courier New"));
    QCOMPARE(slot.TableFontSize, 12);
    QCOMPARE(slot.TableCellHeight, 3);
    QCOMPARE(slot.TableCellWidth, 4);
    QCOMPARE(slot.TableColCaptions, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(slot.TableColCount, 2);
    QCOMPARE(slot.TableRowCount, 4);
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("first line\r\nsecond line"));
    QCOMPARE(slot.Cell(0, 1), QString());
    QCOMPARE(slot.Cell(1, 0), QStringLiteral(";semi\r\n\\!bang"));
    QCOMPARE(slot.Cell(1, 1), QStringLiteral("@row not a row"));
    QCOMPARE(slot.Cell(2, 0), QStringLiteral("only one"));
    QCOMPARE(slot.Cell(2, 1), QString()); // fewer "@col" lines than captions
    QCOMPARE(slot.Cell(3, 0), QStringLiteral("x"));
    QCOMPARE(slot.Cell(3, 1), QStringLiteral("y")); // the two surplus cells are ignored
    QCOMPARE(slot.TableSaveFormat, TableSaveForm::TableFile);
}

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
    const TableSlot slot = MakeTable({QStringLiteral("C")},
                                     {{QStringLiteral(";a\r\n\\!b\r\n@colour\r\nplain")}});
    const QByteArray bytes = TableFileBytes(slot, QStringLiteral("x.tbx"));
    QVERIFY(bytes.contains("@col_1\r\n\\;a\r\n\\\\!b\r\n\\@colour\r\nplain\r\n;\r\n"));
}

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
    QTest::newRow("bare LF is text") << QByteArray("!A\r\n@row\r\n@col\r\none\ntwo\r\n") << 1 << qint64(1)
                                     << QStringList{QStringLiteral("one\ntwo")};
    QTest::newRow("text before any cell ignored") << QByteArray("!A\r\nstray\r\n@row\r\nstray\r\n@col\r\nok\r\n")
                                                  << 1 << qint64(1) << QStringList{QStringLiteral("ok")};
    QTest::newRow("late caption restarts rows")
        << QByteArray("!A\r\n@row\r\n@col\r\nold\r\n@row\r\n@col\r\nold2\r\n!B\r\n@row\r\n@col\r\nnew\r\n@col\r\nb\r\n")
        << 2 << qint64(1) << QStringList{QStringLiteral("new"), QStringLiteral("b")};
    QTest::newRow("truncated mid cell") << QByteArray("!A\r\n!B\r\n@row_1\r\n@col_1\r\nhal") << 2 << qint64(1)
                                        << QStringList{QStringLiteral("hal"), QString()};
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
    const TableSlot slot = SlotFrom(ParseTableFile(";\r\n!1\r\n!F\r\n!9\r\n!1\r\n!2\r\n" + body));
    QCOMPARE(slot.TableColCount, cols);
    QCOMPARE(slot.TableRowCount, rows);
    for (int c = 0; c < row0.size(); ++c)
        QCOMPARE(slot.Cell(0, c), row0.at(c));
}

void TestTableFiles::DelimitedRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cols");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QStringList>("lastRow");
    QTest::addColumn<QString>("delimiter");
    QTest::newRow("empty field") << QByteArray("|a|,||,|c|\r\n") << 3 << qint64(1)
                                 << Strings({"a", "", "c"}) << "|";
    QTest::newRow("digit first") << QByteArray("12,|abc|\r\n") << 2 << qint64(1)
                                 << Strings({"12", "abc"}) << "|";
    QTest::newRow("quote delimiter") << QByteArray("\"x y\",|z|\r\n") << 2 << qint64(1)
                                     << Strings({"x y", "|z|"}) << "\"";
    QTest::newRow("comma inside enclosed") << QByteArray("|a,b|,|c|\r\n") << 2 << qint64(1)
                                           << Strings({"a,b", "c"}) << "|";
    QTest::newRow("delimiter inside dropped") << QByteArray("|a|b|,c|d\r\n") << 2 << qint64(1)
                                              << Strings({"ab", "cd"}) << "|";
    QTest::newRow("missing closing delimiter") << QByteArray("|abc,def\r\n") << 1 << qint64(1)
                                               << Strings({"abc,def"}) << "|";
    QTest::newRow("trailing comma") << QByteArray("|a|,\r\n") << 1 << qint64(1) << Strings({"a"}) << "|";
    QTest::newRow("comments skipped") << QByteArray(";x\r\n|a|\r\n;y\r\n") << 1 << qint64(1)
                                      << Strings({"a"}) << "|";
    QTest::newRow("empty first line") << QByteArray("\r\n|a|,|b|\r\n") << 1 << qint64(2)
                                      << Strings({"a"}) << "|";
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
    if (text.isEmpty())
        QVERIFY(!result.fieldDelimiter.has_value());
    else
        QCOMPARE(result.fieldDelimiter.value_or(QStringLiteral("?")), delimiter);
    const TableSlot slot = SlotFrom(std::move(result));
    QCOMPARE(slot.TableColCount, cols);
    QCOMPARE(slot.TableRowCount, rows);
    QCOMPARE(slot.TableColCaptions.value(cols - 1), QStringLiteral("Column_%1").arg(cols));
    for (int c = 0; c < lastRow.size(); ++c)
        QCOMPARE(slot.Cell(rows - 1, c), lastRow.at(c));
    QCOMPARE(slot.TableSaveFormat, TableSaveForm::DelimitedText);
}

void TestTableFiles::DelimitedWriteTrims()
{
    const TableSlot slot = MakeTable({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                     {{QStringLiteral("  Ann \r\n"), QStringLiteral("a\r\nb"), QString()}});
    QCOMPARE(DelimitedBytes(slot, QStringLiteral("#")), QByteArray("#Ann#,#a\r\nb#,##\r\n"));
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

void TestTableFiles::BadInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QByteArray binary(70000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 7919) & 0xFF);
    const QByteArray longLine = "|" + QByteArray(10 * 1024 * 1024, 'x') + "|,|y|\r\n";
    QTest::newRow("binary tbx") << binary << "b.tbx";
    QTest::newRow("binary txt") << binary << "b.txt";
    QTest::newRow("10 MB line tbx") << ("!A\r\n!B\r\n!C\r\n!D\r\n!E\r\n!Cap\r\n@row\r\n@col\r\n" + longLine) << "l.tbx";
    QTest::newRow("10 MB line txt") << longLine << "l.txt";
    QTest::newRow("20 MB cell tbx") << ("!A\r\n!B\r\n!C\r\n!D\r\n!E\r\n!Cap\r\n@row\r\n@col\r\n" + QByteArray(20 * 1024 * 1024, 'z')) << "h.tbx";
    QTest::newRow("empty tbx") << QByteArray() << "e.tbx";
    QTest::newRow("empty dtx") << QByteArray() << "e.dtx";
}

void TestTableFiles::BadInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WriteAll(path, bytes));
    TableReadResult result = ReadTableFromFile(path);
    QVERIFY(result.ok());
    const TableSlot slot = SlotFrom(std::move(result));
    QVERIFY(slot.TableRowCount >= 0);
    if (name == QLatin1String("l.txt"))
        QCOMPARE(slot.Cell(0, 0).size(), 10 * 1024 * 1024);
    if (name == QLatin1String("l.tbx"))
        QCOMPARE(slot.Cell(0, 0).size(), 10 * 1024 * 1024 + 6); // the whole line is the cell
    if (name.startsWith(u'h'))
        QCOMPARE(slot.Cell(0, 0).size(), 20 * 1024 * 1024);
    if (name == QLatin1String("e.tbx"))
        QCOMPARE(slot.TableRowCount, 1);
    // Whatever was read writes back and reads again to the same table.
    const TableSlot back = SlotFrom(ParseTableFile(TableFileBytes(slot, path)));
    QCOMPARE(back.TableRowCount, slot.TableRowCount);
    QCOMPARE(back.TableColCount, slot.TableColCount);
    if (slot.TableRowCount > 0 && slot.TableColCount > 0)
        QCOMPARE(back.Cell(slot.TableRowCount - 1, 0), slot.Cell(slot.TableRowCount - 1, 0));
}

void TestTableFiles::ReadFailureLeavesEmptyTable()
{
    QTemporaryDir dir;
    TableStore store;
    const TableIndex other = store.AllocateTableSlot();
    ApplyReadResult(store.Slot(other), ReadTableFromFile(DataPath("example.tbx")));
    const TableIndex idx = store.AllocateTableSlot();
    store.Slot(idx).SetCell(0, 0, u"before");

    TableReadResult missing = ReadTableFromFile(dir.filePath(QStringLiteral("gone.tbx")));
    QCOMPARE(missing.error, TableFileError::NotFound);
    QCOMPARE(missing.path, dir.filePath(QStringLiteral("gone.tbx")));
    ApplyReadResult(store.Slot(idx), std::move(missing));
    QCOMPARE(store.Slot(idx).TableColCount, 0);
    QCOMPARE(store.Slot(idx).TableRowCount, 1);
    QCOMPARE(store.Slot(idx).Cell(0, 0), QString());

    const TableReadResult folder = ReadTableFromFile(dir.path() + QStringLiteral("/.tbx"));
    QVERIFY(!folder.ok());
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("d.txt"))));
    const TableReadResult dirRead = ReadTableFromFile(dir.filePath(QStringLiteral("d.txt")));
    QCOMPARE(dirRead.error, TableFileError::CannotRead);
    QVERIFY(!dirRead.reason.isEmpty());
    QCOMPARE(dirRead.TableRowCount, 0);

    // The other table is untouched by all of this.
    QCOMPARE(store.Slot(other).Cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(store.Slot(other).TableColCount, 2);
}

void TestTableFiles::OtherExtensionGivesOneEmptyColumn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.csv"));
    QVERIFY(WriteAll(path, "|a|,|b|\r\n"));
    TableReadResult result = ReadTableFromFile(path);
    QVERIFY(result.ok());
    QVERIFY(!result.fieldDelimiter.has_value());
    const TableSlot slot = SlotFrom(std::move(result));
    QCOMPARE(slot.TableColCount, 1);
    QCOMPARE(slot.TableRowCount, 0);
    QCOMPARE(slot.TableColCaptions, QStringList{QStringLiteral("Column_1")});
}

void TestTableFiles::Utf8FileStaysUtf8()
{
    const QByteArray utf8 = QStringLiteral("|\u0416\u00e9|,|x|\r\n").toUtf8();
    const TableSlot slot = SlotFrom(ParseDelimitedText(utf8));
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("\u0416\u00e9"));
    QCOMPARE(DelimitedBytes(slot, QStringLiteral("|")), utf8);
    const QByteArray ansi("|caf\xe9|\r\n");
    const TableSlot latin = SlotFrom(ParseDelimitedText(ansi));
    QCOMPARE(latin.Cell(0, 0), QStringLiteral("caf\u00e9"));
    QCOMPARE(DelimitedBytes(latin, QStringLiteral("|")), ansi);
}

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
    QVERIFY(SaveTableSlot(store.Slot(table), DefaultTableColour, QStringLiteral("\"")).ok());
    const TableSlot back = SlotFrom(ReadTableFromFile(store.Slot(table).TablePath));
    QCOMPARE(back.TableColCaptions, (QStringList{QStringLiteral("Name"), QStringLiteral("Age")}));
    QCOMPARE(back.Cell(0, 0), QStringLiteral("Ann"));
}

void TestTableFiles::SaveClearsModified()
{
    QTemporaryDir dir;
    TableSlot slot = MakeTable({QStringLiteral("A")}, {{QStringLiteral("x")}});
    slot.TableModified = true;
    slot.TablePath = dir.filePath(QStringLiteral("Untitled_2"));
    QVERIFY(SaveTableSlot(slot, DefaultTableColour, QString()).ok());
    QVERIFY(!slot.TableModified);
    QVERIFY(QFile::exists(slot.TablePath));
}

void TestTableFiles::FailedSaveKeepsOldFile()
{
    // A file size limit stands in for a full disk: the write fails half way.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.tbx"));
    QVERIFY(WriteAll(path, "old content\r\n"));
    TableSlot slot = MakeTable({QStringLiteral("A")}, {});
    for (int r = 0; r < 20000; ++r) {
        slot.AppendRow();
        slot.SetCell(r, 0, QStringLiteral("row %1 with some text").arg(r));
    }
    slot.TablePath = path;
    slot.TableModified = true;

    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const TableWriteResult result = SaveTableSlot(slot, DefaultTableColour, QString());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(result.error, TableFileError::CannotWrite);
    QVERIFY(!result.reason.isEmpty());
    QVERIFY(slot.TableModified);
    QCOMPARE(ReadAll(path), QByteArray("old content\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.tbx")});
}

void TestTableFiles::SaveToImpossiblePathReportsReason()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QVERIFY(WriteAll(blocker, "x"));
    const TableSlot slot = MakeTable({QStringLiteral("A")}, {{QStringLiteral("x")}});
    const TableWriteResult result =
        SaveTableToFile(slot, blocker + QStringLiteral("/t.tbx"), {TableSaveForm::TableFile, DefaultTableColour, {}});
    QCOMPARE(result.error, TableFileError::CannotWrite);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(ReadAll(blocker), QByteArray("x"));
}

QTEST_GUILESS_MAIN(TestTableFiles)
#include "tst_tablefiles.moc"
