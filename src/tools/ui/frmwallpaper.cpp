#include "frmwallpaper.h"

#include "appstate.h"
#include "filemessages.h"
#include "wallpaperplace.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

frmWallpaper::frmWallpaper(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmWallpaper"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The window covers the main window.
    if (owner) {
        const QWidget *main = owner->window();
        setGeometry(main->geometry());
        setFixedSize(main->size());
    }

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picture->setLineWidth(1);
    m_picture->hide();

    const QString path = App().settings.WallpaperPath;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        // The message names "( Filename empty! )" for an empty path; the setting stays as it is.
        QString shown = path;
        ReportMissingFile(shown);
    } else {
        // The reader refuses a picture past its allocation limit instead of running out of memory.
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) {
            ReportReadError(path);
        } else {
            m_picture->setPixmap(QPixmap::fromImage(image));
            const int border = m_picture->frameWidth();
            m_picture->resize(image.size() / image.devicePixelRatio() +
                              QSize(2 * border, 2 * border));
            const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
            const QSize screenSize = screen ? screen->geometry().size() : size();
            m_picture->move(WallpaperPlace::PictureCorner(screenSize, m_picture->size()));
            m_picture->show();
        }
    }
    setWindowTitle(WallpaperPlace::Caption(path));
}

void frmWallpaper::keyPressEvent(QKeyEvent *event)
{
    // Repeats of the key that opened the window do not close it.
    event->accept();
    if (!event->isAutoRepeat())
        accept();
}

void frmWallpaper::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    accept();
}
