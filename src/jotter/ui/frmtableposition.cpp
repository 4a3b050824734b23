#include "frmtableposition.h"

#include "appstate.h"
#include "colourcode.h"
#include "colourdialogs.h"
#include "messenger.h"
#include "textcontrol.h"
#include "texttablecolourlabel.h"
#include "texttablenumberbox.h"
#include "texttableparams.h"
#include "texttables.h"
#include "texttabletexts.h"
#include "texttablevalues.h"
#include "twips.h"
#include "windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmTablePosition::frmTablePosition(TextControl &control, QWidget *parent)
    : QDialog(parent), m_control(control), m_table(App().jotter.TextTableId)
{
    setObjectName(QStringLiteral("frmTablePosition"));
    setWindowTitle(QStringLiteral("Alter table parameters"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    using TextTableValues::NumberList;
    m_cellWidth = MakeList("cboCellWidth", NumberList(600, 3600, 200));
    m_leftMargin = new QLineEdit(this);
    m_leftMargin->setObjectName(QStringLiteral("TableLeftMarginText"));
    m_textGap = MakeList("cboCellTextGap", NumberList(1, 160));
    m_borderWidth = MakeList("cboCellBorderWidth", NumberList(1, 128));
    m_borderWidth->setEditText(QString::number(App().settings.TextTableBorderWidth));

    m_alterMargin = MakeCheck("Option2", QStringLiteral("Alter left margin"));
    m_alterOffset = MakeCheck("Option3", QStringLiteral("Alter cell text offset"));
    m_alterBorder = MakeCheck("Option4", QStringLiteral("Alter cell border width"));
    m_thisColumnWidth = MakeCheck("Option5", QStringLiteral("Alter only this column width"));
    m_allWidths = MakeCheck("Option1", QStringLiteral("Alter all column widths"));
    m_alterColour = MakeCheck("chkAlterColour", QStringLiteral("Alter background colour"));
    m_entireRow = MakeCheck("chkForEntireRow", QStringLiteral("Alter for entire row"));
    m_entireColumn = MakeCheck("chkForEntireCol", QStringLiteral("Alter for entire column"));

    m_currentColumn = MakeLabel("lblCurrentColumn", QString());
    m_allColumns = MakeLabel("lblAllColumns", QString());
    m_allColumns->setWordWrap(true);
    m_allColumns->setMinimumWidth(300);
    m_backgroundColour = new TextTableColourLabel(QStringLiteral("lblBackgroundColour"), this);
    m_getColour = MakeButton("cmdBackgroundColour", QStringLiteral("&Get colour"));
    m_ok = MakeButton("btnOk", QStringLiteral("&Ok"));
    auto *cancel = MakeButton("btnCancel", QStringLiteral("&Cancel"));
    m_centre = MakeButton("cmdCentre", QStringLiteral("C&entre table"));
    m_deleteRows = MakeButton("cmdTableDelLines", QStringLiteral("&Delete empty rows"));

    auto *values = new QGridLayout;
    values->addWidget(MakeLabel("Label10", QStringLiteral("Column width")), 0, 0);
    values->addWidget(m_cellWidth, 0, 1);
    values->addWidget(MakeLabel("Label11", QStringLiteral("Left margin")), 1, 0);
    values->addWidget(m_leftMargin, 1, 1);
    values->addWidget(m_alterMargin, 1, 2);
    values->addWidget(MakeLabel("Label1", QStringLiteral("Cell text offset")), 2, 0);
    values->addWidget(m_textGap, 2, 1);
    values->addWidget(m_alterOffset, 2, 2);
    values->addWidget(MakeLabel("Label4", QStringLiteral("Border width")), 3, 0);
    values->addWidget(m_borderWidth, 3, 1);
    values->addWidget(m_alterBorder, 3, 2);
    values->setColumnStretch(3, 1);

    auto *hint = new QVBoxLayout;
    hint->setSpacing(0);
    hint->addWidget(MakeLabel("Label2", QStringLiteral("To increase the vertical offset in a table, set the space")));
    hint->addWidget(MakeLabel("Label3", QStringLiteral("before and after paragraphs via Ctrl-4 (Format paragraph)")));

    auto *widths = new QGridLayout;
    widths->addWidget(MakeLabel("Label6", QStringLiteral("Current column of table")), 0, 0);
    widths->addWidget(m_currentColumn, 0, 1);
    widths->addWidget(m_thisColumnWidth, 0, 2);
    widths->addWidget(MakeLabel("Label5", QStringLiteral("Widths of all columns in current table")), 1, 0, 1, 2);
    widths->addWidget(m_allWidths, 1, 2);
    widths->addWidget(m_allColumns, 2, 0, 1, 3);

    auto *colour = new QHBoxLayout;
    colour->addWidget(m_alterColour);
    colour->addWidget(m_entireRow);
    colour->addWidget(m_entireColumn);
    colour->addStretch(1);
    colour->addWidget(m_getColour);
    colour->addWidget(m_backgroundColour);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteRows);
    buttons->addWidget(m_centre);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addLayout(hint);
    layout->addSpacing(6);
    layout->addLayout(widths);
    layout->addSpacing(6);
    layout->addLayout(colour);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_thisColumnWidth, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_allWidths->setChecked(false);
    });
    connect(m_allWidths, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_thisColumnWidth->setChecked(false);
    });
    connect(m_entireRow, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_alterColour->setChecked(true);
    });
    connect(m_entireColumn, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_alterColour->setChecked(true);
    });
    connect(m_getColour, &QPushButton::clicked, this, &frmTablePosition::ChooseBackgroundColour);
    connect(m_ok, &QPushButton::clicked, this, &frmTablePosition::ApplyParams);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_centre, &QPushButton::clicked, this, &frmTablePosition::CentreTable);
    connect(m_deleteRows, &QPushButton::clicked, this, &frmTablePosition::DeleteRows);

    if (m_table != 0) {
        const TextTableParams params = ReadTextTableParams(m_control, m_table);
        const int row = m_control.TableRowAtInputPos();
        const int column = m_control.TableColAtInputPos();
        m_backgroundColour->ShowColour(
            m_control.TableCellAttribute(m_table, row, column, TextTables::Background));
        m_currentColumn->setText(QString::number(column));
        m_allColumns->setText(params.columnWidths);
        m_cellWidth->setEditText(QString::number(params.columnWidth));
        m_leftMargin->setText(QString::number(params.leftMargin));
        m_textGap->setEditText(QString::number(params.textOffset));
        m_borderWidth->setEditText(QString::number(params.borderWidth));
        m_deleteRows->setEnabled(false);
        m_ok->setDefault(true);
    } else {
        // Several cells are selected: all that is left is deleting their rows.
        m_getColour->setEnabled(false);
        m_centre->setEnabled(false);
        m_ok->setEnabled(false);
        m_deleteRows->setDefault(true);
        setTabOrder(m_deleteRows, m_cellWidth);
        m_deleteRows->setFocus();
    }

    adjustSize();
    Place();
}

