#include "textbuttonbar.h"

#include "textcontrol.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFontComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTextCharFormat>

namespace {

// The sizes a typed size may take, in points.
constexpr double SmallestSize = 1.0;
constexpr double LargestSize = 1638.0;

/**
 * An alignment picture drawn here rather than shipped: five lines of text
 * set as @p alignment sets them.
 */
QIcon AlignmentIcon(Qt::Alignment alignment, const QColor &colour)
{
    constexpr int Size = 16;
    static constexpr int Lengths[] = {14, 9, 14, 11, 14};
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(colour, 1));
    for (int i = 0; i < 5; ++i) {
        const int y = 2 + 3 * i;
        int length = Lengths[i];
        if (alignment == Qt::AlignJustify)
            length = i == 4 ? 8 : 14;
        int left = 1;
        if (alignment == Qt::AlignRight)
            left = Size - 1 - length;
        else if (alignment == Qt::AlignHCenter)
            left = (Size - length) / 2;
        painter.drawLine(left, y, left + length - 1, y);
    }
    return QIcon(picture);
}

/**
 * Shows @p text in the editable @p choice: its entry when it has one, else
 * no entry and the text alone (a font this system lacks, a size not listed).
 * A choice whose line differs from its entry takes the line as chosen when
 * it loses the focus, so the two always go together here.
 */
void ShowInChoice(QComboBox *choice, const QString &text)
{
    const QSignalBlocker blocker(choice);
    const int index = choice->findText(text);
    choice->setCurrentIndex(index);
    if (index < 0)
        choice->setEditText(text);
    choice->lineEdit()->setModified(false);
}

/** A size as the size choice shows it: whole points without decimals. */
QString SizeText(double points)
{
    return points > 0 ? QLocale().toString(points, 'g', 4) : QString();
}

} // namespace

TextButtonBar::TextButtonBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("TextButtonBar"));
    setFloatable(false);

    m_font = new QFontComboBox(this);
    m_font->setObjectName(QStringLiteral("FontBox"));
    m_font->setToolTip(QStringLiteral("Font"));
    m_font->setInsertPolicy(QComboBox::NoInsert);
    m_font->setMaximumWidth(200);
    addWidget(m_font);
    ConnectChoice(m_font, &TextButtonBar::ApplyFont);

    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("SizeBox"));
    m_size->setToolTip(QStringLiteral("Font size"));
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    for (int size : Sizes())
        m_size->addItem(QString::number(size));
    auto *validator = new QDoubleValidator(SmallestSize, LargestSize, 1, m_size);
    validator->setNotation(QDoubleValidator::StandardNotation);
    m_size->setValidator(validator);
    m_size->setMinimumContentsLength(4);
    addWidget(m_size);
    ConnectChoice(m_size, &TextButtonBar::ApplySize);

    addSeparator();
    QFont bold = font();
    bold.setBold(true);
    m_bold = AddToggle(QStringLiteral("B"), QStringLiteral("Bold"), bold);
    connect(m_bold, &QAction::triggered, this, [this](bool on) {
        if (m_control)
            m_control->setFontWeight(on ? QFont::Bold : QFont::Normal);
        BackToEditor();
    });
    QFont italic = font();
    italic.setItalic(true);
    m_italic = AddToggle(QStringLiteral("I"), QStringLiteral("Italic"), italic);
    connect(m_italic, &QAction::triggered, this, [this](bool on) {
        if (m_control)
            m_control->setFontItalic(on);
        BackToEditor();
    });
    QFont underline = font();
    underline.setUnderline(true);
    m_underline = AddToggle(QStringLiteral("U"), QStringLiteral("Underline"), underline);
    connect(m_underline, &QAction::triggered, this, [this](bool on) {
        if (m_control)
            m_control->setFontUnderline(on);
        BackToEditor();
    });

    addSeparator();
    m_alignments = new QActionGroup(this);
    m_alignments->setExclusive(true);
    m_left = AddAlignment(Qt::AlignLeft, QStringLiteral("Align left"));
    m_centre = AddAlignment(Qt::AlignHCenter, QStringLiteral("Centre"));
    m_right = AddAlignment(Qt::AlignRight, QStringLiteral("Align right"));
    m_justify = AddAlignment(Qt::AlignJustify, QStringLiteral("Justify"));
    m_left->setChecked(true);
    connect(m_alignments, &QActionGroup::triggered, this, &TextButtonBar::ApplyAlignment);

    setEnabled(false);
}

