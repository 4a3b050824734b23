#pragma once

#include "csvform.h"

#include <QByteArray>
#include <QDialog>

class CsvPreviewModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

/**
 * "Import CSV table": how a CSV or TSV file is to be read. It opens on the
 * form the file's first bytes suggest and shows the first rows as they would
 * be read with the choices made, again after every change. "&Ok" (and Enter)
 * accepts the choices; "&Cancel", Escape and the close box read nothing.
 */
class frmCsvImport : public QDialog
{
    Q_OBJECT
public:
    /** The most of a file read for the preview: enough for its first rows, never the whole of a big
     * file. */
    static constexpr qint64 kPreviewBytes = qint64(1) << 20;
    /** The rows the preview shows below the captions. */
    static constexpr int kPreviewRows = 20;

    /**
     * Opens on the form DetectCsvForm finds in @p head, the first bytes of the
     * file @p path (at most kPreviewBytes; see ReadHead).
     */
    frmCsvImport(const QString &path, const QByteArray &head, QWidget *parent = nullptr);

    /** The first kPreviewBytes of @p path; empty when it cannot be read. */
    static QByteArray ReadHead(const QString &path);

    /** The form the dialog opened on. */
    CsvForm DetectedForm() const { return m_detected; }
    /** The form the choices make now (the one to read with once accepted). */
    CsvForm ChosenForm() const;
    /** Sets the choices to @p form and shows its preview. */
    void SetForm(const CsvForm &form);

    /** The preview of the current choices. */
    const CsvPreviewModel &Preview() const { return *m_preview; }

private:
    void UpdatePreview();

    QByteArray m_head;
    CsvForm m_detected;
    bool m_settingForm = false;
    QComboBox *m_encoding = nullptr;
    QRadioButton *m_comma = nullptr;
    QRadioButton *m_semicolon = nullptr;
    QRadioButton *m_tab = nullptr;
    QRadioButton *m_bar = nullptr;
    QRadioButton *m_other = nullptr;
    QLineEdit *m_otherText = nullptr;
    QCheckBox *m_header = nullptr;
    QTableView *m_grid = nullptr;
    CsvPreviewModel *m_preview = nullptr;
    QPushButton *m_ok = nullptr;
};
