#include "appstate.h"
#include "colourcode.h"
#include "delimitedimport.h"
#include "delimitedtable.h"
#include "textcontrol.h"
#include "texttables.h"
#include "texttabletexts.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextDocument>

/*
 * Delimited text into a table: counting lines and columns, reading quoted
 * and number fields the way the import always has (a space after a comma
 * takes a cell), no quoting without a delimiter, and filling a new table in
 * one edit, fast enough for thousands of rows.
 */

using Rows = QList<QStringList>;

class TstDelimitedImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void parsed_data();
    void parsed();
    void lines_data();
    void lines();
    void boxText_data();
    void boxText();
    void delimiter_data();
    void delimiter();
    void question();
    void fillsANewTable();
    void alternateRows();
    void refused_data();
    void refused();
    void twoThousandRows();
};

void TstDelimitedImport::init()
{
    ResetApp();
}

void TstDelimitedImport::parsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter"); // as typed in the box
    QTest::addColumn<int>("columns");
    QTest::addColumn<Rows>("cells");

    const QString q = QStringLiteral("\"");
    QTest::newRow("three lines of two quoted fields")
        << QStringLiteral("\"a\",\"b\"\r\n\"c\",\"d\"\r\n\"e\",\"f\"\r\n") << q << 2
        << Rows{{QStringLiteral("a"), QStringLiteral("b")},
                {QStringLiteral("c"), QStringLiteral("d")},
                {QStringLiteral("e"), QStringLiteral("f")}};
    QTest::newRow("a number as second field")
        << QStringLiteral("\"x\",12\r\n\"y\",7\r\n") << q << 2
        << Rows{{QStringLiteral("x"), QStringLiteral("12")}, {QStringLiteral("y"), QStringLiteral("7")}};
    QTest::newRow("a number first, a decimal")
        << QStringLiteral("12,\"a\"\r\n3.5,\"b\"\r\n") << q << 2
        << Rows{{QStringLiteral("12"), QStringLiteral("a")}, {QStringLiteral("3.5"), QStringLiteral("b")}};
    QTest::newRow("first line three fields, later two")
        << QStringLiteral("\"a\",\"b\",\"c\"\r\n\"d\",\"e\"\r\n") << q << 3
        << Rows{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                {QStringLiteral("d"), QStringLiteral("e"), QString()}};
    QTest::newRow("a space after a comma moves the next field right")
        << QStringLiteral("\"a\",\"b\",\"c\"\r\n\"d\", \"e\"\r\n") << q << 3
        << Rows{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                {QStringLiteral("d"), QString(), QStringLiteral("e")}};
    QTest::newRow("more fields than columns overwrite the last")
        << QStringLiteral("\"a\",\"b\"\r\n\"c\",\"d\",\"e\",\"f\"\r\n") << q << 2
        << Rows{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("f")}};
    QTest::newRow("commas inside a quoted field")
        << QStringLiteral("\"a,b\",\"c\"") << q << 2 << Rows{{QStringLiteral("a,b"), QStringLiteral("c")}};
    QTest::newRow("CR, LF and no end")
        << QStringLiteral("\"a\"\r\"b\"\n\"c\"") << q << 1
        << Rows{{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}};
    QTest::newRow("an empty line in between")
        << QStringLiteral("\"a\"\r\n\r\n\"c\"\r\n") << q << 1
        << Rows{{QStringLiteral("a")}, {QString()}, {QStringLiteral("c")}};
    QTest::newRow("a number ending the text") << QStringLiteral("\"a\",5") << q << 2
                                              << Rows{{QStringLiteral("a"), QStringLiteral("5")}};
    QTest::newRow("a quotation never closed is kept")
        << QStringLiteral("\"a\",\"bc\r\n") << q << 2 << Rows{{QStringLiteral("a"), QStringLiteral("bc")}};
    QTest::newRow("bars as written by the conversion")
        << QStringLiteral("|a|,|b|\r\n|1|,||\r\n") << QStringLiteral("|") << 2
        << Rows{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("1"), QString()}};
    QTest::newRow("delimiter after blanks") << QStringLiteral("'a','b'") << QStringLiteral("  'x") << 2
                                            << Rows{{QStringLiteral("a"), QStringLiteral("b")}};
    QTest::newRow("no delimiter: pieces as they stand")
        << QStringLiteral("a, b,\"c\"\r\nd,e\r\n") << QString() << 3
        << Rows{{QStringLiteral("a"), QStringLiteral(" b"), QStringLiteral("\"c\"")},
                {QStringLiteral("d"), QStringLiteral("e"), QString()}};
    QTest::newRow("blank delimiter: extra pieces overwrite the last")
        << QStringLiteral("a,b\r\nc,d,e\r\n,\r\n") << QStringLiteral("   ") << 2
        << Rows{{QStringLiteral("a"), QStringLiteral("b")},
                {QStringLiteral("c"), QStringLiteral("e")},
                {QString(), QString()}};
}

