/*
 * Builds a clock window with the time in an upper frame and the date in a lower one. The
 * constructor fills the labels from the clock source and fixes their minimum widths, then starts a
 * timer that calls UpdateClock while the window lives; this rewrites the time labels and leaves
 * the date alone. A mouse click or a fresh key press ends the dialog.
 */
#include "frmshowtimer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *ClockLabel(const char *name, int points, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(QFont(QStringLiteral("Times New Roman"), points));
    return label;
}

QFrame *ClockFrame(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return frame;
}

} // namespace

// Calling an empty ClockSource would throw, so the system clock takes its place.
frmShowTimer::frmShowTimer(QWidget *owner, ClockSource clock, const QLocale &locale)
    : QDialog(owner), m_clock(clock ? std::move(clock) : ClockSource(SystemClockNow)),
      m_locale(locale)
{
    setObjectName(QStringLiteral("frmShowTimer"));
    setWindowTitle(QStringLiteral("Time & Date;  press any key to continue..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    QFrame *upper = ClockFrame("Frame2", this);
    m_hoursMinutes = ClockLabel("Label2", 72, upper);
    m_seconds = ClockLabel("Label3", 36, upper);
    auto *time = new QHBoxLayout(upper);
    time->addWidget(m_hoursMinutes, 1);
    time->addWidget(m_seconds);
    time->setContentsMargins(24, 8, 24, 8);
    time->setSpacing(18);

    QFrame *lower = ClockFrame("Frame1", this);
    m_date = ClockLabel("Label1", 24, lower);
    auto *date = new QVBoxLayout(lower);
    date->addWidget(m_date);
    date->setContentsMargins(24, 8, 24, 8);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(lower);
    // Ties the window to the layout's size hint, so a label that grew would resize the whole
    // window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The date is taken once: it stays as it was at opening, also past midnight.
    const ClockTexts now = ClockTexts::At(m_clock(), m_locale);
    m_date->setText(now.date);
    UpdateClock();
    // Room for the widest time and date, so the window never jumps while it runs.
    m_hoursMinutes->setMinimumWidth(
        m_hoursMinutes->fontMetrics().horizontalAdvance(QStringLiteral("00:00")));
    m_seconds->setMinimumWidth(
        m_seconds->fontMetrics().horizontalAdvance(QStringLiteral("[ 00 ]")));

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("frmTimer"));
    // Ten readings a second keep the seconds close to the clock; with a one-second interval, late
    // ticks could skip a value.
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &frmShowTimer::UpdateClock);
    m_timer->start();
}

void frmShowTimer::UpdateClock()
{
    const ClockTexts now = ClockTexts::At(m_clock(), m_locale);
    m_hoursMinutes->setText(now.hoursMinutes);
    m_seconds->setText(now.seconds);
}

void frmShowTimer::keyPressEvent(QKeyEvent *event)
{
    // The key that opened the window may still be held down: its repeats do not count.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    // The base class is not called, so Escape also ends in accept here instead of the reject that
    // QDialog would give it.
    event->accept();
    accept();
}

void frmShowTimer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    accept();
}
