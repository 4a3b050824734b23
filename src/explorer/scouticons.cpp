#include "scouticons.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

QIcon Themed(const char *name, QStyle::StandardPixmap fallback)
{
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(name));
    return themed.isNull() ? QApplication::style()->standardIcon(fallback) : themed;
}

} // namespace

namespace ScoutIcons {

void UseDesktopIconTheme()
{
    const QString theme = QIcon::themeName();
    if (!theme.isEmpty() && theme != QLatin1String("hicolor"))
        return;
    const QStringList searchPaths = QIcon::themeSearchPaths();
    for (const QString &folder : searchPaths) {
        if (QFileInfo(folder + QStringLiteral("/Adwaita/index.theme")).isFile()) {
            QIcon::setThemeName(QStringLiteral("Adwaita"));
            return;
        }
    }
}

QIcon Up()
{
    // Drawn here, so that it reads as "up" in every theme: a white arrow on green.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 96}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        painter.setPen(QPen(QColor(0x2e, 0x7d, 0x32), s / 16.0));
        painter.setBrush(QColor(0x43, 0xa0, 0x47));
        painter.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const QPointF arrow[7] = {{s * 0.50, s * 0.20}, {s * 0.78, s * 0.50}, {s * 0.60, s * 0.50},
                                  {s * 0.60, s * 0.78}, {s * 0.40, s * 0.78}, {s * 0.40, s * 0.50},
                                  {s * 0.22, s * 0.50}};
        painter.drawPolygon(arrow, 7);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
QIcon Exit() { return Themed("application-exit", QStyle::SP_DialogCloseButton); }
QIcon Fonts() { return Themed("preferences-desktop-font", QStyle::SP_FileDialogInfoView); }
QIcon Thumbnails() { return Themed("view-list-icons", QStyle::SP_FileDialogContentsView); }
QIcon Details() { return Themed("view-list-details", QStyle::SP_FileDialogDetailedView); }
QIcon Locating() { return Themed("system-search", QStyle::SP_DirOpenIcon); }
QIcon Window() { return Themed("system-file-manager", QStyle::SP_DirIcon); }

} // namespace ScoutIcons
