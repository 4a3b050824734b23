#include "menustrip.h"

#include <QPainter>

namespace {
constexpr int kIconSize = 16;
constexpr int kIconLeft = 6;
} // namespace

MenuStrip::MenuStrip(QWidget *parent) : QMenuBar(parent)
{
    // Room before each text for its icon or check mark.
    setStyleSheet(QStringLiteral("QMenuBar::item { padding: 3px 8px 3px %1px; }")
                      .arg(kIconLeft + kIconSize + 4));
}

QAction *MenuStrip::AddEntry(const QIcon &icon, const QString &text)
{
    // The icon is kept as the action's data: a menu bar draws an action's icon in
    // place of its text.
    QAction *action = addAction(text);
    action->setData(QVariant::fromValue(icon));
    return action;
}

void MenuStrip::paintEvent(QPaintEvent *event)
{
    QMenuBar::paintEvent(event);
    QPainter painter(this);
    const QList<QAction *> entries = actions();
    for (QAction *action : entries) {
        const QRect item = actionGeometry(action);
        if (!item.isValid() || !action->isVisible())
            continue;
        const QRect box(item.left() + kIconLeft, item.center().y() - kIconSize / 2 + 1, kIconSize,
                        kIconSize);
        if (action->isChecked()) {
            // A tick in the text's colour: styles draw their own only inside menus.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            QPen pen(palette().color(QPalette::ButtonText), 2.2);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            const QRectF tick = QRectF(box).adjusted(2.5, 3.5, -2.5, -3.5);
            const QPointF points[3] = {{tick.left(), tick.center().y()},
                                       {tick.left() + tick.width() * 0.38, tick.bottom()},
                                       {tick.right(), tick.top()}};
            painter.drawPolyline(points, 3);
            painter.restore();
        } else {
            const QIcon icon = action->data().value<QIcon>();
            if (!icon.isNull())
                icon.paint(&painter, box, Qt::AlignCenter,
                           action->isEnabled() ? QIcon::Normal : QIcon::Disabled);
        }
    }
}
