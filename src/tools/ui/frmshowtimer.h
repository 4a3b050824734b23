#pragma once

#include "clocktexts.h"

#include <QDialog>
#include <QLocale>

class QLabel;
class QTimer;

/**
 * The clock window: today's date (fixed at opening) and the running time in
 * large type. Any key or a click closes it.
 */
class frmShowTimer : public QDialog
{
    Q_OBJECT
public:
    /**
     * A clock over @p owner that reads the time from @p clock (the system
     * clock when empty) and names days and months in @p locale.
     */
    explicit frmShowTimer(QWidget *owner = nullptr, ClockSource clock = {},
                          const QLocale &locale = QLocale());

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    /** The time labels from the clock now. */
    void UpdateClock();

    ClockSource m_clock;
    QLocale m_locale;
    QLabel *m_date = nullptr;
    QLabel *m_hoursMinutes = nullptr;
    QLabel *m_seconds = nullptr;
    QTimer *m_timer = nullptr;
};
