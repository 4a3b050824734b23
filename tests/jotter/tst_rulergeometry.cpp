#include "rulergeometry.h"

#include <QTest>

using Mark = RulerGeometry::Mark;
using Hit = RulerGeometry::Hit;

Q_DECLARE_METATYPE(RulerIndents)
Q_DECLARE_METATYPE(RulerGeometry::Mark)

namespace {

// A ruler as the jotter shows A4 with inch margins: 9026 twips of text,
// starting 10 pixels in, 26 pixels high.
constexpr int TextLeft = 10;
constexpr int A4Text = 9026;
constexpr int RulerHeight = 26;
constexpr int Upper = 3;  // a y in the upper band
constexpr int Lower = 20; // a y in the lower band

RulerGeometry Ruler(int zoom = 100, int scroll = 0)
{
    return RulerGeometry(zoom, TextLeft, scroll, A4Text, RulerHeight);
}

} // namespace

class TestRulerGeometry : public QObject
{
    Q_OBJECT
private slots:
    void position_data();
    void position();
    void snap_data();
    void snap();
    void hitTest_data();
    void hitTest();
    void dragged_data();
    void dragged();
    void tabAt_data();
    void tabAt();
    void withTab();
};

void TestRulerGeometry::position_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("twipsBack"); // what the pixel at x stands for

    QTest::newRow("text edge") << 100 << 0 << 0 << TextLeft << 0;
    QTest::newRow("100%: 15 twips a pixel") << 100 << 0 << 1500 << TextLeft + 100 << 1500;
    QTest::newRow("100%: a centimetre rounds to a pixel") << 100 << 0 << 567 << TextLeft + 38 << 570;
    QTest::newRow("200%: twice as wide") << 200 << 0 << 1500 << TextLeft + 200 << 1500;
    QTest::newRow("200%: a centimetre") << 200 << 0 << 567 << TextLeft + 76 << 570;
    QTest::newRow("50%: half as wide") << 50 << 0 << 1500 << TextLeft + 50 << 1500;
    QTest::newRow("scrolled at 100%") << 100 << 40 << 1500 << TextLeft + 60 << 1500;
    QTest::newRow("scrolled at 200%") << 200 << 150 << 1500 << TextLeft + 50 << 1500;
    QTest::newRow("scrolled past the text edge") << 200 << 300 << 1500 << TextLeft - 100 << 1500;
    QTest::newRow("in the left margin") << 100 << 0 << -1440 << TextLeft - 96 << -1440;
    QTest::newRow("right edge at 200% scrolled") << 200 << 1000 << A4Text << TextLeft + 203 << 9023;
}

void TestRulerGeometry::position()
{
    QFETCH(int, zoom);
    QFETCH(int, scroll);
    QFETCH(int, twips);
    QFETCH(int, x);
    const RulerGeometry ruler = Ruler(zoom, scroll);
    QCOMPARE(ruler.XOf(twips), x);
    QTEST(ruler.TwipsAt(x), "twipsBack");
}

void TestRulerGeometry::snap_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("snapped");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("below half a step") << 35 << 0;
    QTest::newRow("past half a step") << 36 << 71;
    QTest::newRow("a centimetre stays exact") << 567 << 567;
    QTest::newRow("near a centimetre") << 560 << 567;
    QTest::newRow("six eighths") << 450 << 425;
    QTest::newRow("ten centimetres stay exact") << 5650 << 5670;
    QTest::newRow("negative") << -100 << -71;
}

void TestRulerGeometry::snap()
{
    QFETCH(int, twips);
    QTEST(RulerGeometry::Snap(twips), "snapped");
}

void TestRulerGeometry::hitTest_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<RulerIndents>("indents");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<int>("tab");

    // Left indent 1 cm (x 48), first line 2 cm (x 86), right indent 1 cm (x 574 at 100%).
    const RulerIndents indents{567, 567, 567};
    const QList<int> tabs{1500, 1650, 4500}; // x 110, 120, 310
    QTest::newRow("first line, upper band") << 100 << indents << tabs << QPoint(86, Upper) << Mark::FirstLine << -1;
    QTest::newRow("first line, at its reach") << 100 << indents << tabs << QPoint(91, Upper) << Mark::FirstLine << -1;
    QTest::newRow("beside the first line") << 100 << indents << tabs << QPoint(92, Upper) << Mark::None << -1;
    QTest::newRow("first line's x, lower band") << 100 << indents << tabs << QPoint(86, Lower) << Mark::None << -1;
    QTest::newRow("left, lower band") << 100 << indents << tabs << QPoint(44, Lower) << Mark::LeftIndent << -1;
    QTest::newRow("left's x, upper band") << 100 << indents << tabs << QPoint(48, Upper) << Mark::None << -1;
    QTest::newRow("right, lower band") << 100 << indents << tabs << QPoint(574, Lower) << Mark::RightIndent << -1;
    QTest::newRow("right, upper band") << 100 << indents << tabs << QPoint(571, Upper) << Mark::RightIndent << -1;
    QTest::newRow("right at 200%") << 200 << indents << tabs << QPoint(1138, Lower) << Mark::RightIndent << -1;
    QTest::newRow("tab") << 100 << indents << tabs << QPoint(311, Lower) << Mark::Tab << 2;
    QTest::newRow("nearest of two tabs") << 100 << indents << tabs << QPoint(116, Lower) << Mark::Tab << 1;
    QTest::newRow("tab out of reach") << 100 << indents << tabs << QPoint(315, Lower) << Mark::None << -1;
    QTest::newRow("tab's x, upper band") << 100 << indents << tabs << QPoint(310, Upper) << Mark::None << -1;
    QTest::newRow("tab at 200%") << 200 << indents << tabs << QPoint(610, Lower) << Mark::Tab << 2;
    QTest::newRow("below the ruler") << 100 << indents << tabs << QPoint(44, RulerHeight) << Mark::None << -1;
    QTest::newRow("indent before a tab on it")
        << 100 << indents << QList<int>{567} << QPoint(48, Lower) << Mark::LeftIndent << -1;
    // Without indents the first line and left marks share x: the band decides.
    QTest::newRow("no indents, upper band") << 100 << RulerIndents{} << tabs << QPoint(10, Upper) << Mark::FirstLine << -1;
    QTest::newRow("no indents, lower band") << 100 << RulerIndents{} << tabs << QPoint(10, Lower) << Mark::LeftIndent << -1;
}

