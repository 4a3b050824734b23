#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
struct Settings;

/**
 * "Exporting a table to text": the layout of a text export. Each control
 * opens showing its setting; "&Export" stores them all and accepts; "&Cancel",
 * Escape and the close box leave every setting as it was. Enter in the
 * separator list stores the separator only and closes without exporting.
 */
class frmExport : public QDialog
{
    Q_OBJECT
public:
    /** Opens on @p settings and stores into them on "&Export". */
    explicit frmExport(Settings &settings, QWidget *parent = nullptr);

    /** The list's entries, as they read. */
    static QStringList SeparatorEntries();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Accept();

    Settings &m_settings;
    QRadioButton *m_perCell = nullptr;
    QRadioButton *m_oneLine = nullptr;
    QCheckBox *m_visibleOnly = nullptr;
    QCheckBox *m_pageBreak = nullptr;
    QCheckBox *m_selectedOnly = nullptr;
    QListWidget *m_separators = nullptr;
    QLineEdit *m_custom = nullptr;
};
