#include "frmtabledlg.h"

#include "appstate.h"
#include "colourcode.h"
#include "colourdialogs.h"
#include "messenger.h"
#include "textcontrol.h"
#include "texttablebuild.h"
#include "texttablecolourlabel.h"
#include "texttablecolours.h"
#include "texttablenumberbox.h"
#include "texttabletexts.h"
#include "texttablevalues.h"
#include "waitpointer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFont ControlFont()
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(9.75);
    return font;
}

QLabel *MakeLabel(const char *name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(ControlFont());
    return label;
}

// A colour from the colour dialog, started from @p label's colour, becomes
// the setting @p setting and shows in @p label; cancelling keeps both.
void ChooseColour(QWidget *owner, TextTableColourLabel &label, qint32 &setting)
{
    const ColourDialogResult chosen = ColourDialog().Choose(ColourCode::ToColour(label.Colour()), owner);
    if (!chosen.accepted || !chosen.colour.isValid())
        return;
    setting = TextTableColours::Storable(chosen.colour);
    label.ShowColour(setting);
}

} // namespace

frmTableDlg::frmTableDlg(TextControl &control, QWidget *parent) : QDialog(parent), m_control(control)
{
    setObjectName(QStringLiteral("frmTableDlg"));
    setWindowTitle(QStringLiteral("Create a table"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont windowFont(QStringLiteral("Cambria"));
    windowFont.setPointSizeF(10.5);
    setFont(windowFont);

    Settings &settings = App().settings;
    settings.TextTableLeftMargin = 200;
    using TextTableValues::NumberList;
    m_rows = MakeList("cboRows", NumberList(1, 128), QStringLiteral("4"));
    m_columns = MakeList("cboColumns", NumberList(1, 16), QStringLiteral("2"));
    m_cellWidth = MakeList("cboCellWidth", NumberList(600, 3600, 200), QStringLiteral("1800"));
    m_borderWidth =
        MakeList("cboCellBorderWidth", NumberList(1, 128), QString::number(settings.TextTableBorderWidth));
    m_textGap = MakeList("cboCellTextGap", NumberList(1, 160), QString::number(settings.TextTableTextOffset));
    m_leftMargin = new QLineEdit(QStringLiteral("200"), this);
    m_leftMargin->setObjectName(QStringLiteral("TableLeftMarginText"));
    m_leftMargin->setFont(ControlFont());

    m_firstLineDark = new QCheckBox(QStringLiteral("&Display first line in a dark colour"), this);
    m_firstLineDark->setObjectName(QStringLiteral("chkTDB_FirstLineDark"));
    m_firstLineDark->setFont(ControlFont());
    m_firstLineDark->setChecked(settings.TextTableFirstLineDark == 1);
    auto *getBack = MakeButton("cmdGetFirstLineBackColour", QStringLiteral("Get &back colour"));
    auto *getFore = MakeButton("cmdGetFirstLineForeColour", QStringLiteral("Get &fore colour"));
    m_firstLineBack = new TextTableColourLabel(QStringLiteral("lblFirstLineBackColour"), this);
    m_firstLineBack->ShowColour(TextTableColours::FirstLineBack(settings.TextTableFirstLineBackColour));
    m_firstLineFore = new TextTableColourLabel(QStringLiteral("lblFirstLineForeColour"), this);
    m_firstLineFore->ShowColour(TextTableColours::FirstLineText(settings.TextTableFirstLineTextColour));
    m_alternateLines = new QCheckBox(QStringLiteral("&Display alternate lines with different background"), this);
    m_alternateLines->setObjectName(QStringLiteral("chkTDB_AlternateLinesGrey"));
    m_alternateLines->setFont(ControlFont());
    m_alternateLines->setChecked(settings.TextTableAlternateLines == 1);
    auto *getAlternate = MakeButton("cmdGetAlternateLinesColour", QStringLiteral("&Get colour"));
    m_alternateColour = new TextTableColourLabel(QStringLiteral("lblAlternateLinesColour"), this);
    m_alternateColour->ShowColour(TextTableColours::Alternate(settings.TextTableAlternateColour));

    auto *ok = MakeButton("btnOk", QStringLiteral("&Ok"));
    ok->setDefault(true);
    auto *cancel = MakeButton("btnCancel", QStringLiteral("&Cancel"));

    auto *sizes = new QGridLayout;
    sizes->addWidget(MakeLabel("Label1", QStringLiteral("Rows"), this), 0, 0);
    sizes->addWidget(m_rows, 0, 1);
    sizes->addWidget(MakeLabel("Label2", QStringLiteral("Cols"), this), 0, 2);
    sizes->addWidget(m_columns, 0, 3);
    sizes->addWidget(MakeLabel("Label10", QStringLiteral("Column width"), this), 1, 0);
    sizes->addWidget(m_cellWidth, 1, 1);
    sizes->addWidget(MakeLabel("Label11", QStringLiteral("Left margin"), this), 1, 2);
    sizes->addWidget(m_leftMargin, 1, 3);
    sizes->addWidget(MakeLabel("Label4", QStringLiteral("Cell border width"), this), 2, 0);
    sizes->addWidget(m_borderWidth, 2, 1);
    sizes->addWidget(MakeLabel("Label3", QStringLiteral("Cell text offset"), this), 2, 2);
    sizes->addWidget(m_textGap, 2, 3);
    sizes->setColumnStretch(1, 1);
    sizes->setColumnStretch(3, 1);

    auto *colours = new QGridLayout;
    colours->addWidget(m_firstLineDark, 0, 0, 1, 4);
    colours->addWidget(getBack, 1, 0);
    colours->addWidget(m_firstLineBack, 1, 1);
    colours->addWidget(getFore, 1, 2);
    colours->addWidget(m_firstLineFore, 1, 3);
    colours->addWidget(m_alternateLines, 2, 0, 1, 4);
    colours->addWidget(getAlternate, 3, 0);
    colours->addWidget(m_alternateColour, 3, 1);
    colours->setColumnStretch(4, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sizes);
    layout->addSpacing(8);
    layout->addLayout(colours);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The settings follow the boxes as the user changes them; a value no
    // table takes is not stored, and "&Ok" names it.
    connect(m_borderWidth, &QComboBox::currentTextChanged, this, [](const QString &text) {
        const int value = TextTableValues::WholeNumber(text);
        if (TextTableValues::IsBorderWidth(value))
            App().settings.TextTableBorderWidth = value;
    });
    connect(m_textGap, &QComboBox::currentTextChanged, this, [](const QString &text) {
        const int value = TextTableValues::WholeNumber(text);
        if (TextTableValues::IsTextOffset(value))
            App().settings.TextTableTextOffset = qint16(value);
    });
    connect(m_leftMargin, &QLineEdit::textChanged, this, [](const QString &text) {
        const int value = TextTableValues::WholeNumber(text);
        if (TextTableValues::IsLeftMargin(value))
            App().settings.TextTableLeftMargin = qint16(value);
    });
    connect(m_firstLineDark, &QCheckBox::toggled, this,
            [](bool on) { App().settings.TextTableFirstLineDark = on ? 1 : 0; });
    connect(m_alternateLines, &QCheckBox::toggled, this,
            [](bool on) { App().settings.TextTableAlternateLines = on ? 1 : 0; });
    connect(getBack, &QPushButton::clicked, this, &frmTableDlg::ChooseFirstLineBackColour);
    connect(getFore, &QPushButton::clicked, this, &frmTableDlg::ChooseFirstLineForeColour);
    connect(getAlternate, &QPushButton::clicked, this, &frmTableDlg::ChooseAlternateLinesColour);
    connect(ok, &QPushButton::clicked, this, &frmTableDlg::InsertTable);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
    m_rows->setFocus();
}

QComboBox *frmTableDlg::MakeList(const char *name, const QStringList &entries, const QString &start)
{
    auto *list = new TextTableNumberBox(QLatin1String(name), entries, start, this);
    list->setFont(ControlFont());
    return list;
}

QPushButton *frmTableDlg::MakeButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setFont(ControlFont());
    button->setAutoDefault(false);
    return button;
}

void frmTableDlg::InsertTable()
{
    using TextTableValues::WholeNumber;
    NewTextTable table = NewTextTableFromSettings(WholeNumber(m_rows->currentText()),
                                                  WholeNumber(m_columns->currentText()),
                                                  WholeNumber(m_cellWidth->currentText()));
    // The boxes as they stand: a value the settings did not take is named here.
    table.borderWidth = WholeNumber(m_borderWidth->currentText());
    table.textOffset = WholeNumber(m_textGap->currentText());
    table.leftMargin = WholeNumber(m_leftMargin->text());
    if (const std::optional<QString> problem = CheckNewTextTable(table)) {
        ShowMessage(MessageIcon::Warning, *problem);
        return;
    }
    int id = 0;
    {
        WaitPointer wait;
        id = InsertTextTable(m_control, table);
    }
    if (id == 0) {
        ShowMessage(MessageIcon::Warning, TextTableTexts::CaretInsideTable());
        reject();
        return;
    }
    App().jotter.TextTableId = qint16(id);
    accept();
}

void frmTableDlg::ChooseFirstLineBackColour()
{
    ChooseColour(this, *m_firstLineBack, App().settings.TextTableFirstLineBackColour);
}

void frmTableDlg::ChooseFirstLineForeColour()
{
    ChooseColour(this, *m_firstLineFore, App().settings.TextTableFirstLineTextColour);
}

void frmTableDlg::ChooseAlternateLinesColour()
{
    ChooseColour(this, *m_alternateColour, App().settings.TextTableAlternateColour);
}
