#pragma once

#include <QDialog>

class QCheckBox;
struct Settings;

/**
 * "Specify amount of grid to export": which rows and columns become the
 * text table. Each click on a box flips its setting at once, so a cancelled
 * dialog keeps the flips; "&Proceed" stores both boxes and accepts.
 */
class frmRTFexport : public QDialog
{
    Q_OBJECT
public:
    /** Opens showing @p settings' two export choices. */
    explicit frmRTFexport(Settings &settings, QWidget *parent = nullptr);

private:
    Settings &m_settings;
    QCheckBox *m_selectedRows = nullptr;
    QCheckBox *m_onlyVisible = nullptr;
};
