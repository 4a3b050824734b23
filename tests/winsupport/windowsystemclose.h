#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSpontaneKeyEvent>
#include <QWidget>
#include <QWindow>

/**
 * Asks @p window to close the way the window system does for its close box or
 * Alt+F4; true when the window took the close.
 */
inline bool CloseFromWindowSystem(QWidget *window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window->windowHandle(), &close);
    return close.isAccepted();
}
