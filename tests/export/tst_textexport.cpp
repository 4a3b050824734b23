/*
 * Runs small tables through WriteTextExport into memory and compares the bytes with golden files
 * or literals, then saves through SaveTextExport to real files. Most layout checks share the table
 * from Fixture, which Exported turns into bytes and Golden supplies the expected bytes for. A slot
 * whose name ends in _data fills the columns that the slot of the same name fetches, so names and
 * types must agree on both sides. The helpers return different texts on failure, so a failed write
 * cannot match a missing golden file.
 */
#include "textexport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

/** Three rows of three columns: trailing and inner line breaks, outer spaces, an empty and a blank cell. */
TableSlot Fixture()
{
    TableSlot slot;
    slot.TableColCount = 3;
    slot.TableColCaptions = {QStringLiteral("Name"), QStringLiteral("Town"), QStringLiteral("Note")};
    // The list is flat, row after row: cell (r, c) is at r * 3 + c, so (1, 2) is entry 5, "x". The
    // null string at entry 4 is the empty cell.
    const QStringList cells = {QStringLiteral("Ann"),    QStringLiteral("Oslo"), QStringLiteral("two\r\nlines\r\n"),
                               QStringLiteral("  Bob "), QString(),              QStringLiteral("x"),
                               QStringLiteral("Cy"),     QStringLiteral("Rome"), QStringLiteral("  ")};
    for (int r = 0; r < 3; ++r) {
        slot.AppendRow();
        for (int c = 0; c < 3; ++c)
            slot.SetCell(r, c, cells.at(r * 3 + c));
    }
    return slot;
}

QByteArray Golden(const QString &name)
{
    QFile file(QStringLiteral(LATTICA_TEST_DATA "/export/") + name);
    // A text instead of empty bytes makes a missing file show up by name in the failed comparison,
    // and keeps it from matching an empty export.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing golden file)");
}

QByteArray Exported(const TableSlot &slot, const TextExportOptions &options, const ExportSelection &selection)
{
    QBuffer buffer;
    // Opened without QIODevice::Text, so the line ends are compared exactly as the writer made
    // them.
    buffer.open(QIODevice::WriteOnly);
    if (!WriteTextExport(slot, options, selection, buffer))
        return QByteArray("(write failed)");
    return buffer.data();
}

} // namespace

class TestTextExport : public QObject
{
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void pageBreaksReplaceRowEnds();
    void separatorAfterEveryColumnButTheLast_data();
    void separatorAfterEveryColumnButTheLast();
    void utf8TableStaysUtf8();
    void failedSaveKeepsTheOldFile();
};

void TestTextExport::layouts_data()
{
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<int>("separator");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("pageBreak");
    QTest::addColumn<QList<qint64>>("rows");   // first, last ... in the order written; empty: all
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QString>("golden");
    const QList<qint64> all;
    // The golden names are plain literals; QTest's stream operator turns a const char * into a
    // QString, which is what that column was declared with.
    QTest::newRow("a line per cell") << false << 0 << QString() << false << all << QList<int>{} << "line-per-cell.txt";
    QTest::newRow("all on one line, comma") << true << 1 << QString() << false << all << QList<int>{}
                                            << "one-line-comma.txt";
    QTest::newRow("horizontal lines") << true << 6 << QString() << false << all << QList<int>{}
                                      << "one-line-lines.txt";
    QTest::newRow("page breaks, tab") << true << 0 << QString() << true << all << QList<int>{} << "page-breaks-tab.txt";
    QTest::newRow("a line per cell, page breaks") << false << 0 << QString() << true << all << QList<int>{}
                                                  << "line-per-cell-page-breaks.txt";
    QTest::newRow("hidden last column") << true << 4 << QString() << false << all << QList<int>{2}
                                        << "hidden-last-column.txt";
    // Two ranges, row 2 and then row 0. Row 1 is left out, and the order must survive without
    // sorting.
    QTest::newRow("selected rows in selection order") << true << 5 << QString() << false << QList<qint64>{2, 2, 0, 0}
                                                      << QList<int>{} << "selected-rows-in-order.txt";
    // The comma choice stays set beside the custom text. As utf8TableStaysUtf8 also shows, the
    // custom text wins.
    QTest::newRow("custom separator") << true << 1 << QStringLiteral("::") << false << all << QList<int>{}
                                      << "custom-separator.txt";
}

void TestTextExport::layouts()
{
    QFETCH(bool, oneLine);
    QFETCH(int, separator);
    QFETCH(QString, custom);
    QFETCH(bool, pageBreak);
    QFETCH(QList<qint64>, rows);
    QFETCH(QList<int>, hidden);
    QFETCH(QString, golden);
    const TableSlot slot = Fixture();
    TextExportOptions options;
    options.allOnOneLine = oneLine;
    options.separatorChoice = separator;
    options.customSeparator = custom;
    options.pageBreak = pageBreak;
    ExportSelection selection = ExportSelection::Everything(slot.TableRowCount);
    if (!rows.isEmpty()) {
        selection.rows.clear();
        // Takes the numbers in pairs: {2, 2, 0, 0} gives the ranges {2, 2} and {0, 0}. The bound i
        // + 1 drops an unpaired last number instead of reading past the end.
        for (qsizetype i = 0; i + 1 < rows.size(); i += 2)
            selection.rows.push_back({rows.at(i), rows.at(i + 1)});
    }
    if (!hidden.isEmpty()) {
        // The flags must be sized before they are indexed. Hiding column 2 gives true, true,
        // false; with nothing hidden they stay as Everything left them.
        selection.columnWritten.assign(3, true);
        for (int c : hidden)
            selection.columnWritten[size_t(c)] = false;
    }
    QCOMPARE(Exported(slot, options, selection), Golden(golden));
}

