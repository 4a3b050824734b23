#include "appstate.h"
#include "textcontrol.h"
#include "texttablebuild.h"
#include "texttableparams.h"
#include "texttables.h"

#include <QTest>
#include <QTextDocument>

/*
 * "Alter table parameters" without its window: reading a table's measures,
 * applying widths, margin, offsets, borders and colours, and centring a
 * table on the page.
 */

namespace {

using TextTables::Attribute;

// A row's positions and widths: "position/width" for each cell.
QStringList RowLayout(const TextControl &control, int id, int row)
{
    QStringList cells;
    for (int c = 1; c <= control.TableColumns(id); ++c)
        cells.append(QString::number(control.TableCellAttribute(id, row, c, TextTables::Position)) +
                     u'/' + QString::number(control.TableCellAttribute(id, row, c, TextTables::Width)));
    return cells;
}

// A table of 3 x 3 whose rows differ: row 2 starts further right and has a
// wide middle cell; the caret is in cell (2, 2).
int MixedTable(TextControl &control)
{
    control.SetText(QStringLiteral("above\nbelow"));
    control.SetSelStart(6);
    NewTextTable look;
    look.rows = 3;
    look.columns = 3;
    look.cellWidth = 1000;
    look.leftMargin = 100;
    look.borderWidth = 15;
    look.textOffset = 60;
    const int id = InsertTextTable(control, look);
    control.SetTableCellAttribute(id, 2, 1, TextTables::Position, 400);
    control.SetTableCellAttribute(id, 2, 2, TextTables::Position, 1400);
    control.SetTableCellAttribute(id, 2, 2, TextTables::Width, 2500);
    control.SetTableCellAttribute(id, 2, 3, TextTables::Position, 3900);
    control.SetTableCellAttribute(id, 3, 3, TextTables::BorderWidth, 45);
    control.SetTableCellAttribute(id, 1, 2, TextTables::LeftOffset, 90);
    control.SetSelStart(control.TableCellStart(id, 2, 2));
    control.document()->setModified(false);
    return id;
}

} // namespace

Q_DECLARE_METATYPE(TextTableChanges)

class TstTextTableParams : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsTheTable();
    void readsNothingWithoutATable();
    void allWidthsAndMargin();
    void applied_data();
    void applied();
    void colours_data();
    void colours();
    void oneStepToUndo();
    void centring_data();
    void centring();
    void checkedChanges_data();
    void checkedChanges();
};

void TstTextTableParams::init()
{
    ResetApp();
}

void TstTextTableParams::readsTheTable()
{
    TextControl control;
    const int id = MixedTable(control);
    const TextTableParams params = ReadTextTableParams(control, id);
    // Row 3's second cell lies right of row 2's first: the margin is row 3's first cell.
    QCOMPARE(params.leftMargin, 100);
    QCOMPARE(params.columnWidth, 2500);
    QCOMPARE(params.textOffset, 90);
    QCOMPARE(params.borderWidth, 45);
    QCOMPARE(params.columnWidths, QStringLiteral("1: 1000; 2: 1000; 3: 1000; "));

    // With row 3 narrow and far left, row 2 is the last to reach further right.
    for (int c = 1; c <= 3; ++c) {
        control.SetTableCellAttribute(id, 3, c, TextTables::Width, 100);
        control.SetTableCellAttribute(id, 3, c, TextTables::Position, (c - 1) * 100);
    }
    QCOMPARE(ReadTextTableParams(control, id).leftMargin, 400);
}

void TstTextTableParams::readsNothingWithoutATable()
{
    TextControl control;
    control.SetText(QStringLiteral("no table"));
    const TextTableParams params = ReadTextTableParams(control, 0);
    QCOMPARE(params.leftMargin, 0);
    QCOMPARE(params.columnWidth, 0);
    QCOMPARE(params.columnWidths, QString());
}

void TstTextTableParams::allWidthsAndMargin()
{
    TextControl control;
    const int id = MixedTable(control);
    TextTableChanges changes;
    changes.allWidths = true;
    changes.leftMargin = true;
    changes.width = 1400;
    changes.margin = 300;
    ApplyTableParams(control, id, changes);
    // Every row's cells lie side by side from the margin with the new width.
    for (int r = 1; r <= 3; ++r)
        QCOMPARE(RowLayout(control, id, r), (QStringList{QStringLiteral("300/1400"), QStringLiteral("1700/1400"),
                                                         QStringLiteral("3100/1400")}));
    QVERIFY(control.document()->isModified());
    // Nothing else changed.
    QCOMPARE(control.TableCellAttribute(id, 3, 3, TextTables::BorderWidth), 45);
    QCOMPARE(control.TableCellAttribute(id, 1, 2, TextTables::LeftOffset), 90);
}

