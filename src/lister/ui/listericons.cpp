#include "listericons.h"

#include <QHash>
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
    for (const int size : {16, 20, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        paint(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPen Ink(qreal width = 1.6)
{
    return QPen(QColor(40, 40, 48), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Folder(QPainter &p, bool open, const QColor &colour = QColor(240, 196, 70))
{
    p.setPen(Ink());
    p.setBrush(colour.darker(115));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(29, 11);
    back.lineTo(29, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(colour);
    if (open) {
        QPainterPath front;
        front.moveTo(7, 15);
        front.lineTo(31, 15);
        front.lineTo(27, 26);
        front.lineTo(3, 26);
        front.closeSubpath();
        p.drawPath(front);
    } else {
        p.drawRect(QRectF(3, 13, 26, 13));
    }
}

void Drive(QPainter &p, const QColor &body, const QColor &light)
{
    p.setPen(Ink());
    p.setBrush(body);
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 3, 3);
    p.setBrush(light);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24, 17), 2, 2);
    p.setPen(QPen(QColor(60, 60, 70), 1.2));
    p.drawLine(QPointF(7, 17), QPointF(17, 17));
}

void Page(QPainter &p, qreal x = 7, qreal y = 3)
{
    p.setPen(Ink());
    p.setBrush(QColor(252, 252, 246));
    QPainterPath page;
    page.moveTo(x, y);
    page.lineTo(x + 13, y);
    page.lineTo(x + 19, y + 6);
    page.lineTo(x + 19, y + 26);
    page.lineTo(x, y + 26);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(QPen(QColor(150, 150, 160), 1.2));
    for (qreal line = y + 11; line < y + 24; line += 4)
        p.drawLine(QPointF(x + 4, line), QPointF(x + 15, line));
}

void Cross(QPainter &p)
{
    p.setPen(QPen(QColor(200, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(29, 29));
    p.drawLine(QPointF(29, 19), QPointF(19, 29));
}

void Pencil(QPainter &p)
{
    p.save();
    p.translate(22, 22);
    p.rotate(-45);
    p.setPen(Ink(1.2));
    p.setBrush(QColor(250, 200, 60));
    p.drawRect(QRectF(-8, -2.5, 13, 5));
    p.setBrush(QColor(230, 190, 150));
    QPainterPath tip;
    tip.moveTo(5, -2.5);
    tip.lineTo(10, 0);
    tip.lineTo(5, 2.5);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
}

void Plus(QPainter &p)
{
    p.setPen(QPen(QColor(30, 140, 40), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 17), QPointF(24, 30));
    p.drawLine(QPointF(17.5, 23.5), QPointF(30.5, 23.5));
}

const QHash<QString, Painter> &ToolbarPainters()
{
    static const QHash<QString, Painter> painters = {
        {QStringLiteral("cmdExit"),
         [](QPainter &p) {
             p.setPen(Ink());
             p.setBrush(QColor(170, 120, 80));
             p.drawRect(QRectF(6, 4, 14, 24));
             p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawLine(QPointF(14, 16), QPointF(29, 16));
             p.drawLine(QPointF(24, 11), QPointF(29, 16));
             p.drawLine(QPointF(24, 21), QPointF(29, 16));
         }},
        {QStringLiteral("cmdProceed"),
         [](QPainter &p) {
             p.setPen(QPen(QColor(30, 140, 40), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(13, 25), QPointF(27, 7)}));
         }},
        {QStringLiteral("cmdView"),
         [](QPainter &p) {
             p.setPen(Ink());
             p.setBrush(Qt::white);
             QPainterPath eye;
             eye.moveTo(3, 16);
             eye.quadTo(16, 3, 29, 16);
             eye.quadTo(16, 29, 3, 16);
             p.drawPath(eye);
             p.setBrush(QColor(50, 110, 190));
             p.drawEllipse(QPointF(16, 16), 5, 5);
             p.setBrush(Qt::black);
             p.drawEllipse(QPointF(16, 16), 2, 2);
         }},
        {QStringLiteral("cmdToggleScreen"),
         [](QPainter &p) {
             p.setPen(Ink());
             p.setBrush(QColor(220, 230, 245));
             p.drawRect(QRectF(3, 5, 26, 22));
             p.setBrush(QColor(90, 140, 210));
             p.drawRect(QRectF(3, 5, 26, 5));
             p.drawLine(QPointF(12, 10), QPointF(12, 27));
             p.setPen(QPen(QColor(40, 40, 48), 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(16, 18), QPointF(26, 18));
             p.drawLine(QPointF(22, 14), QPointF(26, 18));
             p.drawLine(QPointF(22, 22), QPointF(26, 18));
         }},
        {QStringLiteral("cmdNewFolder"), [](QPainter &p) { Folder(p, false); Plus(p); }},
        {QStringLiteral("cmdDeleteFolder"), [](QPainter &p) { Folder(p, false); Cross(p); }},
        {QStringLiteral("cmdRenameFolder"), [](QPainter &p) { Folder(p, false); Pencil(p); }},
        {QStringLiteral("cmdDeleteFile"), [](QPainter &p) { Page(p, 4, 2); Cross(p); }},
        {QStringLiteral("cmdRenameFile"), [](QPainter &p) { Page(p, 4, 2); Pencil(p); }},
        {QStringLiteral("cmdDuplicateFile"),
         [](QPainter &p) {
             Page(p, 3, 2);
             Page(p, 11, 5);
         }},
        {QStringLiteral("cmdClock"),
         [](QPainter &p) {
             p.setPen(Ink());
             p.setBrush(QColor(250, 250, 240));
             p.drawEllipse(QPointF(16, 16), 13, 13);
             p.setPen(QPen(QColor(40, 40, 48), 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(16, 16), QPointF(16, 7));
             p.drawLine(QPointF(16, 16), QPointF(23, 19));
         }},
        {QStringLiteral("cmdWindowsExplorer"),
         [](QPainter &p) {
             Folder(p, true);
             p.setPen(QPen(QColor(40, 40, 48), 2.2));
             p.setBrush(QColor(200, 230, 255, 200));
             p.drawEllipse(QPointF(21, 12), 6, 6);
             p.drawLine(QPointF(16.5, 16.5), QPointF(10, 23));
         }},
        {QStringLiteral("cmdCentreOnScreen"),
         [](QPainter &p) {
             p.setPen(Ink());
             p.setBrush(QColor(220, 230, 245));
             p.drawRect(QRectF(3, 4, 26, 24));
             p.setBrush(QColor(90, 140, 210));
             p.drawRect(QRectF(10, 11, 12, 10));
             p.setPen(QPen(QColor(200, 30, 30), 1.5));
             p.drawLine(QPointF(16, 5), QPointF(16, 27));
             p.drawLine(QPointF(4, 16), QPointF(28, 16));
         }},
    };
    return painters;
}

} // namespace

QIcon TreePicture(TreeImage image)
{
    static QHash<int, QIcon> cache;
    const int key = static_cast<int>(image);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QIcon icon;
    switch (image) {
    case TreeImage::RemovableDrive:
        icon = PaintedIcon([](QPainter &p) {
            p.setPen(Ink());
            p.setBrush(QColor(70, 120, 200));
            p.drawRoundedRect(QRectF(9, 10, 20, 12), 2, 2);
            p.setBrush(QColor(200, 200, 210));
            p.drawRect(QRectF(3, 12.5, 6, 7));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(90, 220, 90));
            p.drawEllipse(QPointF(25, 16), 1.8, 1.8);
        });
        break;
    case TreeImage::HardDisk:
        icon = PaintedIcon([](QPainter &p) { Drive(p, QColor(175, 180, 190), QColor(60, 200, 60)); });
        break;
    case TreeImage::OtherDrive:
        icon = PaintedIcon([](QPainter &p) {
            p.setPen(Ink());
            p.setBrush(QColor(215, 215, 225));
            p.drawEllipse(QPointF(16, 16), 13, 13);
            p.setBrush(QColor(170, 200, 235));
            p.drawEllipse(QPointF(16, 16), 7, 7);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
        });
        break;
    case TreeImage::Folder:
        icon = PaintedIcon([](QPainter &p) { Folder(p, false); });
        break;
    case TreeImage::OpenFolder:
        icon = PaintedIcon([](QPainter &p) { Folder(p, true); });
        break;
    case TreeImage::SelectedFolder:
        icon = PaintedIcon([](QPainter &p) {
            Folder(p, true, QColor(120, 175, 240));
            p.setPen(QPen(QColor(20, 110, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(12, 20), QPointF(16, 24), QPointF(24, 15)}));
        });
        break;
    }
    cache.insert(key, icon);
    return icon;
}

QIcon ListerToolbarPicture(const QString &buttonName)
{
    const auto found = ToolbarPainters().constFind(buttonName);
    return found == ToolbarPainters().constEnd() ? QIcon() : PaintedIcon(*found);
}