void TestTextExport::pageBreaksReplaceRowEnds()
{
    // Three rows without line breaks inside: three form feeds and no CR LF at all.
    TableSlot slot;
    slot.TableColCount = 2;
    for (int r = 0; r < 3; ++r) {
        slot.AppendRow();
        slot.SetCell(r, 0, QStringLiteral("a"));
        slot.SetCell(r, 1, QStringLiteral("b"));
    }
    TextExportOptions options;
    options.allOnOneLine = true;
    options.pageBreak = true;
    const QByteArray bytes = Exported(slot, options, ExportSelection::Everything(3));
    // The last row ends in a form feed as well, hence three and not two.
    QCOMPARE(bytes.count('\f'), 3);
    QVERIFY(!bytes.contains('\r') && !bytes.contains('\n'));
}

void TestTextExport::separatorAfterEveryColumnButTheLast_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("separator");
    QTest::newRow("tab") << 0 << 0 << QStringLiteral("\t");
    QTest::newRow("period") << 2 << 1 << QStringLiteral(".");
    QTest::newRow("colon") << 3 << 0 << QStringLiteral(":");
    QTest::newRow("dashes") << 6 << 0 << QString(72, QLatin1Char('-'));
    QTest::newRow("equal signs before the last column") << 6 << 2 << QString(72, QLatin1Char('='));
    // Column 3 is the last of four. QString compares null and empty as equal, so either passes.
    QTest::newRow("nothing after the last column") << 1 << 3 << QString();
    QTest::newRow("none chosen") << -1 << 0 << QString();
}

void TestTextExport::separatorAfterEveryColumnButTheLast()
{
    QFETCH(int, choice);
    QFETCH(int, col);
    QFETCH(QString, separator);
    TextExportOptions options;
    options.allOnOneLine = true;
    options.separatorChoice = choice;
    // Columns count from zero and 4 is their number, so column 2 is the one before the last and
    // gets the equal signs.
    QCOMPARE(TextExportSeparator(options, col, 4), separator);
}

void TestTextExport::utf8TableStaysUtf8()
{
    TableSlot slot;
    slot.TableColCount = 2;
    slot.AppendRow();
    slot.SetCell(0, 0, QStringLiteral("Æsir"));
    slot.SetCell(0, 1, QStringLiteral("Москва"));
    TextExportOptions options;
    options.allOnOneLine = true;
    options.separatorChoice = 1;
    // The Cyrillic cell does not fit Windows-1252, so the whole file is UTF-8, "Æ" included. The
    // expected bytes have no byte order mark.
    QCOMPARE(Exported(slot, options, ExportSelection::Everything(1)), QStringLiteral("Æsir,Москва\r\n").toUtf8());
    // A Windows-1252 table keeps its bytes, but a separator it cannot hold makes the file UTF-8.
    TableSlot ansi;
    ansi.TableColCount = 2;
    ansi.AppendRow();
    ansi.SetCell(0, 0, QStringLiteral("café"));
    ansi.SetCell(0, 1, QStringLiteral("x"));
    options.customSeparator = QStringLiteral("→");
    QCOMPARE(Exported(ansi, options, ExportSelection::Everything(1)), QStringLiteral("café→x\r\n").toUtf8());
    options.customSeparator.clear();
    // With the custom text gone, choice 1 gives the comma again, and "é" is the single byte E9.
    // The comma also ends the hex escape in the literal.
    QCOMPARE(Exported(ansi, options, ExportSelection::Everything(1)), QByteArray("caf\xE9,x\r\n"));
}

void TestTextExport::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    // A plain file used as if it were a folder: no path below it can be created, so the save has
    // to fail on its own.
    const QString blocker = dir.filePath(QStringLiteral("a file"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    const TableSlot slot = Fixture();
    const TableWriteResult result =
        SaveTextExport(slot, blocker + QStringLiteral("/export.txt"), {}, ExportSelection::Everything(3));
    QVERIFY(!result.ok());
    QVERIFY(!result.reason.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
    // Written where it can be, the file holds exactly what the writer makes.
    const QString path = dir.filePath(QStringLiteral("export.txt"));
    // Default options give the same bytes as the first row of layouts, so both share one golden
    // file.
    QVERIFY(SaveTextExport(slot, path, {}, ExportSelection::Everything(3)).ok());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), Golden(QStringLiteral("line-per-cell.txt")));
}

QTEST_APPLESS_MAIN(TestTextExport)
#include "tst_textexport.moc"
