#pragma once

#include <QWidget>

/**
 * The bar between the tree and the list. Dragged with the left button it reports
 * where the pointer is, in its parent's coordinates; the window decides where the
 * bar goes.
 */
class SplitterBar : public QWidget
{
    Q_OBJECT
public:
    explicit SplitterBar(QWidget *parent = nullptr);

signals:
    /** The pointer was dragged to @p x (the parent's coordinates). */
    void dragged(int x);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
};
