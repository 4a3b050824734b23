#pragma once

#include "csvform.h"
#include "tableslot.h"

#include <QDialog>

#include <optional>

class QRadioButton;

/**
 * "Options for file save": the form a table is saved in: the table file, the
 * delimited text, or one of the CSV forms listed below them.
 */
class frmSavingOptions : public QDialog
{
    Q_OBJECT
public:
    /**
     * Opens on the form @p current (for a CSV table, the CSV entry nearest to
     * @p currentCsv, the table's own CSV form); DialogAccepted is 0 until "&Ok".
     */
    explicit frmSavingOptions(TableSaveForm current, QWidget *parent = nullptr,
                              const CsvForm &currentCsv = CsvForm());

    /** The form chosen (valid after "&Ok"). */
    TableSaveForm ChosenForm() const;

    /** The CSV form of the entry chosen; unset unless ChosenForm() is Csv. */
    std::optional<CsvForm> ChosenCsvForm() const;

private:
    QRadioButton *m_tableFile = nullptr;
    QRadioButton *m_delimited = nullptr;
    QRadioButton *m_csvComma = nullptr;
    QRadioButton *m_csvTab = nullptr;
    QRadioButton *m_csvSpreadsheet = nullptr;
};