void TstDelimitedImport::parsed()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(int, columns);
    QFETCH(Rows, cells);
    const std::optional<QChar> d = DelimitedImport::DelimiterOf(delimiter);
    QCOMPARE(DelimitedImport::CountColumns(text, d), columns);
    const DelimitedImport::Grid grid = DelimitedImport::Parse(text, d);
    QCOMPARE(grid.rows, int(cells.size()));
    QCOMPARE(grid.rows, DelimitedImport::CountLines(text));
    QCOMPARE(grid.columns, columns);
    QCOMPARE(grid.cells, cells);
}

void TstDelimitedImport::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one without end") << QStringLiteral("a") << 1;
    QTest::newRow("one with end") << QStringLiteral("a\r\n") << 1;
    QTest::newRow("last without end") << QStringLiteral("a\r\nb") << 2;
    QTest::newRow("only a line end") << QStringLiteral("\r\n") << 1;
    QTest::newRow("LF ends, an empty line") << QStringLiteral("a\n\nb\n") << 3;
    QTest::newRow("CR ends") << QStringLiteral("a\rb\r") << 2;
    QTest::newRow("CR LF is one end") << QStringLiteral("a\r\n\r\nb") << 3;
}

void TstDelimitedImport::lines()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QCOMPARE(DelimitedImport::CountLines(text), lines);
}

void TstDelimitedImport::boxText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("box");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("mixed ends") << QStringLiteral("a\rb\nc") << QStringLiteral("a\r\nb\r\nc\r\n");
    QTest::newRow("CR LF kept") << QStringLiteral("a\r\n\r\nb\r\n") << QStringLiteral("a\r\n\r\nb\r\n");
}

void TstDelimitedImport::boxText()
{
    QFETCH(QString, file);
    QFETCH(QString, box);
    QCOMPARE(DelimitedImport::BoxText(file), box);
}

void TstDelimitedImport::delimiter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("delimiter"); // empty: none
    QTest::newRow("quote") << QStringLiteral("\"") << QStringLiteral("\"");
    QTest::newRow("first of several") << QStringLiteral("|;") << QStringLiteral("|");
    QTest::newRow("blanks around") << QStringLiteral(" # ") << QStringLiteral("#");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks only") << QStringLiteral("  \t") << QString();
}

void TstDelimitedImport::delimiter()
{
    QFETCH(QString, typed);
    QFETCH(QString, delimiter);
    const std::optional<QChar> found = DelimitedImport::DelimiterOf(typed);
    QCOMPARE(found ? QString(*found) : QString(), delimiter);
}

void TstDelimitedImport::question()
{
    QCOMPARE(TextTableTexts::ImportQuestion(3, 2),
             QStringLiteral("The input text contains 3 lines with 2 columns.\r\n\r\n"
                            "Are you sure you wish to import it into a text table ?\r\n"));
    QCOMPARE(TextTableTexts::ImportQuestion(2000, 12),
             QStringLiteral("The input text contains 2000 lines with 12 columns.\r\n\r\n"
                            "Are you sure you wish to import it into a text table ?\r\n"));
}

