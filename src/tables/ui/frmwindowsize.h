#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

/**
 * "Set screen size": the list of the main window's layouts, the first
 * selected on opening. "&Ok", Enter in the list or a double click on an
 * entry keep the selected position in WindowLayoutChoice and accept
 * (DialogAccepted 1); "&Cancel", Escape or the close box leave
 * DialogAccepted 0.
 */
class frmWindowSize : public QDialog
{
    Q_OBJECT
public:
    explicit frmWindowSize(QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Choose();
};
