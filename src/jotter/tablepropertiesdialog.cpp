/*
 * Shows the measures of the table cell at the caret and writes back only those the user changed.
 * The constructor finds the cell, builds the controls, fills them and records what they then show;
 * Changes compares against that record. On OK, accept calls Apply, which has TableEdits::Plan work
 * out the writes for the chosen scope and sends them to the control between BeginEdit and EndEdit.
 * The colour button and the "No colour" box share m_colour, and ShowColour brings the button in
 * line with both.
 */
#include "tablepropertiesdialog.h"

#include "colourcode.h"
#include "textcontrol.h"
#include "texttables.h"
#include "twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The widest cell a table file can say: 22 inches.
constexpr double WidestCellCentimetres = 31680.0 / Twips::PerCentimetre;
constexpr double WidestOffsetCentimetres = 10.0;
// Larger borders are clamped by the box, and the clamped figure then serves as the opening value.
constexpr int WidestBorderTwips = 300;

int TwipsOf(double centimetres) { return int(std::lround(centimetres * Twips::PerCentimetre)); }

double CentimetresOf(int twips) { return double(twips) / Twips::PerCentimetre; }


QDoubleSpinBox *CentimetreBox(QWidget *parent, const QString &name, double lowest, double highest)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // The ends of the range are rounded to two decimals as well: 31680 twips are about 55.873 cm,
    // so the width box stops at 55.87.
    box->setDecimals(2);
    box->setRange(lowest, highest);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral(" cm"));
    return box;
}

} // namespace

TablePropertiesDialog::TablePropertiesDialog(TextControl &control, QWidget *parent)
    : QDialog(parent), m_control(control)
{
    setObjectName(QStringLiteral("TablePropertiesDialog"));
    setWindowTitle(QStringLiteral("Table properties"));
    // Row and column count from 1, so 0 stands for no cell when the caret is in no table.
    m_table = control.TableAtInputPos();
    m_row = m_table ? control.TableRowAtInputPos() : 0;
    m_column = m_table ? control.TableColAtInputPos() : 0;

    m_width = CentimetreBox(this, QStringLiteral("WidthBox"), 0.1, WidestCellCentimetres);
    m_offset = CentimetreBox(this, QStringLiteral("OffsetBox"), 0.0, WidestOffsetCentimetres);
    m_border = new QSpinBox(this);
    m_border->setObjectName(QStringLiteral("BorderBox"));
    m_border->setRange(0, WidestBorderTwips);
    m_colourButton = new QPushButton(this);
    m_colourButton->setObjectName(QStringLiteral("ColourButton"));
    m_noColour = new QCheckBox(QStringLiteral("No colour"), this);
    m_noColour->setObjectName(QStringLiteral("NoColourBox"));
    connect(m_colourButton, &QPushButton::clicked, this, &TablePropertiesDialog::ChooseColour);
    // Connected before the values are set, so ticking the box further down already runs
    // ShowColour; the button exists and m_colour is set by then.
    connect(m_noColour, &QCheckBox::toggled, this, &TablePropertiesDialog::ShowColour);

    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colourButton);
    colourRow->addWidget(m_noColour);
    colourRow->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Cell width"), m_width);
    form->addRow(QStringLiteral("Text offset"), m_offset);
    form->addRow(QStringLiteral("Border width (twips)"), m_border);
    form->addRow(QStringLiteral("Background colour"), colourRow);

    auto *scopeFrame = new QGroupBox(QStringLiteral("Apply to"), this);
    auto *scopeGrid = new QGridLayout(scopeFrame);
    m_scopes = new QButtonGroup(this);
    const struct
    {
        TableEdits::Scope scope;
        const char *name;
        QString caption;
    } scopes[] = {
        {TableEdits::Scope::Cell, "ScopeCell", QStringLiteral("This cell")},
        {TableEdits::Scope::Row, "ScopeRow", QStringLiteral("This row")},
        {TableEdits::Scope::Column, "ScopeColumn", QStringLiteral("This column")},
        {TableEdits::Scope::Table, "ScopeTable", QStringLiteral("Whole table")},
    };
    int place = 0;
    for (const auto &scope : scopes) {
        auto *option = new QRadioButton(scope.caption, scopeFrame);
        option->setObjectName(QLatin1String(scope.name));
        // The scope's number serves as the button's id, which lets Scope() cast the checked id
        // straight back.
        m_scopes->addButton(option, int(scope.scope));
        // Fills a grid of two columns: place 2, the third option, lands in row 1, column 0.
        scopeGrid->addWidget(option, place / 2, place % 2);
        ++place;
    }
    // One option must be checked from the start, because checkedId() gives -1 when none is, and
    // that is no scope.
    SetScope(TableEdits::Scope::Cell);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &TablePropertiesDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &TablePropertiesDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(scopeFrame);
    layout->addWidget(m_buttons);

    if (m_table) {
        m_width->setValue(CentimetresOf(control.TableCellAttribute(m_table, m_row, m_column, TextTables::Width)));
        m_offset->setValue(
            CentimetresOf(control.TableCellAttribute(m_table, m_row, m_column, TextTables::LeftOffset)));
        m_border->setValue(control.TableCellAttribute(m_table, m_row, m_column, TextTables::BorderWidth));
        // The editor answers a cell without a background with the page's colour; the table says "none".
        const QTextTable *table = TextTables::TableById(*control.document(), m_table);
        m_background = table ? TextTables::CellAttribute(*table, m_row, m_column, TextTables::Background)
                                   .value_or(-1)
                             : -1;
    } else {
        // Without a table the boxes keep their initial values, which are recorded below like any
        // others. The colour button is not disabled here because ShowColour does it.
        m_width->setEnabled(false);
        m_offset->setEnabled(false);
        m_border->setEnabled(false);
        m_noColour->setEnabled(false);
        scopeFrame->setEnabled(false);
        m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    }
    // Without a background, the control's colour is only a starting point for the swatch and the
    // picker; m_background stays -1, so "No colour" still counts as unchanged.
    m_colour = m_background >= 0 ? ColourCode::ToColour(m_background) : control.BackColor();
    if (!m_colour.isValid())
        m_colour = Qt::white;
    m_noColour->setChecked(m_background < 0);
    // What counts as changed is measured against what the controls show, not
    // against values they round or clamp.
    m_widthTwips = TwipsOf(m_width->value());
    m_offsetTwips = TwipsOf(m_offset->value());
    m_borderTwips = m_border->value();
    // Needed even after setChecked above: toggled is not emitted when the box was already
    // unchecked, as it is for a cell with a background.
    ShowColour();
}