void TstTextTableParams::applied_data()
{
    QTest::addColumn<TextTableChanges>("changes");
    QTest::addColumn<QStringList>("row1");
    QTest::addColumn<QStringList>("row2");

    const QStringList row1{QStringLiteral("100/1000"), QStringLiteral("1100/1000"), QStringLiteral("2100/1000")};
    const QStringList row2{QStringLiteral("400/1000"), QStringLiteral("1400/2500"), QStringLiteral("3900/1000")};
    TextTableChanges changes;
    changes.width = 1600;
    changes.margin = 0;
    changes.caretRow = 2;
    changes.caretColumn = 2;
    QTest::newRow("nothing ticked") << changes << row1 << row2;

    TextTableChanges widths = changes;
    widths.allWidths = true;
    // Widths without the margin leave every position where it was.
    QTest::newRow("all widths, positions stay")
        << widths << QStringList{QStringLiteral("100/1600"), QStringLiteral("1100/1600"), QStringLiteral("2100/1600")}
        << QStringList{QStringLiteral("400/1600"), QStringLiteral("1400/1600"), QStringLiteral("3900/1600")};

    TextTableChanges column = changes;
    column.thisColumnWidth = true;
    column.leftMargin = true;
    QTest::newRow("this column and margin")
        << column << QStringList{QStringLiteral("0/1000"), QStringLiteral("1000/1600"), QStringLiteral("2600/1000")}
        << QStringList{QStringLiteral("0/1000"), QStringLiteral("1000/1600"), QStringLiteral("2600/1000")};

    TextTableChanges margin = changes;
    margin.leftMargin = true;
    margin.margin = 720;
    QTest::newRow("margin alone keeps each row's widths")
        << margin << QStringList{QStringLiteral("720/1000"), QStringLiteral("1720/1000"), QStringLiteral("2720/1000")}
        << QStringList{QStringLiteral("720/1000"), QStringLiteral("1720/2500"), QStringLiteral("4220/1000")};
}

void TstTextTableParams::applied()
{
    QFETCH(TextTableChanges, changes);
    QFETCH(QStringList, row1);
    QFETCH(QStringList, row2);
    TextControl control;
    const int id = MixedTable(control);
    ApplyTableParams(control, id, changes);
    QCOMPARE(RowLayout(control, id, 1), row1);
    QCOMPARE(RowLayout(control, id, 2), row2);
}

void TstTextTableParams::colours_data()
{
    QTest::addColumn<bool>("offsetAndBorder");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<bool>("entireRow");
    QTest::addColumn<bool>("entireColumn");
    QTest::addColumn<QStringList>("coloured"); // "row,column" of the cells that take the colour

    QTest::newRow("offset and border, no colour") << true << false << true << true << QStringList{};
    QTest::newRow("the caret's cell") << false << true << false << false << QStringList{QStringLiteral("2,2")};
    QTest::newRow("entire row") << false << true << true << false
                                << QStringList{QStringLiteral("2,1"), QStringLiteral("2,2"), QStringLiteral("2,3")};
    QTest::newRow("entire column")
        << false << true << false << true
        << QStringList{QStringLiteral("1,2"), QStringLiteral("2,2"), QStringLiteral("3,2")};
    QTest::newRow("row and column")
        << false << true << true << true
        << QStringList{QStringLiteral("1,2"), QStringLiteral("2,1"), QStringLiteral("2,2"), QStringLiteral("2,3"),
                       QStringLiteral("3,2")};
}

