#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QStatusBar>

class QLabel;
class TextControl;

/**
 * The jotter's status bar: the caret's line and column, the zoom and
 * whether typing inserts or overwrites ("INS" / "OVR"), kept up to date
 * from the editor. The four fields are labels named "Line", "Col", "Zoom"
 * and "Mode".
 */
class TextStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit TextStatusBar(QWidget *parent = nullptr);
    ~TextStatusBar() override;

    /** Follows @p control (nullptr: none); the bar keeps no hold on it. */
    void Link(TextControl *control);
    TextControl *Control() const { return m_control; }

    /** Shows the editor's state now. */
    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *AddField(const QString &name, const QString &widest);

    QPointer<TextControl> m_control;
    QObject *m_watchedControl = nullptr; // the control whose events are watched
    QList<QMetaObject::Connection> m_links;
    QLabel *m_line = nullptr;
    QLabel *m_column = nullptr;
    QLabel *m_zoom = nullptr;
    QLabel *m_mode = nullptr;
};
