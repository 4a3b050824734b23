#pragma once

#include <QDialog>

class QCheckBox;
struct CopyRowsChoices;

/**
 * "Exporting selected rows": the four layout choices of the row copy. The
 * boxes open as @p choices holds them; "&Export" stores them back and
 * accepts, "&Cancel" changes nothing.
 */
class frmExportRows : public QDialog
{
    Q_OBJECT
public:
    explicit frmExportRows(CopyRowsChoices &choices, QWidget *parent = nullptr);

private:
    CopyRowsChoices &m_choices;
    QCheckBox *m_onlyVisible = nullptr;
    QCheckBox *m_rowTitles = nullptr;
    QCheckBox *m_columnTitles = nullptr;
    QCheckBox *m_separator = nullptr;
};
