#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <vector>

/**
 * Gives the keyboard back when the window that had it closes. A question
 * box, a modal window or a notice that goes away leaves the keyboard to the
 * window manager, which may give it to nobody: typed keys then go nowhere
 * until a click. When the window that had the keyboard is closed or hidden
 * and no window of the program has it, the window that had it before (the
 * most recent one still shown) takes it again, with its own focus widget.
 * Leaving for another program changes nothing: only a window of ours that
 * went away while it had the keyboard makes it act.
 */
class FocusReturn : public QObject
{
    Q_OBJECT
public:
    /** Starts watching for this application; later calls do nothing. */
    static void Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusReturn(QObject *parent);
    void OnFocusWindowChanged(QWindow *now);
    void GiveBackIfLost();

    /** Windows that had the keyboard, the most recent last. */
    std::vector<QPointer<QWindow>> m_history;
    /** The window that had the keyboard last, and whether it still has it. */
    QPointer<QWindow> m_last;
    bool m_lastHasKeyboard = false;
};
