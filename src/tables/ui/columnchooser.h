#pragma once

#include <QGroupBox>
#include <QPointer>

class QLabel;
class QPushButton;
class QTableWidget;
class TableGrid;
class frmTBLchild;

/**
 * The column chooser, the frame "FrameStructure" laid over a table window's
 * grid: a list of the table's columns in which several can be selected with
 * Ctrl. "&Accept" leaves exactly the selected columns in view, sharing the
 * window's width; "&Cancel" shows every column again at the widths of the
 * table's level. It is made on first use and found again by its name.
 *
 * While it is shown, no key or click meant for it reaches the grid below.
 */
class ColumnChooser : public QGroupBox
{
    Q_OBJECT
public:
    /** The chooser of @p window: the one over its grid, or a new one (hidden). */
    static ColumnChooser *Of(frmTBLchild &window);

    /**
     * Fills the list with the table's column titles, none selected, shows
     * the frame centred over the grid, a little above the middle, and gives
     * the list the focus.
     */
    void Open();
    /** "&Accept": the selected columns in view, the others hidden; hides the frame. */
    void HideStructure();
    /** "&Cancel": hides the frame and shows every column at the table's width level. */
    void CancelSelect();

    QTableWidget *ListView1 = nullptr;
    QLabel *lblFieldToView = nullptr;
    QPushButton *cmdHideStructure = nullptr;
    QPushButton *cmdCancelSelect = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    explicit ColumnChooser(frmTBLchild &window);
    void Place();
    void Close();

    frmTBLchild *m_window = nullptr;
    QPointer<TableGrid> m_grid;
    /** The grid as the object whose events come to eventFilter (only compared, never used). */
    const QObject *m_gridObject = nullptr;
    /** Shown by Open and not yet closed by "&Accept" or "&Cancel". */
    bool m_open = false;
};
