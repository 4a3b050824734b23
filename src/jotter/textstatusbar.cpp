#include "textstatusbar.h"

#include "textcontrol.h"

#include <QEvent>
#include <QLabel>

TextStatusBar::TextStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("TextStatusBar"));
    m_line = AddField(QStringLiteral("Line"), QStringLiteral("Line 99999"));
    m_column = AddField(QStringLiteral("Col"), QStringLiteral("Col 9999"));
    m_zoom = AddField(QStringLiteral("Zoom"), QStringLiteral("Zoom 400%"));
    m_mode = AddField(QStringLiteral("Mode"), QStringLiteral("OVR"));
    Refresh();
}

TextStatusBar::~TextStatusBar() { Link(nullptr); }

QLabel *TextStatusBar::AddField(const QString &name, const QString &widest)
{
    auto *field = new QLabel(this);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    // Fields keep their width while the numbers in them grow and shrink.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(widest) + 8);
    addPermanentWidget(field);
    return field;
}

void TextStatusBar::Link(TextControl *control)
{
    for (const QMetaObject::Connection &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    if (m_control)
        m_control->removeEventFilter(this);
    m_control = control;
    if (control) {
        auto refresh = [this] { Refresh(); };
        m_links = {
            connect(control, &QTextEdit::cursorPositionChanged, this, refresh),
            connect(control, &QTextEdit::textChanged, this, refresh),
            connect(control, &TextControl::ZoomChanged, this, refresh),
            connect(control, &TextControl::ViewModeChanged, this, refresh),
            // A control going away is a QWidget by now: forget it before refreshing.
            connect(control, &QObject::destroyed, this, [this] {
                m_control = nullptr;
                m_watchedControl = nullptr;
                Refresh();
            }),
        };
        // The editor says nothing when the Insert key turns overwriting on or
        // off, and wrapping moves the caret to another line without moving it.
        control->installEventFilter(this);
    }
    m_watchedControl = control;
    Refresh();
}

bool TextStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as objects: the control may be half destroyed when its last events come.
    if (watched && watched == m_watchedControl &&
        (event->type() == QEvent::KeyRelease || event->type() == QEvent::Resize))
        Refresh();
    return QStatusBar::eventFilter(watched, event);
}

void TextStatusBar::Refresh()
{
    if (!m_control) {
        m_line->clear();
        m_column->clear();
        m_zoom->clear();
        m_mode->clear();
        return;
    }
    m_line->setText(QStringLiteral("Line %1").arg(m_control->CaretLine()));
    m_column->setText(QStringLiteral("Col %1").arg(m_control->CaretColumn()));
    m_zoom->setText(QStringLiteral("Zoom %1%").arg(m_control->Zoom()));
    m_mode->setText(m_control->overwriteMode() ? QStringLiteral("OVR") : QStringLiteral("INS"));
}
