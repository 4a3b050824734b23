#pragma once

#include "frmtblchild.h"
#include "tablewindowhost.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QRect>

/**
 * A main window with an MDI area, standing in for the program's own while a
 * test drives table windows; it is the table windows' host while it lives.
 */
class MdiTestHost : public TableWindowHost
{
public:
    explicit MdiTestHost(const QRect &geometry = QRect(40, 30, 900, 600))
    {
        m_area = new QMdiArea;
        m_main.setCentralWidget(m_area);
        m_main.setWindowTitle(QStringLiteral("Lattica"));
        m_main.setGeometry(geometry);
        m_main.show();
        SetTableHost(this);
    }
    ~MdiTestHost() override { SetTableHost(nullptr); }

    frmTBLchild *AddTableWindow(frmTBLchild *child) override
    {
        m_area->addSubWindow(child);
        child->show();
        m_area->setActiveSubWindow(child);
        return child;
    }
    frmTBLchild *ActiveTableWindow() const override
    {
        return qobject_cast<frmTBLchild *>(m_area->activeSubWindow());
    }
    QWidget *HostWindow() override { return &m_main; }
    QMdiArea *Area() const { return m_area; }

private:
    QMainWindow m_main;
    QMdiArea *m_area = nullptr;
};
