#pragma once

#include <QDialog>

class QLabel;

/**
 * The wallpaper window: the picture of the wallpaper path at its own size
 * over the area of the main window, until a key or a click closes it. A
 * missing or unreadable picture is reported and the window opens empty.
 */
class frmWallpaper : public QDialog
{
    Q_OBJECT
public:
    /** The wallpaper of the settings over the area of @p owner's window. */
    explicit frmWallpaper(QWidget *owner = nullptr);

    /** The picture control (hidden when there is no picture). */
    QLabel *Picture() const { return m_picture; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_picture = nullptr;
};
