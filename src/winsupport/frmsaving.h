#pragma once

#include <QDialog>
#include <QPointer>

/**
 * The notice "Saving current text file to disk ..." that stands on the
 * screen while a file is written: no controls, centred on the screen, not
 * in the task bar.
 */
class frmSaving : public QDialog
{
    Q_OBJECT

public:
    explicit frmSaving(QWidget *parent = nullptr);
};

/**
 * Shows frmSaving for as long as it lives. When it goes, the notice stays
 * until @p lingerMs have passed since then, holding back the user's input
 * meanwhile, so a quick save is still seen.
 */
class SavingNotice
{
public:
    explicit SavingNotice(int lingerMs = 0);
    ~SavingNotice();

    SavingNotice(const SavingNotice &) = delete;
    SavingNotice &operator=(const SavingNotice &) = delete;

private:
    frmSaving m_window;
    int m_lingerMs;
    QPointer<QWidget> m_active; // the window that was active before the notice
};
