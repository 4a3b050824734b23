#include "frmsaving.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

frmSaving::frmSaving(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaving"));
    setWindowTitle(QStringLiteral("Saving current text file to disk ..."));
    // A tool window: it stays out of the task bar and has no system buttons but close.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus);
    // A notice: the window the user works in keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(420, 60);
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

SavingNotice::SavingNotice(int lingerMs) : m_lingerMs(lingerMs), m_active(QApplication::activeWindow())
{
    // Painted at once; no events run here, so nothing else starts before the work.
    m_window.show();
    m_window.repaint();
}

SavingNotice::~SavingNotice()
{
    if (m_lingerMs > 0) {
        QEventLoop wait;
        QTimer::singleShot(m_lingerMs, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_window.close();
    // Where the window system gave the notice the focus, the user's window takes it back.
    if (m_active && m_active->isVisible() && QApplication::activeWindow() != m_active) {
        m_active->activateWindow();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