void TstDelimitedImport::fillsANewTable()
{
    TextControl control;
    control.SetText(QStringLiteral("before\nafter"));
    control.document()->setModified(false);
    control.SetSelStart(7);
    const QString text = QStringLiteral("\"Name\",\"Age\"\r\n\"Ann\",31\r\n\"Bob, Jr.\",4\r\n");
    const DelimitedImport::Grid grid = DelimitedImport::Parse(text, u'"');
    QCOMPARE(InsertDelimitedTable(control, grid, false, 0), DelimitedTableOutcome::Inserted);
    QCOMPARE(control.TableRows(1), 3);
    QCOMPARE(control.TableColumns(1), 2);
    QCOMPARE(control.TableCellText(1, 1, 1), QStringLiteral("Name"));
    QCOMPARE(control.TableCellText(1, 2, 2), QStringLiteral("31"));
    QCOMPARE(control.TableCellText(1, 3, 1), QStringLiteral("Bob, Jr."));
    QCOMPARE(control.TableCellText(1, 3, 2), QStringLiteral("4"));
    QVERIFY(control.document()->isModified());
    // One edit: one undo gives the text back as it was.
    control.document()->undo();
    QCOMPARE(control.Text(), QStringLiteral("before\nafter"));
}

void TstDelimitedImport::alternateRows()
{
    TextControl control;
    control.SetBackColor(QColor(0xFA, 0xFA, 0xF0));
    const int page = ColourCode::Of(control.BackColor());
    const DelimitedImport::Grid grid =
        DelimitedImport::Parse(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5"), u'"');
    QCOMPARE(InsertDelimitedTable(control, grid, true, 0x00E0E0), DelimitedTableOutcome::Inserted);
    for (int r = 1; r <= 5; ++r)
        QCOMPARE(control.TableCellAttribute(1, r, 1, TextTables::Background), r % 2 == 1 ? page : 0x00E0E0);
    QCOMPARE(control.TableCellText(1, 5, 1), QStringLiteral("5"));
}

void TstDelimitedImport::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caretInTable");
    QTest::addColumn<DelimitedTableOutcome>("outcome");
    QTest::newRow("caret in a table") << QStringLiteral("\"a\"\r\n") << true << DelimitedTableOutcome::InsideTable;
    QTest::newRow("65 columns") << QString(64, u',') << false << DelimitedTableOutcome::TooLarge;
    QTest::newRow("nothing") << QString() << false << DelimitedTableOutcome::Empty;
}

void TstDelimitedImport::refused()
{
    QFETCH(QString, text);
    QFETCH(bool, caretInTable);
    QFETCH(DelimitedTableOutcome, outcome);
    TextControl control;
    control.SetText(QStringLiteral("x"));
    if (caretInTable)
        control.TableInsert(1, 1);
    control.document()->setModified(false);
    const QString before = control.Text();
    const DelimitedImport::Grid grid = DelimitedImport::Parse(text, std::nullopt);
    QCOMPARE(InsertDelimitedTable(control, grid, true, 0), outcome);
    QCOMPARE(control.Text(), before);
    QVERIFY(!control.document()->isModified());
}

void TstDelimitedImport::twoThousandRows()
{
    QString text;
    for (int r = 1; r <= 2000; ++r)
        text += QStringLiteral("\"name %1\",\"street %1\",\"town\",%1,\"note, with comma\"\r\n").arg(r);
    TextControl control;
    control.resize(800, 600);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QElapsedTimer timer;
    timer.start();
    const DelimitedImport::Grid grid = DelimitedImport::Parse(text, u'"');
    QCOMPARE(InsertDelimitedTable(control, grid, true, 0xE0E0E0), DelimitedTableOutcome::Inserted);
    QCoreApplication::processEvents(); // the one relayout
    const qint64 elapsed = timer.elapsed();
    qInfo("2000 rows x 5 columns imported in %lld ms", elapsed);
    QCOMPARE(control.TableRows(1), 2000);
    QCOMPARE(control.TableCellText(1, 2000, 1), QStringLiteral("name 2000"));
    QCOMPARE(control.TableCellText(1, 1234, 4), QStringLiteral("1234"));
    QCOMPARE(control.TableCellText(1, 7, 5), QStringLiteral("note, with comma"));
    // Cell by cell with a relayout each, this takes minutes.
    QVERIFY2(elapsed < 30000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
}

QTEST_MAIN(TstDelimitedImport)
#include "tst_delimitedimport.moc"
