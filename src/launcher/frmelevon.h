#pragma once

#include "pathresolver.h"
#include "windowsversion.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class ShellExecutor;

/**
 * The launcher's window: one button per suite program, "E&xit", and the system it runs
 * on. A button resolves its program's place and starts it, with administrator rights
 * where the system has them; a start that fails shows nothing.
 */
class frmElevon : public QWidget
{
    Q_OBJECT
public:
    /**
     * Builds the window for @p system; programs are looked up through @p resolver and
     * started through @p shell (not owned, must outlive the window).
     */
    frmElevon(const SystemVersion &system, PathResolver resolver, ShellExecutor &shell,
              QWidget *parent = nullptr);

    /** The version values found at start-up. */
    const WindowsVersion &Version() const { return m_version; }
    /** True when programs are started with administrator rights. */
    bool UseElevation() const { return m_useElevation; }

    /** Resolves and starts the program of button @p index (0 to 4). */
    void LaunchProgram(int index);

private:
    void BuildControls();
    void CentreOnScreen();

    WindowsVersion m_version;
    bool m_useElevation = false;
    PathResolver m_resolver;
    ShellExecutor &m_shell;
    QList<QPushButton *> m_programButtons;
    QPushButton *m_cmdExit = nullptr;
    QLabel *m_lblOS = nullptr;
};