TextButtonBar::~TextButtonBar() { Link(nullptr); }

QList<int> TextButtonBar::Sizes() { return {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}; }

QAction *TextButtonBar::AddToggle(const QString &text, const QString &tip, const QFont &font)
{
    QAction *action = addAction(text);
    action->setToolTip(tip);
    action->setFont(font);
    action->setCheckable(true);
    return action;
}

QAction *TextButtonBar::AddAlignment(Qt::Alignment alignment, const QString &tip)
{
    QAction *action = addAction(AlignmentIcon(alignment, palette().color(QPalette::ButtonText)), tip);
    action->setToolTip(tip);
    action->setCheckable(true);
    action->setData(int(alignment));
    m_alignments->addAction(action);
    return action;
}

void TextButtonBar::ConnectChoice(QComboBox *choice, void (TextButtonBar::*apply)())
{
    connect(choice, &QComboBox::activated, this, apply);
    connect(choice->lineEdit(), &QLineEdit::returnPressed, this, [this, choice, apply] {
        // A Return the line passes on comes back to it through the choice:
        // only a text typed since the last one shown counts.
        if (choice->lineEdit()->isModified())
            (this->*apply)();
    });
}

void TextButtonBar::Link(TextControl *control)
{
    for (const QMetaObject::Connection &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_control = control;
    setEnabled(control != nullptr);
    if (!control)
        return;
    m_links = {
        connect(control, &QTextEdit::currentCharFormatChanged, this, &TextButtonBar::ShowFormat),
        connect(control, &QTextEdit::cursorPositionChanged, this, &TextButtonBar::ShowAlignment),
        // A new text may keep the caret where it was and so say nothing of its format.
        connect(control, &QTextEdit::textChanged, this, &TextButtonBar::Follow),
    };
    Follow();
}

void TextButtonBar::Follow()
{
    if (!m_control)
        return;
    ShowFormat(m_control->currentCharFormat());
    ShowAlignment();
}

void TextButtonBar::ShowFormat(const QTextCharFormat &format)
{
    if (!m_control)
        return;
    // What the caret's format leaves open the text's default font decides.
    const QFont font = format.font().resolve(m_control->document()->defaultFont());
    // Each choice's entry must match the line it shows: a choice whose line
    // differs from its entry takes the line as chosen when it loses the focus.
    // Qt's editor names a font by its list of families; the first is the one asked for.
    ShowInChoice(m_font, font.families().isEmpty() ? font.family() : font.families().constFirst());
    ShowInChoice(m_size, SizeText(font.pointSizeF()));
    const QSignalBlocker boldBlocker(m_bold);
    const QSignalBlocker italicBlocker(m_italic);
    const QSignalBlocker underlineBlocker(m_underline);
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_underline->setChecked(format.fontUnderline());
}

void TextButtonBar::ShowAlignment()
{
    if (!m_control)
        return;
    const Qt::Alignment horizontal = m_control->alignment() & Qt::AlignHorizontal_Mask;
    QAction *shown = m_left;
    if (horizontal & Qt::AlignJustify)
        shown = m_justify;
    else if (horizontal & Qt::AlignHCenter)
        shown = m_centre;
    else if (horizontal & Qt::AlignRight)
        shown = m_right;
    const QSignalBlocker blocker(m_alignments);
    shown->setChecked(true);
}

void TextButtonBar::ApplyFont()
{
    if (!m_control)
        return;
    const QString typed = m_font->currentText().trimmed();
    if (typed.isEmpty()) {
        Follow();
        return;
    }
    ShowInChoice(m_font, typed);
    m_control->setFontFamily(typed);
    BackToEditor();
}

void TextButtonBar::ApplySize()
{
    if (!m_control)
        return;
    const QString typed = m_size->currentText().trimmed();
    bool ok = false;
    double size = QLocale().toDouble(typed, &ok);
    if (!ok)
        size = typed.toDouble(&ok);
    if (!ok || size < SmallestSize || size > LargestSize) {
        // No size to take: the choice shows the caret's size again.
        Follow();
        return;
    }
    ShowInChoice(m_size, typed);
    m_control->setFontPointSize(size);
    BackToEditor();
}

void TextButtonBar::ApplyAlignment(QAction *action)
{
    if (!m_control)
        return;
    m_control->setAlignment(Qt::Alignment(action->data().toInt()));
    BackToEditor();
}

void TextButtonBar::BackToEditor()
{
    if (m_control)
        m_control->setFocus(Qt::OtherFocusReason);
}
