#include "tableedits.h"
#include "texttables.h"

#include <QMap>
#include <QPoint>
#include <QTest>

#include <algorithm>
#include <tuple>

using TableEdits::Cell;
using TableEdits::Scope;
using TableEdits::Write;

Q_DECLARE_METATYPE(TableEdits::Scope)

namespace {

using Grid = QList<QList<int>>;

/**
 * A table's cells as plain values: the attributes TextTables keeps, set the
 * way it sets them (a width keeps the position, a position keeps the width).
 */
class FakeTable
{
public:
    /** A table whose rows have these positions and widths. */
    FakeTable(const Grid &positions, const Grid &widths)
    {
        for (int r = 0; r < positions.size(); ++r) {
            for (int c = 0; c < positions.at(r).size(); ++c) {
                Set(r + 1, c + 1, TextTables::Position, positions.at(r).at(c));
                Set(r + 1, c + 1, TextTables::Width, widths.at(r).at(c));
                Set(r + 1, c + 1, TextTables::BorderWidth, 15);
                Set(r + 1, c + 1, TextTables::LeftOffset, 60);
                Set(r + 1, c + 1, TextTables::RightOffset, 60);
                Set(r + 1, c + 1, TextTables::Background, -1);
            }
        }
        m_rows = int(positions.size());
        m_columns = positions.isEmpty() ? 0 : int(positions.first().size());
    }

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int Value(int row, int column, int attribute) const { return m_values.value({row, column, attribute}, -999); }
    void Set(int row, int column, int attribute, int value) { m_values[{row, column, attribute}] = value; }

    TableEdits::CellValue Reader() const
    {
        return [this](int row, int column, int attribute) { return Value(row, column, attribute); };
    }

    void Apply(const QList<Write> &writes)
    {
        for (const Write &write : writes) {
            QVERIFY2(write.cell.row >= 1 && write.cell.row <= m_rows, "a write outside the table");
            QVERIFY2(write.cell.column >= 1 && write.cell.column <= m_columns, "a write outside the table");
            Set(write.cell.row, write.cell.column, write.attribute, write.value);
        }
    }

    Grid Attribute(int attribute) const
    {
        Grid grid;
        for (int r = 1; r <= m_rows; ++r) {
            QList<int> row;
            for (int c = 1; c <= m_columns; ++c)
                row.append(Value(r, c, attribute));
            grid.append(row);
        }
        return grid;
    }

private:
    QMap<std::tuple<int, int, int>, int> m_values;
    int m_rows = 0;
    int m_columns = 0;
};

// Three rows of three cells; the middle row starts further in, with a gap
// before its last cell and widths of its own.
FakeTable Fixture()
{
    return FakeTable({{0, 1800, 3600}, {100, 1900, 4000}, {0, 1800, 3600}},
                     {{1800, 1800, 1800}, {1800, 2000, 1500}, {1800, 1800, 1800}});
}

QList<QPoint> AsPoints(const QList<Cell> &cells)
{
    QList<QPoint> points;
    for (const Cell &cell : cells)
        points.append(QPoint(cell.row, cell.column));
    return points;
}

} // namespace

class TestTableEdits : public QObject
{
    Q_OBJECT
private slots:
    void cellsOf_data();
    void cellsOf();
    void width_data();
    void width();
    void otherAttributes_data();
    void otherAttributes();
    void nothingChanged();
};

void TestTableEdits::cellsOf_data()
{
    QTest::addColumn<Scope>("scope");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<QPoint>>("cells"); // (row, column)
    QTest::newRow("this cell") << Scope::Cell << 2 << 3 << QList<QPoint>{{2, 3}};
    QTest::newRow("this row") << Scope::Row << 2 << 3 << QList<QPoint>{{2, 1}, {2, 2}, {2, 3}};
    QTest::newRow("this column") << Scope::Column << 2 << 3
                                 << QList<QPoint>{{1, 3}, {2, 3}, {3, 3}, {4, 3}};
    QTest::newRow("whole table") << Scope::Table << 1 << 1
                                 << QList<QPoint>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3},
                                                  {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}};
    QTest::newRow("row past the table") << Scope::Table << 5 << 1 << QList<QPoint>{};
    QTest::newRow("column past the table") << Scope::Row << 1 << 4 << QList<QPoint>{};
    QTest::newRow("no cell at the caret") << Scope::Column << 0 << 0 << QList<QPoint>{};
}

void TestTableEdits::cellsOf()
{
    QFETCH(Scope, scope);
    QFETCH(int, row);
    QFETCH(int, column);
    QTEST(AsPoints(TableEdits::CellsOf(scope, 4, 3, row, column)), "cells");
}