void TestRulerGeometry::hitTest()
{
    QFETCH(int, zoom);
    QFETCH(RulerIndents, indents);
    QFETCH(QList<int>, tabs);
    QFETCH(QPoint, point);
    QFETCH(Mark, mark);
    QFETCH(int, tab);
    const Hit hit = Ruler(zoom).HitTest(point, indents, tabs);
    QCOMPARE(hit.mark, mark);
    QCOMPARE(hit.tab, tab);
}

void TestRulerGeometry::dragged_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<RulerIndents>("start");
    QTest::addColumn<int>("x");
    QTest::addColumn<RulerIndents>("indents");

    const RulerIndents start{567, 567, 567}; // first line at 2 cm
    // At 100% a centimetre is 37.8 pixels: x 86 is 2 cm, 124 is 3 cm.
    QTest::newRow("left to 2 cm keeps the first line")
        << 100 << Mark::LeftIndent << start << 86 << RulerIndents{1134, 567, 0};
    QTest::newRow("left to 3 cm hangs the first line")
        << 100 << Mark::LeftIndent << start << 124 << RulerIndents{1701, 567, -567};
    QTest::newRow("left snaps to eighths")
        << 100 << Mark::LeftIndent << start << 52 << RulerIndents{638, 567, 496};
    QTest::newRow("left stops at the margin")
        << 100 << Mark::LeftIndent << start << -30 << RulerIndents{0, 567, 1134};
    QTest::newRow("left stops short of the right indent")
        << 100 << Mark::LeftIndent << start << 700 << RulerIndents{8175, 567, -7041};
    QTest::newRow("first line alone")
        << 100 << Mark::FirstLine << start << 124 << RulerIndents{567, 567, 1134};
    QTest::newRow("first line hangs")
        << 100 << Mark::FirstLine << start << 10 << RulerIndents{567, 567, -567};
    QTest::newRow("first line at 200%")
        << 200 << Mark::FirstLine << start << 10 + 227 << RulerIndents{567, 567, 1134};
    QTest::newRow("right to 2 cm")
        << 100 << Mark::RightIndent << start << 574 - 38 << RulerIndents{567, 1134, 567};
    QTest::newRow("right stops at the right margin")
        << 100 << Mark::RightIndent << start << 900 << RulerIndents{567, 0, 567};
    QTest::newRow("right stops short of the first line")
        << 100 << Mark::RightIndent << start << 20 << RulerIndents{567, 9026 - 1134 - 284, 567};
    QTest::newRow("no mark changes nothing") << 100 << Mark::None << start << 300 << start;
}

void TestRulerGeometry::dragged()
{
    QFETCH(int, zoom);
    QFETCH(Mark, mark);
    QFETCH(RulerIndents, start);
    QFETCH(int, x);
    QFETCH(RulerIndents, indents);
    const RulerIndents result = Ruler(zoom).Dragged(mark, x, start);
    QCOMPARE(result.left, indents.left);
    QCOMPARE(result.right, indents.right);
    QCOMPARE(result.firstLine, indents.firstLine);
}

void TestRulerGeometry::tabAt_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("tab");
    QTest::newRow("2 cm at 100%") << 100 << 0 << 86 << 1134;
    QTest::newRow("2 cm at 200%") << 200 << 0 << 161 << 1134;
    QTest::newRow("2 cm at 200% scrolled") << 200 << 100 << 61 << 1134;
    QTest::newRow("at the text edge") << 100 << 0 << TextLeft << -1;
    QTest::newRow("in the left margin") << 100 << 0 << 0 << -1;
    QTest::newRow("at the right edge") << 100 << 0 << 612 << 9001;
    QTest::newRow("in the right margin") << 100 << 0 << 620 << -1;
}

void TestRulerGeometry::tabAt()
{
    QFETCH(int, zoom);
    QFETCH(int, scroll);
    QFETCH(int, x);
    QTEST(Ruler(zoom, scroll).TabAt(x), "tab");
}

void TestRulerGeometry::withTab()
{
    QCOMPARE(RulerGeometry::WithTab({1134, 2835}, 567), (QList<int>{567, 1134, 2835}));
    QCOMPARE(RulerGeometry::WithTab({1134, 2835}, 2835), (QList<int>{1134, 2835}));
    QCOMPARE(RulerGeometry::WithTab({}, 1701), (QList<int>{1701}));
}

QTEST_APPLESS_MAIN(TestRulerGeometry)
#include "tst_rulergeometry.moc"
