#pragma once

#include "tablestore.h"

#include <QMdiSubWindow>
#include <QString>

/**
 * The window of one table inside the main window. It knows its table only
 * through its Tag, the TableIndex as decimal text; the start-up placeholder
 * has an empty Tag and no table.
 */
class frmTBLchild : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit frmTBLchild(QWidget *parent = nullptr);

    /** The TableIndex as decimal text; empty for the placeholder. */
    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }

    /** The slot of this window's table, or null when the Tag names none. */
    TableSlot *Table() const;

    /**
     * Asks whether the window may close: a modified table asks to be saved
     * (Yes saves, No goes on, Cancel keeps the window). True when it may.
     */
    bool QueryClose();

    /** Closes the window without asking again (after QueryClose said yes). */
    void CloseAsked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Release();

    QString m_tag;
    bool m_closeAsked = false;
};