void TstTextTableParams::colours()
{
    QFETCH(bool, offsetAndBorder);
    QFETCH(bool, colour);
    QFETCH(bool, entireRow);
    QFETCH(bool, entireColumn);
    QFETCH(QStringList, coloured);
    TextControl control;
    const int id = MixedTable(control);
    const int page = control.TableCellAttribute(id, 1, 1, TextTables::Background);
    TextTableChanges changes;
    changes.textOffset = offsetAndBorder;
    changes.borderWidth = offsetAndBorder;
    changes.offset = 120;
    changes.border = 30;
    changes.backColour = colour;
    changes.entireRow = entireRow;
    changes.entireColumn = entireColumn;
    changes.colour = 0x00C0FF;
    changes.caretRow = control.TableRowAtInputPos();
    changes.caretColumn = control.TableColAtInputPos();
    ApplyTableParams(control, id, changes);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            const QString cell = QString::number(r) + u',' + QString::number(c);
            QCOMPARE(control.TableCellAttribute(id, r, c, TextTables::Background),
                     coloured.contains(cell) ? 0x00C0FF : page);
            if (offsetAndBorder) {
                QCOMPARE(control.TableCellAttribute(id, r, c, TextTables::LeftOffset), 120);
                QCOMPARE(control.TableCellAttribute(id, r, c, TextTables::RightOffset), 120);
                QCOMPARE(control.TableCellAttribute(id, r, c, TextTables::BorderWidth), 30);
            }
        }
    }
}

void TstTextTableParams::oneStepToUndo()
{
    TextControl control;
    const int id = MixedTable(control);
    const QStringList before = RowLayout(control, id, 2);
    TextTableChanges changes;
    changes.allWidths = changes.leftMargin = changes.borderWidth = true;
    changes.width = 2000;
    changes.margin = 50;
    changes.border = 60;
    ApplyTableParams(control, id, changes);
    QVERIFY(RowLayout(control, id, 2) != before);
    control.document()->undo();
    QCOMPARE(RowLayout(control, id, 2), before);
    QCOMPARE(control.TableCellAttribute(id, 1, 1, TextTables::BorderWidth), 15);
}

void TstTextTableParams::centring_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("margins");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("A4, narrow margins") << 11906 << 240 << 3913 << 5713;
    // (11906 - 2 * 1440 - 3600) / 2 = 2713
    QTest::newRow("A4, inch margins") << 11906 << 1440 << 2713 << 4513;
    // 2711 / 2 = 1355.5: halves go to the even number
    QTest::newRow("odd space") << 6311 << 0 << 1356 << 3156;
}

void TstTextTableParams::centring()
{
    QFETCH(int, pageWidth);
    QFETCH(int, margins);
    QFETCH(int, first);
    QFETCH(int, second);
    TextControl control;
    DocumentPage page;
    page.widthTwips = pageWidth;
    page.leftTwips = margins;
    page.rightTwips = margins;
    control.SetPage(page);
    NewTextTable look;
    look.rows = 3;
    const int id = InsertTextTable(control, look);
    // A row of its own widths keeps them: only the positions follow row 1's offset.
    control.SetTableCellAttribute(id, 3, 1, TextTables::Width, 900);
    CentreTextTable(control, id);
    for (int r = 1; r <= 2; ++r) {
        QCOMPARE(control.TableCellAttribute(id, r, 1, TextTables::Position), first);
        QCOMPARE(control.TableCellAttribute(id, r, 2, TextTables::Position), second);
    }
    QCOMPARE(control.TableCellAttribute(id, 3, 1, TextTables::Position), first);
    QCOMPARE(control.TableCellAttribute(id, 3, 2, TextTables::Position), first + 900);
}

void TstTextTableParams::checkedChanges_data()
{
    QTest::addColumn<TextTableChanges>("changes");
    QTest::addColumn<QString>("message");

    TextTableChanges bad;
    bad.width = 0;
    bad.margin = -1;
    bad.offset = 9999;
    bad.border = -3;
    QTest::newRow("bad values not ticked") << bad << QString();
    TextTableChanges width = bad;
    width.thisColumnWidth = true;
    QTest::newRow("width") << width << QStringLiteral("The column width must lie between 1 and 31680.");
    TextTableChanges margin = bad;
    margin.leftMargin = true;
    QTest::newRow("margin") << margin << QStringLiteral("The left margin must lie between 0 and 31680.");
    TextTableChanges offset = bad;
    offset.textOffset = true;
    QTest::newRow("offset") << offset << QStringLiteral("The cell text offset must lie between 0 and 1440.");
    TextTableChanges border = bad;
    border.borderWidth = true;
    QTest::newRow("border") << border << QStringLiteral("The border width must lie between 0 and 1440.");
}

void TstTextTableParams::checkedChanges()
{
    QFETCH(TextTableChanges, changes);
    QFETCH(QString, message);
    QCOMPARE(CheckTableChanges(changes).value_or(QString()), message);
}

QTEST_MAIN(TstTextTableParams)
#include "tst_texttableparams.moc"