void TestTableEdits::width_data()
{
    QTest::addColumn<Scope>("scope");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("width");
    QTest::addColumn<Grid>("widths");
    QTest::addColumn<Grid>("positions");

    QTest::newRow("this cell") << Scope::Cell << 1 << 2 << 1000
                               << Grid{{1800, 1000, 1800}, {1800, 2000, 1500}, {1800, 1800, 1800}}
                               << Grid{{0, 1800, 2800}, {100, 1900, 4000}, {0, 1800, 3600}};
    QTest::newRow("this cell of the ragged row")
        << Scope::Cell << 2 << 1 << 2000 << Grid{{1800, 1800, 1800}, {2000, 2000, 1500}, {1800, 1800, 1800}}
        << Grid{{0, 1800, 3600}, {100, 2100, 4100}, {0, 1800, 3600}};
    QTest::newRow("this row") << Scope::Row << 2 << 2 << 1000
                              << Grid{{1800, 1800, 1800}, {1000, 1000, 1000}, {1800, 1800, 1800}}
                              << Grid{{0, 1800, 3600}, {100, 1100, 2100}, {0, 1800, 3600}};
    QTest::newRow("this column") << Scope::Column << 3 << 2 << 2500
                                 << Grid{{1800, 2500, 1800}, {1800, 2500, 1500}, {1800, 2500, 1800}}
                                 << Grid{{0, 1800, 4300}, {100, 1900, 4400}, {0, 1800, 4300}};
    QTest::newRow("the first column") << Scope::Column << 1 << 1 << 1200
                                      << Grid{{1200, 1800, 1800}, {1200, 2000, 1500}, {1200, 1800, 1800}}
                                      << Grid{{0, 1200, 3000}, {100, 1300, 3300}, {0, 1200, 3000}};
    QTest::newRow("whole table") << Scope::Table << 2 << 2 << 1500
                                 << Grid{{1500, 1500, 1500}, {1500, 1500, 1500}, {1500, 1500, 1500}}
                                 << Grid{{0, 1500, 3000}, {100, 1600, 3100}, {0, 1500, 3000}};
}

void TestTableEdits::width()
{
    QFETCH(Scope, scope);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, width);
    FakeTable table = Fixture();
    TableEdits::Changes changes;
    changes.width = width;
    const QList<Write> writes =
        TableEdits::Plan(changes, scope, table.Rows(), table.Columns(), row, column, table.Reader());
    table.Apply(writes);
    QTEST(table.Attribute(TextTables::Width), "widths");
    QTEST(table.Attribute(TextTables::Position), "positions");
    // A row the change does not reach is not written at all.
    const QList<Cell> cells = TableEdits::CellsOf(scope, table.Rows(), table.Columns(), row, column);
    for (const Write &write : writes) {
        const bool rowTouched = std::any_of(cells.begin(), cells.end(),
                                            [&](const Cell &cell) { return cell.row == write.cell.row; });
        QVERIFY2(rowTouched, qPrintable(QStringLiteral("row %1 written").arg(write.cell.row)));
    }
}

void TestTableEdits::otherAttributes_data()
{
    QTest::addColumn<Scope>("scope");
    QTest::addColumn<int>("offset"); // -2: unchanged
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("background");
    QTest::addColumn<Grid>("offsets");
    QTest::addColumn<Grid>("borders");
    QTest::addColumn<Grid>("backgrounds");

    const QList<int> unchangedOffsets{60, 60, 60};
    const QList<int> unchangedBorders{15, 15, 15};
    const QList<int> none{-1, -1, -1};
    QTest::newRow("offset of the column")
        << Scope::Column << 120 << -2 << -2 << Grid{{60, 120, 60}, {60, 120, 60}, {60, 120, 60}}
        << Grid{unchangedBorders, unchangedBorders, unchangedBorders} << Grid{none, none, none};
    QTest::newRow("border of the row") << Scope::Row << -2 << 0 << -2
                                       << Grid{unchangedOffsets, unchangedOffsets, unchangedOffsets}
                                       << Grid{unchangedBorders, {0, 0, 0}, unchangedBorders}
                                       << Grid{none, none, none};
    QTest::newRow("background of the cell")
        << Scope::Cell << -2 << -2 << 0xFFFF00 << Grid{unchangedOffsets, unchangedOffsets, unchangedOffsets}
        << Grid{unchangedBorders, unchangedBorders, unchangedBorders}
        << Grid{none, {-1, 0xFFFF00, -1}, none};
    QTest::newRow("all three over the table")
        << Scope::Table << 0 << 30 << 255 << Grid{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}
        << Grid{{30, 30, 30}, {30, 30, 30}, {30, 30, 30}} << Grid{{255, 255, 255}, {255, 255, 255}, {255, 255, 255}};
}

void TestTableEdits::otherAttributes()
{
    QFETCH(Scope, scope);
    QFETCH(int, offset);
    QFETCH(int, border);
    QFETCH(int, background);
    FakeTable table = Fixture();
    TableEdits::Changes changes;
    if (offset != -2)
        changes.offset = offset;
    if (border != -2)
        changes.border = border;
    if (background != -2)
        changes.background = background;
    table.Apply(TableEdits::Plan(changes, scope, table.Rows(), table.Columns(), 2, 2, table.Reader()));
    // The offset is one value: the space left and right of the text together.
    QTEST(table.Attribute(TextTables::LeftOffset), "offsets");
    QTEST(table.Attribute(TextTables::RightOffset), "offsets");
    QTEST(table.Attribute(TextTables::BorderWidth), "borders");
    QTEST(table.Attribute(TextTables::Background), "backgrounds");
    // Measures the dialog did not change stay.
    QCOMPARE(table.Attribute(TextTables::Width), Fixture().Attribute(TextTables::Width));
    QCOMPARE(table.Attribute(TextTables::Position), Fixture().Attribute(TextTables::Position));
}

void TestTableEdits::nothingChanged()
{
    const FakeTable table = Fixture();
    QVERIFY(TableEdits::Plan({}, Scope::Table, table.Rows(), table.Columns(), 1, 1, table.Reader()).isEmpty());
    // A width the last cell already has moves no cell.
    TableEdits::Changes changes;
    changes.width = 1800;
    const QList<Write> writes =
        TableEdits::Plan(changes, Scope::Cell, table.Rows(), table.Columns(), 1, 3, table.Reader());
    QCOMPARE(writes, (QList<Write>{{{1, 3}, TextTables::Width, 1800}}));
}

QTEST_APPLESS_MAIN(TestTableEdits)
#include "tst_tableedits.moc"
