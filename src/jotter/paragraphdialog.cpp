#include "paragraphdialog.h"

#include "textcontrol.h"
#include "twips.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The largest length a paragraph takes: 22 inches, as much as 1584 points.
constexpr double LongestCentimetres = 31680.0 / Twips::PerCentimetre;
constexpr double LongestPoints = 1584.0;

int TwipsOf(double centimetres) { return int(std::lround(centimetres * Twips::PerCentimetre)); }

double CentimetresOf(int twips) { return double(twips) / Twips::PerCentimetre; }

QDoubleSpinBox *LengthBox(QWidget *parent, const QString &name, double lowest, double highest,
                          const QString &unit, int decimals)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(decimals);
    box->setRange(lowest, highest);
    box->setSuffix(unit);
    return box;
}

} // namespace

ParagraphDialog::ParagraphDialog(TextControl &control, QWidget *parent) : QDialog(parent), m_control(control)
{
    setObjectName(QStringLiteral("ParagraphDialog"));
    setWindowTitle(QStringLiteral("Paragraph"));

    const QString cm = QStringLiteral(" cm");
    const QString pt = QStringLiteral(" pt");
    m_left = LengthBox(this, QStringLiteral("LeftBox"), 0, LongestCentimetres, cm, 2);
    m_right = LengthBox(this, QStringLiteral("RightBox"), 0, LongestCentimetres, cm, 2);
    m_firstLine = LengthBox(this, QStringLiteral("FirstLineBox"), -LongestCentimetres, LongestCentimetres, cm, 2);
    for (QDoubleSpinBox *box : {m_left, m_right, m_firstLine})
        box->setSingleStep(0.25);
    m_before = LengthBox(this, QStringLiteral("BeforeBox"), 0, LongestPoints, pt, 1);
    m_after = LengthBox(this, QStringLiteral("AfterBox"), 0, LongestPoints, pt, 1);
    m_exact = LengthBox(this, QStringLiteral("ExactBox"), 1, LongestPoints, pt, 1);
    m_spacing = new QComboBox(this);
    m_spacing->setObjectName(QStringLiteral("SpacingBox"));
    m_spacing->addItems({QStringLiteral("Single"), QStringLiteral("1.5 lines"), QStringLiteral("Double"),
                         QStringLiteral("Exactly")});
    m_alignment = new QComboBox(this);
    m_alignment->setObjectName(QStringLiteral("AlignmentBox"));
    m_alignment->addItems(
        {QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right"), QStringLiteral("Justify")});

    // A hanging first line goes back no further than the page's text edge.
    connect(m_left, &QDoubleSpinBox::valueChanged, this,
            [this](double left) { m_firstLine->setMinimum(-left); });
    connect(m_spacing, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_exact->setEnabled(index == int(ParagraphValues::Spacing::Exactly));
    });

    auto *spacingRow = new QHBoxLayout;
    spacingRow->addWidget(m_spacing);
    spacingRow->addWidget(m_exact);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Left indent"), m_left);
    form->addRow(QStringLiteral("Right indent"), m_right);
    form->addRow(QStringLiteral("First line"), m_firstLine);
    form->addRow(QStringLiteral("Space before"), m_before);
    form->addRow(QStringLiteral("Space after"), m_after);
    form->addRow(QStringLiteral("Line spacing"), spacingRow);
    form->addRow(QStringLiteral("Alignment"), m_alignment);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ParagraphDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ParagraphDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    Show(ParagraphValues::Of(control.textCursor().blockFormat()));
    m_opened = Values();
}

bool ParagraphDialog::Run(TextControl &control)
{
    ParagraphDialog dialog(control, &control);
    return dialog.exec() == QDialog::Accepted;
}

void ParagraphDialog::Show(const ParagraphValues &values)
{
    m_left->setValue(CentimetresOf(values.leftTwips));
    m_right->setValue(CentimetresOf(values.rightTwips));
    m_firstLine->setValue(CentimetresOf(values.firstLineTwips));
    m_before->setValue(values.beforePoints);
    m_after->setValue(values.afterPoints);
    m_spacing->setCurrentIndex(int(values.spacing));
    m_exact->setValue(values.exactPoints);
    m_exact->setEnabled(values.spacing == ParagraphValues::Spacing::Exactly);
    m_alignment->setCurrentIndex(int(values.alignment));
}

ParagraphValues ParagraphDialog::Values() const
{
    ParagraphValues values;
    values.leftTwips = TwipsOf(m_left->value());
    values.rightTwips = TwipsOf(m_right->value());
    values.firstLineTwips = TwipsOf(m_firstLine->value());
    values.beforePoints = m_before->value();
    values.afterPoints = m_after->value();
    values.spacing = ParagraphValues::Spacing(m_spacing->currentIndex());
    values.exactPoints = m_exact->value();
    values.alignment = ParagraphValues::Alignment(m_alignment->currentIndex());
    return values;
}

void ParagraphDialog::Apply()
{
    const QTextBlockFormat changes = Values().ChangesFrom(m_opened);
    if (changes.properties().isEmpty())
        return;
    // Merged over the selection, the changes reach every paragraph it touches.
    QTextCursor cursor = m_control.textCursor();
    m_control.BeginEdit();
    cursor.mergeBlockFormat(changes);
    m_control.EndEdit();
}

void ParagraphDialog::accept()
{
    Apply();
    QDialog::accept();
}
