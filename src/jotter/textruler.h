#pragma once

#include "rulergeometry.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class TextControl;

/**
 * The ruler above the jotter's editor: a centimetre scale over the page's
 * text width at the editor's zoom, moving with its horizontal scrolling;
 * the side margins shaded; the indents of the paragraph at the caret as
 * marks to drag, and its tab stops. A click on the lower band sets a tab,
 * a tab mark dragged down off the ruler goes away.
 */
class TextRuler : public QWidget
{
    Q_OBJECT

public:
    explicit TextRuler(QWidget *parent = nullptr);
    ~TextRuler() override;

    /** Follows and edits @p control (nullptr: none); the ruler keeps no hold on it. */
    void Link(TextControl *control);
    TextControl *Control() const { return m_control; }

    /** The ruler's arithmetic as it stands: zoom, scroll position, where the text starts. */
    RulerGeometry Geometry() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    /** The width of the text in twips: the page's, or the window's when lines wrap at the window. */
    int TextWidthTwips() const;
    /** Where the editor's viewport starts, in ruler x. */
    int ViewportLeft() const;
    /** Where the document's text starts, in ruler x, before scrolling. */
    int TextLeft() const;
    RulerIndents CaretIndents() const;
    void DrawScale(QPainter &painter, const RulerGeometry &geometry) const;
    void DrawMarks(QPainter &painter, const RulerGeometry &geometry, const RulerIndents &indents,
                   const QList<int> &tabs) const;
    void EndDrag(QPoint point);

    QPointer<TextControl> m_control;
    QObject *m_watchedControl = nullptr;  // the control and its viewport, whose events are watched
    QObject *m_watchedViewport = nullptr;
    QList<QMetaObject::Connection> m_links;

    // A drag under way: the mark, the place of a tab, the pointer's distance
    // from the mark where it took hold, and what the marks show meanwhile.
    RulerGeometry::Hit m_drag;
    int m_grab = 0;
    bool m_moved = false;
    bool m_tabOff = false;
    RulerIndents m_dragIndents;
    QList<int> m_dragTabs;
    int m_pressX = 0;
};
