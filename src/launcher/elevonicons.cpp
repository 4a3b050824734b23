/*
 * Paints the launcher's icons in code, without image files. ProgramIcon and WindowIcon pick a
 * drawing function and hand it to PaintedIcon, which runs it once per pixel size on a fresh
 * painter and gathers the results in one QIcon. The drawing functions therefore keep no state and
 * think purely in grid coordinates. Later shapes cover earlier ones, so the order of the draw
 * calls is part of each picture.
 */
#include "elevonicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled to the size asked for.
using Painter = std::function<void(QPainter &)>;

QIcon PaintedIcon(const Painter &paint)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined content; without this, the corners around the drawing could
        // show garbage.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Dividing by 32.0 keeps the fraction: 16 gives 0.5 and 48 gives 1.5. Pen widths scale
        // along, so a width of 1 covers 2 pixels at size 64.
        painter.scale(size / 32.0, size / 32.0);
        paint(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void Tile(QPainter &p, const QColor &top, const QColor &bottom)
{
    // The gradient spans the whole tile: the rectangle runs from 1.5 to 30.5 and half the outline
    // adds 0.5 on either side.
    QLinearGradient fill(0, 1, 0, 31);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(140), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
}

QPen Ink(qreal width = 1.6)
{
    return QPen(QColor(40, 40, 48), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Book(QPainter &p)
{
    Tile(p, QColor(120, 170, 235), QColor(40, 90, 170));
    p.setPen(Ink());
    p.setBrush(QColor(250, 248, 240));
    QPainterPath left;
    left.moveTo(16, 10);
    left.cubicTo(12, 7.5, 8, 7.5, 5, 9);
    left.lineTo(5, 25);
    left.cubicTo(8, 23.5, 12, 23.5, 16, 26);
    left.closeSubpath();
    p.drawPath(left);
    // The right page mirrors the left about x = 16 (x becomes 32 - x, so 5 turns into 27); change
    // both together.
    QPainterPath right;
    right.moveTo(16, 10);
    right.cubicTo(20, 7.5, 24, 7.5, 27, 9);
    right.lineTo(27, 25);
    right.cubicTo(24, 23.5, 20, 23.5, 16, 26);
    right.closeSubpath();
    p.drawPath(right);
    p.setPen(QPen(QColor(110, 110, 120), 1));
    for (const qreal y : {13.0, 16.0, 19.0}) {
        p.drawLine(QPointF(8, y), QPointF(13.5, y + 1));
        p.drawLine(QPointF(18.5, y + 1), QPointF(24, y));
    }
}

void Chest(QPainter &p)
{
    Tile(p, QColor(245, 200, 110), QColor(190, 120, 30));
    p.setPen(Ink());
    p.setBrush(QColor(150, 90, 40));
    QPainterPath lid;
    lid.moveTo(6, 15);
    lid.lineTo(6, 12);
    lid.cubicTo(6, 7, 26, 7, 26, 12);
    lid.lineTo(26, 15);
    lid.closeSubpath();
    p.drawPath(lid);
    p.setBrush(QColor(175, 110, 50));
    p.drawRect(QRectF(6, 15, 20, 11));
    p.setBrush(QColor(250, 215, 90));
    // The lock comes after lid and body because it spans y 13 to 19, across their seam at y 15.
    p.drawRect(QRectF(14, 13, 4, 6));
    p.setPen(QPen(QColor(90, 55, 25), 1));
    p.drawLine(QPointF(10, 15), QPointF(10, 26));
    p.drawLine(QPointF(22, 15), QPointF(22, 26));
}

void Magnifier(QPainter &p)
{
    Tile(p, QColor(150, 220, 150), QColor(40, 130, 70));
    p.setPen(QPen(QColor(60, 45, 35), 4.5, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first: its inner end lies about 8.5 from the lens centre, so the rim and
    // glass drawn later cover it.
    p.drawLine(QPointF(19.5, 19.5), QPointF(26, 26));
    p.setPen(Ink(2.2));
    QRadialGradient glass(QPointF(11.5, 11.5), 9);
    glass.setColorAt(0, QColor(255, 255, 255));
    glass.setColorAt(1, QColor(190, 225, 250));
    p.setBrush(glass);
    p.drawEllipse(QPointF(13.5, 13.5), 8, 8);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // highlight runs from 100 to 170 degrees, at the upper left.
    p.drawArc(QRectF(8.5, 8.5, 10, 10), 100 * 16, 70 * 16);
}

void Quill(QPainter &p)
{
    Tile(p, QColor(210, 170, 240), QColor(110, 60, 160));
    p.setPen(Ink(1.2));
    p.setBrush(QColor(252, 252, 255));
    QPainterPath feather;
    feather.moveTo(7, 26);
    feather.cubicTo(10, 16, 17, 7, 27, 5);
    feather.cubicTo(25, 13, 18, 21, 9, 24);
    feather.closeSubpath();
    p.drawPath(feather);
    p.setPen(QPen(QColor(120, 110, 140), 1));
    p.drawLine(QPointF(8.5, 24.5), QPointF(24, 8));
    p.setPen(Ink(1.8));
    p.drawLine(QPointF(5, 28), QPointF(8.5, 24.5));
}

void Column(QPainter &p)
{
    Tile(p, QColor(235, 140, 130), QColor(170, 50, 45));
    p.setPen(Ink(1.2));
    p.setBrush(QColor(245, 242, 232));
    // The four blocks stack without gaps (5.5 + 3 = 8.5, 8.5 + 15 = 23.5, 23.5 + 2.5 = 26), so
    // changing one height means moving the blocks below.
    p.drawRect(QRectF(7, 5.5, 18, 3));   // capital
    p.drawRect(QRectF(10, 8.5, 12, 15)); // shaft
    p.drawRect(QRectF(8, 23.5, 16, 2.5));
    p.drawRect(QRectF(6, 26, 20, 2.5)); // plinth
    p.setPen(QPen(QColor(150, 145, 135), 1));
    for (const qreal x : {13.0, 16.0, 19.0})
        p.drawLine(QPointF(x, 10), QPointF(x, 22));
}

void Shield(QPainter &p)
{
    QPainterPath shield;
    shield.moveTo(16, 2);
    shield.lineTo(28, 6.5);
    shield.cubicTo(28, 18, 23, 26, 16, 30);
    shield.cubicTo(9, 26, 4, 18, 4, 6.5);
    shield.closeSubpath();
    QLinearGradient fill(0, 2, 0, 30);
    fill.setColorAt(0, QColor(90, 150, 230));
    fill.setColorAt(1, QColor(25, 70, 150));
    p.setPen(QPen(QColor(20, 45, 100), 1.2));
    p.setBrush(fill);
    p.drawPath(shield);
    QPolygonF arrow;
    arrow << QPointF(16, 7) << QPointF(23, 15) << QPointF(19, 15) << QPointF(19, 24)
          << QPointF(13, 24) << QPointF(13, 15) << QPointF(9, 15);
    p.setPen(QPen(QColor(150, 110, 10), 1));
    p.setBrush(QColor(255, 210, 60));
    p.drawPolygon(arrow);
}

} // namespace

QIcon ElevonIcons::ProgramIcon(int index)
{
    // The cases follow the row order of SuitePrograms, because the window uses one index for both.
    // Any other index yields a null icon, which leaves a button with its text alone.
    switch (index) {
    case 0:
        return PaintedIcon(Book);
    case 1:
        return PaintedIcon(Chest);
    case 2:
        return PaintedIcon(Magnifier);
    case 3:
        return PaintedIcon(Quill);
    case 4:
        return PaintedIcon(Column);
    default:
        return QIcon();
    }
}

QIcon ElevonIcons::WindowIcon()
{
    return PaintedIcon(Shield);
}
