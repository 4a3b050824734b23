#pragma once

#include <QObject>

class QEvent;

/**
 * While it lives, the whole application takes no input: keys, mouse buttons,
 * moves and wheel, shortcuts, context menus, drops and the window system's
 * requests to close a window are dropped as they come (never kept for later).
 * Painting, timers and everything the program posts itself go on.
 */
class InputBlocker : public QObject
{
    Q_OBJECT
public:
    /** Starts dropping input (the filter sits on the application object). */
    explicit InputBlocker(QObject *parent = nullptr);
    ~InputBlocker() override;

    /** True for the events a person causes, which long work drops. */
    static bool IsUserInput(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
