// Draws the default wallpaper, Lattica_Wallpaper.jpg: a soft evening sky over
// two hills, with a faint lattice and a few light discs. Run once when the
// picture is to change; the build only copies the JPEG beside the programs.
//
//   g++ -std=c++20 -fPIC drawwallpaper.cpp $(pkg-config --cflags --libs Qt6Gui) -o drawwallpaper
//   QT_QPA_PLATFORM=offscreen ./drawwallpaper Lattica_Wallpaper.jpg
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString target =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Lattica_Wallpaper.jpg");
    const int width = 1024;
    const int height = 640;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(0x3E, 0x5C, 0x8E));
    sky.setColorAt(0.45, QColor(0x8E, 0x9E, 0xC8));
    sky.setColorAt(0.75, QColor(0xE8, 0xB9, 0xA8));
    sky.setColorAt(1.0, QColor(0xF6, 0xDD, 0xC2));
    painter.fillRect(image.rect(), sky);

    // A low sun behind the hills.
    QRadialGradient glow(QPointF(700, 430), 260);
    glow.setColorAt(0.0, QColor(255, 240, 214, 230));
    glow.setColorAt(0.25, QColor(255, 226, 190, 140));
    glow.setColorAt(1.0, QColor(255, 226, 190, 0));
    painter.fillRect(image.rect(), glow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 246, 228));
    painter.drawEllipse(QPointF(700, 430), 54, 54);

    // The lattice: thin diagonal lines, strongest at the top.
    for (int step = -height; step < width + height; step += 48) {
        QLinearGradient fade(0, 0, 0, height);
        fade.setColorAt(0.0, QColor(255, 255, 255, 46));
        fade.setColorAt(0.7, QColor(255, 255, 255, 0));
        painter.setPen(QPen(QBrush(fade), 1.0));
        painter.drawLine(QPointF(step, 0), QPointF(step + height, height));
        painter.drawLine(QPointF(step + height, 0), QPointF(step, height));
    }

    // A few light discs drifting in the sky.
    const struct
    {
        double x, y, r;
        int alpha;
    } discs[] = {
        {150, 120, 70, 34}, {260, 200, 28, 46}, {880, 110, 46, 38},
        {520, 90, 18, 60},  {960, 260, 22, 44}, {90, 300, 16, 52},
    };
    painter.setPen(Qt::NoPen);
    for (const auto &disc : discs) {
        QRadialGradient light(QPointF(disc.x, disc.y), disc.r);
        light.setColorAt(0.0, QColor(255, 255, 255, disc.alpha));
        light.setColorAt(1.0, QColor(255, 255, 255, disc.alpha / 3));
        painter.setBrush(light);
        painter.drawEllipse(QPointF(disc.x, disc.y), disc.r, disc.r);
    }

    // Two hills, the far one paler.
    QPainterPath far;
    far.moveTo(0, 470);
    far.cubicTo(220, 380, 420, 420, 600, 455);
    far.cubicTo(780, 490, 900, 430, width, 440);
    far.lineTo(width, height);
    far.lineTo(0, height);
    far.closeSubpath();
    QLinearGradient farColour(0, 380, 0, height);
    farColour.setColorAt(0.0, QColor(0x7A, 0x86, 0xB0));
    farColour.setColorAt(1.0, QColor(0x5E, 0x6A, 0x96));
    painter.setBrush(farColour);
    painter.drawPath(far);

    QPainterPath near;
    near.moveTo(0, 560);
    near.cubicTo(180, 500, 380, 520, 560, 560);
    near.cubicTo(740, 600, 880, 540, width, 520);
    near.lineTo(width, height);
    near.lineTo(0, height);
    near.closeSubpath();
    QLinearGradient nearColour(0, 500, 0, height);
    nearColour.setColorAt(0.0, QColor(0x4A, 0x56, 0x80));
    nearColour.setColorAt(1.0, QColor(0x33, 0x3C, 0x62));
    painter.setBrush(nearColour);
    painter.drawPath(near);
    painter.end();

    return image.save(target, "JPEG", 90) ? 0 : 1;
}
