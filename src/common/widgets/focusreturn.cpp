#include "focusreturn.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

/** True for a window that can take the keyboard and is there to take it. */
bool CanTakeKeyboard(const QWindow *window)
{
    return window && window->isVisible() && !(window->windowStates() & Qt::WindowMinimized) &&
           !(window->flags() & Qt::WindowDoesNotAcceptFocus) && window->type() != Qt::Popup &&
           window->type() != Qt::ToolTip;
}

} // namespace

FocusReturn::FocusReturn(QObject *parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FocusReturn::OnFocusWindowChanged);
    qGuiApp->installEventFilter(this);
    if (QWindow *now = QGuiApplication::focusWindow())
        OnFocusWindowChanged(now);
}

void FocusReturn::Install()
{
    if (!qGuiApp || qGuiApp->findChild<FocusReturn *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new FocusReturn(qGuiApp);
}

void FocusReturn::OnFocusWindowChanged(QWindow *now)
{
    if (!now) {
        // Gone to another program, or our window went away: only the second is ours to mend.
        const bool lost = !m_last || !m_last->isVisible();
        m_lastHasKeyboard = false;
        if (lost)
            QTimer::singleShot(0, this, &FocusReturn::GiveBackIfLost);
        return;
    }
    m_history.erase(std::remove_if(m_history.begin(), m_history.end(),
                                   [now](const QPointer<QWindow> &w) { return !w || w == now; }),
                    m_history.end());
    m_history.push_back(now);
    m_last = now;
    m_lastHasKeyboard = true;
}

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    // Some window systems tell nobody that the window with the keyboard went:
    // its hiding is the sign.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        const auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && m_lastHasKeyboard && m_last && widget->windowHandle() == m_last)
            QTimer::singleShot(0, this, &FocusReturn::GiveBackIfLost);
    }
    return QObject::eventFilter(watched, event);
}

void FocusReturn::GiveBackIfLost()
{
    // The window manager may already have handed the keyboard on.
    const QWindow *focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible())
        return;
    if (const QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return;
    for (auto it = m_history.rbegin(); it != m_history.rend(); ++it) {
        QWindow *window = *it;
        if (!CanTakeKeyboard(window))
            continue;
        // A widget window is activated as a widget, so that its own focus widget gets the keys.
        const QWidgetList tops = QApplication::topLevelWidgets();
        const auto widget = std::find_if(tops.begin(), tops.end(),
                                         [window](const QWidget *w) { return w->windowHandle() == window; });
        if (widget != tops.end())
            (*widget)->activateWindow();
        else
            window->requestActivate();
        return;
    }
}
