/*
 * Builds the calculator window and ties its buttons to the engine. A table gives each key its
 * caption, object name and grid place; a click sends the caption through Press to the engine, and
 * the outcome that comes back fills the readout and, if it holds a warning, a message box. The
 * arithmetic state lives in the engine alone. BufferResult works from the readout text and then
 * closes the dialog.
 */
#include "frmcalculator.h"

#include "messenger.h"
#include "twips.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Calculator");

/** One key of the pad: its caption, its control name and its place in the grid. */
struct PadKey
{
    // Also the key text sent to the engine, so it must be one that CalculatorEngine::Press knows;
    // otherwise a click leaves the display as it was.
    const char *caption;
    const char *name;
    int row;
    int column;
};

// The digits in the usual pad order, the operators in a column beside them,
// the clearing keys and percent at the right.
constexpr PadKey kPad[] = {
    {"7", "Number7", 0, 0},      {"8", "Number8", 0, 1},   {"9", "Number9", 0, 2},
    {"/", "Operator0", 0, 3},    {"C", "Cancel", 0, 4},    {"4", "Number4", 1, 0},
    {"5", "Number5", 1, 1},      {"6", "Number6", 1, 2},   {"x", "Operator2", 1, 3},
    {"CE", "CancelEntry", 1, 4}, {"1", "Number1", 2, 0},   {"2", "Number2", 2, 1},
    {"3", "Number3", 2, 2},      {"-", "Operator3", 2, 3}, {"%", "Percent", 2, 4},
    {"0", "Number0", 3, 0},      {".", "Decimal", 3, 1},   {"=", "Operator4", 3, 2},
    {"+", "Operator1", 3, 3},
};

} // namespace

frmCalculator::frmCalculator(QWidget *owner, const QLocale &locale)
    : QDialog(owner), m_engine(locale)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Pocket Calculator"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    m_readout = new QLabel(m_engine.Display(), this);
    m_readout->setObjectName(QStringLiteral("Readout"));
    m_readout->setTextFormat(Qt::PlainText);
    m_readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_readout->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_readout->setFont(QFont(QStringLiteral("Segoe UI"), 12));
    m_readout->setAutoFillBackground(true);
    QPalette inputColours = m_readout->palette();
    // The label paints with the Window and WindowText roles, so the colours of an input field are
    // copied into them.
    inputColours.setColor(QPalette::Window, inputColours.color(QPalette::Base));
    inputColours.setColor(QPalette::WindowText, inputColours.color(QPalette::Text));
    m_readout->setPalette(inputColours);
    m_readout->setContentsMargins(4, 2, 4, 2);
    // Comes after the font, frame and margins, since the size hint depends on them.
    m_readout->setMinimumHeight(m_readout->sizeHint().height());
    // A long number is cut at the left rather than widening the window.
    m_readout->setMinimumWidth(1);

    QFont keyFont(QStringLiteral("System"), 10, QFont::Bold);
    const int keySide = Twips::ToPixels(480);
    auto *pad = new QGridLayout;
    // Keys well apart, and a window wide enough for its whole caption.
    pad->setHorizontalSpacing(Twips::ToPixels(210));
    pad->setVerticalSpacing(Twips::ToPixels(120));
    for (const PadKey &key : kPad) {
        const QString caption = QLatin1String(key.caption);
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(key.name));
        button->setFont(keyFont);
        button->setFixedSize(keySide, keySide);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // click one of them.
        button->setAutoDefault(false);
        // The caption is captured by value, because the loop's variables are gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this, [this, caption] { Press(caption); });
        pad->addWidget(button, key.row, key.column);
    }

    auto *copy = new QPushButton(QStringLiteral("&Buffer result"), this);
    copy->setObjectName(QStringLiteral("cmdCopy"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &frmCalculator::BufferResult);
    auto *leave = new QPushButton(QStringLiteral("E&xit"), this);
    leave->setObjectName(QStringLiteral("cmdLeave"));
    leave->setAutoDefault(false);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);

    auto *commands = new QHBoxLayout;
    commands->addWidget(copy);
    commands->addWidget(leave);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_readout);
    layout->addLayout(pad);
    layout->addLayout(commands);
    // A fixed border: as large as the pad needs.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmCalculator::Press(const QString &key)
{
    const CalculatorOutcome outcome = m_engine.Press(key);
    // Set before the warning, so the readout already shows the kept result when the message
    // appears.
    m_readout->setText(outcome.display);
    if (!outcome.warning.isEmpty())
        ShowMessage(MessageIcon::Warning, outcome.warning, kTitle);
    // Clear also brings a window that was moved back to the middle of the screen.
    if (key == QLatin1String("C"))
        CentreOnScreen();
}

void frmCalculator::BufferResult()
{
    // Takes the text as displayed, not the engine's full value: after 1 / 3 = the clipboard gets
    // .33.
    const QString text = m_readout->text();
    if (!text.isEmpty()) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(text);
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("You can retrieve this record by pressing Ctrl-V or using the "
                                   "\"Paste\" option."));
    }
    // Reached with an empty readout too; the dialog then closes and the clipboard keeps its
    // content.
    accept();
}

void frmCalculator::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CentreOnScreen();
}

// Centres the whole frame, title bar included, within the available area of the owner's screen, or
// of the dialog's own screen when it has no owner. Both frameGeometry and move count the frame, so
// the two corners match.
void frmCalculator::CentreOnScreen()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
