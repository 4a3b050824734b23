#include "frmpagedlg.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row of a frame: the caption, the box and the unit label.
void AddRow(QGridLayout *grid, int row, QLabel *caption, QLineEdit *box, QLabel *unit)
{
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(unit, row, 2);
}

} // namespace

frmPageDlg::frmPageDlg(PageSetupRecord &record, MeasureUnit unit, QWidget *parent)
    : QDialog(parent), m_record(record), m_unit(unit)
{
    setObjectName(QStringLiteral("frmPageDlg"));
    setWindowTitle(QStringLiteral("Page Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont face(QStringLiteral("Segoe UI"));
    face.setPointSizeF(9.75);
    setFont(face);

    int labelIndex = 0;
    const auto label = [this](const QString &name, const QString &caption) {
        auto *made = new QLabel(caption, this);
        made->setObjectName(name);
        return made;
    };
    const auto unitLabel = [this, &label, &labelIndex] {
        return label(QStringLiteral("lblMeasurement(%1)").arg(labelIndex++), UnitLabel(m_unit));
    };

    auto *paper = new QGroupBox(QStringLiteral("&Paper"), this);
    paper->setObjectName(QStringLiteral("frm3D(0)"));
    m_cboPaperSize = new QComboBox(paper);
    m_cboPaperSize->setObjectName(QStringLiteral("cboPaperSize"));
    m_cboPaperSize->addItems(PaperSizeEntries());
    m_txtPaperWidth = MakeBox(QStringLiteral("txtPaperWidth"));
    m_txtPaperHeight = MakeBox(QStringLiteral("txtPaperHeight"));
    auto *paperGrid = new QGridLayout(paper);
    paperGrid->addWidget(m_cboPaperSize, 0, 0, 1, 3);
    AddRow(paperGrid, 1, label(QStringLiteral("lblBorder(4)"), QStringLiteral("&Width:")), m_txtPaperWidth,
           unitLabel());
    AddRow(paperGrid, 2, label(QStringLiteral("lblBorder(5)"), QStringLiteral("&Height:")),
           m_txtPaperHeight, unitLabel());
    paperGrid->setRowStretch(3, 1);

    auto *margins = new QGroupBox(QStringLiteral("Page Margins"), this);
    margins->setObjectName(QStringLiteral("frm3D(1)"));
    m_txtLeftMargin = MakeBox(QStringLiteral("txtLeftMargin"));
    m_txtTopMargin = MakeBox(QStringLiteral("txtTopMargin"));
    m_txtRightMargin = MakeBox(QStringLiteral("txtRightMargin"));
    m_txtBottomMargin = MakeBox(QStringLiteral("txtBottomMargin"));
    auto *marginGrid = new QGridLayout(margins);
    AddRow(marginGrid, 0, label(QStringLiteral("lblBorder(0)"), QStringLiteral("&Left:")), m_txtLeftMargin,
           unitLabel());
    AddRow(marginGrid, 1, label(QStringLiteral("lblBorder(1)"), QStringLiteral("&Top:")), m_txtTopMargin,
           unitLabel());
    AddRow(marginGrid, 2, label(QStringLiteral("lblBorder(2)"), QStringLiteral("&Right:")), m_txtRightMargin,
           unitLabel());
    AddRow(marginGrid, 3, label(QStringLiteral("lblBorder(3)"), QStringLiteral("&Bottom:")),
           m_txtBottomMargin, unitLabel());

    m_btnOK = new QPushButton(QStringLiteral("Ok"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(m_btnOK, &QPushButton::clicked, this, &frmPageDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *frames = new QHBoxLayout;
    frames->addWidget(paper);
    frames->addWidget(margins);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ShowTwips(m_txtLeftMargin, record.leftMargin);
    ShowTwips(m_txtTopMargin, record.topMargin);
    ShowTwips(m_txtRightMargin, record.rightMargin);
    ShowTwips(m_txtBottomMargin, record.bottomMargin);
    ShowTwips(m_txtPaperHeight, record.pageHeight);
    ShowTwips(m_txtPaperWidth, record.pageWidth);
    DetectPaper();
    UpdateOk();
    // Only a choice of the user fills the size boxes, never the detection.
    connect(m_cboPaperSize, &QComboBox::activated, this, &frmPageDlg::PaperChosen);
}

QLineEdit *frmPageDlg::MakeBox(const QString &name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaximumWidth(90);
    box->setAlignment(Qt::AlignRight);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, &frmPageDlg::UpdateOk);
    return box;
}

void frmPageDlg::ShowTwips(QLineEdit *box, qint32 twips)
{
    const QString text = Twips2DlgString(twips, m_unit);
    m_shown.insert(box, {text, twips});
    box->setText(text);
}

qint32 frmPageDlg::TwipsOf(const QLineEdit *box) const
{
    const auto shown = m_shown.constFind(box);
    if (shown != m_shown.cend() && shown->first == box->text())
        return shown->second;
    return DlgString2Twips(box->text(), m_unit);
}

PageSetupRecord frmPageDlg::Values() const
{
    PageSetupRecord values;
    values.leftMargin = TwipsOf(m_txtLeftMargin);
    values.topMargin = TwipsOf(m_txtTopMargin);
    values.rightMargin = TwipsOf(m_txtRightMargin);
    values.bottomMargin = TwipsOf(m_txtBottomMargin);
    values.pageHeight = TwipsOf(m_txtPaperHeight);
    values.pageWidth = TwipsOf(m_txtPaperWidth);
    values.paperSize = qint16(DetectPaperSize(values.pageWidth, values.pageHeight));
    return values;
}

void frmPageDlg::DetectPaper()
{
    m_cboPaperSize->setCurrentIndex(DetectPaperSize(TwipsOf(m_txtPaperWidth), TwipsOf(m_txtPaperHeight)));
}

void frmPageDlg::accept()
{
    const PageSetupRecord values = Values();
    // Enter reaches here only through the enabled button, but a direct call must not store bad values.
    if (!PageValuesValid(values))
        return;
    m_record = values;
    QDialog::accept();
}

bool frmPageDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_txtPaperWidth || watched == m_txtPaperHeight))
        DetectPaper();
    return QDialog::eventFilter(watched, event);
}

void frmPageDlg::PaperChosen(int index)
{
    if (index < 0 || index >= PaperSizes().size())
        return; // "User Defined" keeps the size typed
    const PaperSize &paper = PaperSizes()[index];
    ShowTwips(m_txtPaperWidth, paper.width);
    ShowTwips(m_txtPaperHeight, paper.height);
}

void frmPageDlg::UpdateOk()
{
    m_btnOK->setEnabled(PageValuesValid(Values()));
}