QComboBox *frmTablePosition::MakeList(const char *name, const QStringList &entries)
{
    return new TextTableNumberBox(QLatin1String(name), entries, QString(), this);
}

QCheckBox *frmTablePosition::MakeCheck(const char *name, const QString &caption)
{
    auto *check = new QCheckBox(caption, this);
    check->setObjectName(QLatin1String(name));
    return check;
}

QPushButton *frmTablePosition::MakeButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLabel *frmTablePosition::MakeLabel(const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(QLatin1String(name));
    return label;
}

void frmTablePosition::Place()
{
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const auto &stored = App().settings.TableParamsDialogPos;
    if (stored[0] <= 0) {
        move(available.center() - rect().center());
        return;
    }
    QList<QRect> screens;
    for (QScreen *each : QGuiApplication::screens())
        screens.append(each->availableGeometry());
    const QRect wanted(Twips::ToPixels(stored[0]), Twips::ToPixels(stored[1]), width(), height());
    move(FitIntoScreens(wanted, screens).topLeft());
}

void frmTablePosition::done(int result)
{
    auto &stored = App().settings.TableParamsDialogPos;
    const QPoint topLeft = frameGeometry().topLeft();
    stored[0] = qint32(Twips::FromPixels(topLeft.x()));
    stored[1] = qint32(Twips::FromPixels(topLeft.y()));
    QDialog::done(result);
}

void frmTablePosition::ApplyParams()
{
    using TextTableValues::WholeNumber;
    TextTableChanges changes;
    changes.allWidths = m_allWidths->isChecked();
    changes.thisColumnWidth = m_thisColumnWidth->isChecked();
    changes.leftMargin = m_alterMargin->isChecked();
    changes.textOffset = m_alterOffset->isChecked();
    changes.borderWidth = m_alterBorder->isChecked();
    changes.backColour = m_alterColour->isChecked();
    changes.entireRow = m_entireRow->isChecked();
    changes.entireColumn = m_entireColumn->isChecked();
    changes.width = WholeNumber(m_cellWidth->currentText());
    changes.margin = WholeNumber(m_leftMargin->text());
    changes.offset = WholeNumber(m_textGap->currentText());
    changes.border = WholeNumber(m_borderWidth->currentText());
    changes.colour = m_backgroundColour->Colour();
    changes.caretRow = m_control.TableRowAtInputPos();
    changes.caretColumn = m_control.TableColAtInputPos();
    if (const std::optional<QString> problem = CheckTableChanges(changes)) {
        ShowMessage(MessageIcon::Warning, *problem);
        return;
    }
    ApplyTableParams(m_control, m_table, changes);
    accept();
}

void frmTablePosition::CentreTable()
{
    CentreTextTable(m_control, m_table);
    accept();
}

void frmTablePosition::DeleteRows()
{
    if (ShowMessage(MessageIcon::Warning, TextTableTexts::DeleteRowsQuestion(), QString(),
                    MessageButton::Yes | MessageButton::No, MessageButton::No) != MessageButton::Yes)
        return;
    m_control.TableDeleteLines();
    accept();
}

void frmTablePosition::ChooseBackgroundColour()
{
    const ColourDialogResult chosen =
        ColourDialog().Choose(ColourCode::ToColour(m_backgroundColour->Colour()), this);
    if (chosen.accepted && chosen.colour.isValid())
        m_backgroundColour->ShowColour(ColourCode::Of(chosen.colour));
}