bool TablePropertiesDialog::Run(TextControl &control)
{
    if (control.TableAtInputPos() == 0)
        return false;
    // The dialog lives on the stack and exec() blocks until it closes. The result is true after
    // Cancel too, as it only says that the dialog was shown.
    TablePropertiesDialog dialog(control, &control);
    dialog.exec();
    return true;
}

void TablePropertiesDialog::SetColour(const QColor &colour)
{
    // A cancelled colour picker returns an invalid colour, which must leave both the colour and
    // the "No colour" box as they were.
    if (!colour.isValid())
        return;
    m_colour = colour;
    m_noColour->setChecked(false);
    // Unticking the box redraws the swatch only if it was ticked; this call covers a change from
    // one colour to another.
    ShowColour();
}

TableEdits::Scope TablePropertiesDialog::Scope() const
{
    return TableEdits::Scope(m_scopes->checkedId());
}

void TablePropertiesDialog::SetScope(TableEdits::Scope scope)
{
    if (QAbstractButton *option = m_scopes->button(int(scope)))
        option->setChecked(true);
}

TableEdits::Changes TablePropertiesDialog::Changes() const
{
    // Both sides are compared in twips after the box's rounding. At 567 twips a centimetre, a
    // width of 1000 twips shows as 1.76 cm and is recorded as 998, so an untouched box gives 998
    // again and the cell keeps its 1000.
    TableEdits::Changes changes;
    if (TwipsOf(m_width->value()) != m_widthTwips)
        changes.width = TwipsOf(m_width->value());
    if (TwipsOf(m_offset->value()) != m_offsetTwips)
        changes.offset = TwipsOf(m_offset->value());
    if (m_border->value() != m_borderTwips)
        changes.border = m_border->value();
    // While "No colour" is ticked m_colour is ignored but kept, so unticking the box brings the
    // same colour back.
    const int background = m_noColour->isChecked() ? -1 : ColourCode::Of(m_colour);
    if (background != m_background)
        changes.background = background;
    return changes;
}

void TablePropertiesDialog::Apply()
{
    if (!m_table)
        return;
    const TableEdits::Changes changes = Changes();
    const int table = m_table;
    // The whole plan is made before the first write, so the callback reads the old widths and
    // positions that Plan reckons with.
    const QList<TableEdits::Write> writes = TableEdits::Plan(
        changes, Scope(), m_control.TableRows(table), m_control.TableColumns(table), m_row, m_column,
        [this, table](int row, int column, int attribute) {
            return m_control.TableCellAttribute(table, row, column, attribute);
        });
    // With nothing to write, no edit is opened on the control.
    if (writes.isEmpty())
        return;
    // The writes belong between these two calls, so a way out of the loop added later must still
    // reach EndEdit.
    m_control.BeginEdit();
    for (const TableEdits::Write &write : writes)
        m_control.SetTableCellAttribute(table, write.cell.row, write.cell.column, write.attribute, write.value);
    m_control.EndEdit();
}

void TablePropertiesDialog::accept()
{
    // Applies before the base class closes the dialog, so the table is already changed when exec()
    // returns in Run.
    Apply();
    QDialog::accept();
}

void TablePropertiesDialog::ChooseColour()
{
    // Starts from the present colour and blocks until the picker closes.
    const QColor chosen = QColorDialog::getColor(m_colour, this, QStringLiteral("Background colour"));
    SetColour(chosen);
}

void TablePropertiesDialog::ShowColour()
{
    const bool none = m_noColour->isChecked();
    // The table test matters when the caret is in none: "No colour" may be unticked there, and the
    // button must still stay disabled.
    m_colourButton->setEnabled(!none && m_table != 0);
    QPixmap swatch(28, 14);
    // With no colour the swatch takes the button's own shade and so blends into it.
    swatch.fill(none ? palette().color(QPalette::Button) : m_colour);
    m_colourButton->setIcon(QIcon(swatch));
    m_colourButton->setIconSize(swatch.size());
    m_colourButton->setToolTip(none ? QString() : m_colour.name());
}
