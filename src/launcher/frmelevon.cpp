/*
 * Builds the launcher window and turns a button click into a program start. The constructor
 * derives the version label and the elevation choice from the given system once, then creates the
 * controls, fills in the label and places the window. From then on a click runs LaunchProgram,
 * which resolves the program's path through m_resolver and passes it to ExecuteProcess together
 * with m_shell.
 */
#include "frmelevon.h"

#include "elevonicons.h"
#include "shellexecutor.h"
#include "suiteprograms.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kShowNormal = 1;
} // namespace

// CustomizeWindowHint switches off the default title bar hints, so the window gets just the ones
// listed here and no maximize button.
frmElevon::frmElevon(const SystemVersion &system, PathResolver resolver, ShellExecutor &shell,
                     QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_version(DetectWindowsVersion(system)), m_useElevation(ElevationWanted(system)),
      m_resolver(std::move(resolver)), m_shell(shell)
{
    setObjectName(QStringLiteral("frmElevon"));
    setWindowTitle(QStringLiteral("Elevon"));
    setWindowIcon(ElevonIcons::WindowIcon());
    // This has to come first: it creates m_lblOS, which is written to next, and CentreOnScreen
    // measures the finished controls.
    BuildControls();
    m_lblOS->setText(m_version.WindowsVersionLabel);
    CentreOnScreen();
}

void frmElevon::BuildControls()
{
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    const QList<SuiteProgram> programs = SuitePrograms();
    for (int i = 0; i < programs.size(); ++i) {
        auto *button = new QPushButton(ElevonIcons::ProgramIcon(i), programs.at(i).caption, this);
        button->setObjectName(programs.at(i).objectName);
        button->setIconSize(QSize(32, 32));
        button->setMinimumSize(170, 44);
        button->setAutoDefault(false);
        button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 10px;"));
        // The lambda captures i by value, so each button keeps its own row number. The same number
        // selects icon and caption, which ties all three to one table row.
        connect(button, &QPushButton::clicked, this, [this, i] { LaunchProgram(i); });
        buttons->addWidget(button);
        m_programButtons.append(button);
    }

    auto *lblWhichOS = new QLabel(QStringLiteral("Which OS"), this);
    lblWhichOS->setObjectName(QStringLiteral("lblWhichOS"));
    QFont bold = lblWhichOS->font();
    bold.setBold(true);
    lblWhichOS->setFont(bold);

    m_lblOS = new QLabel(this);
    m_lblOS->setObjectName(QStringLiteral("lblOS"));
    m_lblOS->setFrameShape(QFrame::Panel);
    m_lblOS->setFrameShadow(QFrame::Sunken);
    m_lblOS->setWordWrap(true);
    m_lblOS->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblOS->setMargin(4);
    // With a fixed width and word wrap, a long system name grows downward and does not widen the
    // window.
    m_lblOS->setFixedWidth(170);
    m_lblOS->setMinimumHeight(48);
    m_lblOS->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    m_cmdExit->setMinimumHeight(44);
    m_cmdExit->setAutoDefault(false);
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);

    auto *side = new QVBoxLayout;
    side->addWidget(lblWhichOS);
    side->addWidget(m_lblOS);
    side->addStretch(1);
    side->addWidget(m_cmdExit);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setHorizontalSpacing(16);
    layout->addLayout(buttons, 0, 0);
    layout->addLayout(side, 0, 1);
    // The window has one size: the size its controls need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmElevon::CentreOnScreen()
{
    // Before the first show the window has not taken its laid-out size, so it is fitted to its
    // controls before the centre is worked out.
    adjustSize();
    const QScreen *where = screen();
    if (where == nullptr)
        return;
    // With an available area of 1920 x 1040 at 0,0 and a window of 400 x 300, the top left corner
    // lands at 760,370.
    QRect frame = rect();
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
}

void frmElevon::LaunchProgram(int index)
{
    const QList<SuiteProgram> programs = SuitePrograms();
    if (index < 0 || index >= programs.size())
        return;
    // The path is resolved anew on each click, so a program that has moved while the launcher is
    // open can still be found.
    const QString path = m_resolver.ResolveProgramPath(programs.at(index).targetPath);
    // A start that fails, or an elevation the user declines, goes by without a word.
    ExecuteProcess(m_shell, path, static_cast<quintptr>(winId()), kShowNormal, QString(),
                   m_useElevation);
}
