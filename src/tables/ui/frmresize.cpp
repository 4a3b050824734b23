/*
 * Shows a table's row height and column width as two frames of options and writes the chosen
 * levels back on "&Ok". MakeLevelFrame gives every option its level as the button id, so the
 * group's checked id is the level itself and needs no translation. The table is borrowed and must
 * still exist when Store runs; until then it is only read.
 */
#include "frmresize.h"

#include "tableslot.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

/** A frame of six options, one a level; the option of @p level is chosen. */
QGroupBox *MakeLevelFrame(QWidget *parent, const QString &caption, const QStringList &options, int firstNumber,
                          int level, QButtonGroup *group)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *layout = new QVBoxLayout(frame);
    for (int i = 0; i < options.size(); ++i) {
        auto *option = new QRadioButton(options.at(i), frame);
        // The running number serves only the object name, the id being the level. With firstNumber
        // 7, the third option is named "Option9" and has id 2.
        option->setObjectName(QStringLiteral("Option%1").arg(firstNumber + i));
        group->addButton(option, i);
        layout->addWidget(option);
    }
    // The group returns null for an id it does not hold, so -1 or a level such as 9 leaves the
    // frame without a choice.
    if (QAbstractButton *chosen = group->button(level))
        chosen->setChecked(true);
    return frame;
}

} // namespace

frmResize::frmResize(TableSlot *table, QWidget *parent) : QDialog(parent), m_table(table)
{
    setObjectName(QStringLiteral("frmResize"));
    setWindowTitle(QStringLiteral("Resize cells"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // One group a frame, so that each has its own checked id. They must exist before
    // MakeLevelFrame adds options to them.
    m_heights = new QButtonGroup(this);
    m_widths = new QButtonGroup(this);
    // "Small " keeps its trailing space: the two frames were never written alike.
    QGroupBox *heights = MakeLevelFrame(this, QStringLiteral("Row height"),
                                        {QStringLiteral("Small "), QStringLiteral("Standard"),
                                         QStringLiteral("Medium"), QStringLiteral("Large"),
                                         QStringLiteral("Very Large"), QStringLiteral("Extra Large")},
                                        1, table ? table->TableCellHeight : -1, m_heights);
    heights->setObjectName(QStringLiteral("Frame1"));
    QGroupBox *widths = MakeLevelFrame(this, QStringLiteral("Column width"),
                                       {QStringLiteral("Small"), QStringLiteral("Standard"),
                                        QStringLiteral("Medium"), QStringLiteral("Large"),
                                        QStringLiteral("Very large"), QStringLiteral("Extra large")},
                                       7, table ? table->TableCellWidth : -1, m_widths);
    widths->setObjectName(QStringLiteral("Frame2"));

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmResize::Store);

    auto *frames = new QHBoxLayout;
    frames->addWidget(heights);
    frames->addWidget(widths);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    // Fixed only after all layouts are filled, since the size hint depends on their contents.
    setFixedSize(sizeHint());
}

// checkedId() gives -1 when no option is chosen, which Store relies on.
int frmResize::ChosenHeight() const { return m_heights->checkedId(); }

int frmResize::ChosenWidth() const { return m_widths->checkedId(); }

void frmResize::Store()
{
    // A frame with no option chosen (a level no option stands for) keeps its level.
    if (m_table) {
        // Level 0 is a real choice, hence the test for 0 or more. The two levels are judged
        // separately: a table opened with height 9 and width 2, where only width 3 is chosen, ends
        // with height 9 and width 3.
        if (ChosenHeight() >= 0)
            m_table->TableCellHeight = ChosenHeight();
        if (ChosenWidth() >= 0)
            m_table->TableCellWidth = ChosenWidth();
    }
    accept();
}
