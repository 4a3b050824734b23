#pragma once

#include "pagesetuprecord.h"
#include "pageunits.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;

/**
 * "Page Setup": the paper size and the four margins of a page record, shown
 * in one unit. "Ok" stays disabled while the values are not valid
 * (PageValuesValid()); it stores the six lengths and the paper detected from
 * them in the record. Cancel leaves the record as it was.
 *
 * A box still showing what the dialog put there (the record's value, or a
 * paper's size from the list) stands for that exact length, so lengths the
 * user did not touch do not drift by the boxes' rounding.
 */
class frmPageDlg : public QDialog
{
    Q_OBJECT

public:
    /** Loads the dialog on @p record (shown in @p unit), which "Ok" fills. */
    frmPageDlg(PageSetupRecord &record, MeasureUnit unit, QWidget *parent = nullptr);

    /** The six boxes as twips, with the paper detected from them. */
    PageSetupRecord Values() const;

public slots:
    /** Chooses in the paper list the paper that the width and height boxes hold. */
    void DetectPaper();
    /** "Ok": stores the values in the record and closes; does nothing while they are not valid. */
    void accept() override;

protected:
    /** Leaving the width or the height box detects the paper. */
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *MakeBox(const QString &name);
    void ShowTwips(QLineEdit *box, qint32 twips);
    qint32 TwipsOf(const QLineEdit *box) const;
    void PaperChosen(int index);
    void UpdateOk();

    PageSetupRecord &m_record;
    MeasureUnit m_unit;
    QComboBox *m_cboPaperSize = nullptr;
    QLineEdit *m_txtPaperWidth = nullptr;
    QLineEdit *m_txtPaperHeight = nullptr;
    QLineEdit *m_txtLeftMargin = nullptr;
    QLineEdit *m_txtTopMargin = nullptr;
    QLineEdit *m_txtRightMargin = nullptr;
    QLineEdit *m_txtBottomMargin = nullptr;
    QPushButton *m_btnOK = nullptr;
    /** What each box was last given: its text and the exact twips behind it. */
    QHash<const QLineEdit *, std::pair<QString, qint32>> m_shown;
};
