#include "frmedoptions.h"

#include "appstate.h"
#include "frmshortcuts.h"
#include "frmtimedate.h"
#include "tablemodel.h"
#include "twips.h"
#include "windowplacement.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The window is never made smaller than this (twips).
constexpr int kMinWidthTwips = 4000;
constexpr int kMinHeightTwips = 2400;
// The text box ends this far from the right and bottom edges (twips).
constexpr int kBoxMarginTwips = 120;
// The picture buttons are the size of the main toolbar's buttons (twips).
constexpr int kButtonWidthTwips = 420;
constexpr int kButtonHeightTwips = 393;
constexpr int kIconSize = 20;

/** The available area of every screen, the primary one first. */
QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    return areas;
}

/** A picture drawn on a 20 × 20 canvas, sharp on screens of any pixel ratio. */
QIcon DrawnIcon(const std::function<void(QPainter &)> &paint)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(kIconSize * scale, kIconSize * scale);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            paint(painter);
        }
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

/** An open door with an arrow leaving through it. */
void PaintExit(QPainter &p)
{
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x1E), 1.2));
    p.setBrush(QColor(0xC8, 0x9B, 0x62));
    p.drawRect(QRectF(3.5, 2.5, 9, 15));
    p.setBrush(QColor(0x8A, 0x5A, 0x2B));
    p.drawPolygon(QPolygonF({{3.5, 2.5}, {8.5, 4.5}, {8.5, 19.5}, {3.5, 17.5}}));
    p.setPen(QPen(QColor(0xC0, 0x1C, 0x1C), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(10.5, 10), QPointF(18, 10));
    p.drawPolyline(QPolygonF({{15, 6.8}, {18.2, 10}, {15, 13.2}}));
}

/** A disk with its label and shutter. */
void PaintSave(QPainter &p)
{
    p.setPen(QPen(QColor(0x1B, 0x2F, 0x6B), 1.2));
    p.setBrush(QColor(0x3C, 0x64, 0xC8));
    QPainterPath body;
    body.moveTo(2.5, 2.5);
    body.lineTo(15.5, 2.5);
    body.lineTo(17.5, 4.5);
    body.lineTo(17.5, 17.5);
    body.lineTo(2.5, 17.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xF4, 0xF0));
    p.drawRect(QRectF(5, 3, 9, 6));
    p.setBrush(QColor(0x1B, 0x2F, 0x6B));
    p.drawRect(QRectF(11, 4, 2, 4));
    p.setBrush(QColor(0xD8, 0xD8, 0xD0));
    p.drawRect(QRectF(5, 11.5, 10, 6));
}

/** A note with lines of text and a bolt: saved texts at a stroke. */
void PaintShortcuts(QPainter &p)
{
    p.setPen(QPen(QColor(0x80, 0x70, 0x30), 1));
    p.setBrush(QColor(0xFF, 0xF3, 0xA8));
    p.drawRect(QRectF(2.5, 2.5, 12, 15));
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    for (double y : {6.0, 9.0, 12.0, 15.0})
        p.drawLine(QPointF(4.5, y), QPointF(12.5, y));
    p.setPen(QPen(QColor(0x9A, 0x4A, 0x00), 0.8));
    p.setBrush(QColor(0xFF, 0x9A, 0x1A));
    p.drawPolygon(QPolygonF(
        {{15, 6}, {11.5, 12.5}, {14.5, 12.5}, {12.5, 19}, {18.5, 10.5}, {15.5, 10.5}, {17.5, 6}}));
}

/** A calendar leaf with a clock before it. */
void PaintDateTime(QPainter &p)
{
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x28, 0x28));
    p.drawRect(QRectF(2, 3, 12, 3.5));
    p.setBrush(QColor(0x70, 0x70, 0x70));
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(3.5 + col * 3.5, 8 + row * 3.2, 2, 2));
    }
    p.setPen(QPen(QColor(0x1B, 0x2F, 0x6B), 1.2));
    p.setBrush(QColor(0xE6, 0xEE, 0xFF));
    p.drawEllipse(QPointF(13.5, 13.5), 5.5, 5.5);
    p.setPen(QPen(QColor(0x1B, 0x2F, 0x6B), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13.5, 13.5), QPointF(13.5, 10));
    p.drawLine(QPointF(13.5, 13.5), QPointF(16, 14.8));
}

} // namespace

frmEdOptions::frmEdOptions(const QString &cellText, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_cellEditText(cellText)
{
    setObjectName(QStringLiteral("frmEdOptions"));
    setWindowTitle(Caption(App().settings.ShortcutFilePath));
    setFont(QFont(QStringLiteral("Segoe UI"), 10));
    setSizeGripEnabled(true);
    setMinimumSize(Twips::ToPixels(kMinWidthTwips), Twips::ToPixels(kMinHeightTwips));
    App().DialogAccepted = LeaveCell;

    auto *menus = new QMenuBar(this);
    menus->setObjectName(QStringLiteral("mnuBar"));
    QMenu *file = menus->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QMenu *edit = menus->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    const auto item = [this](QMenu *menu, const char *name, const QString &caption,
                             const QKeySequence &key, void (frmEdOptions::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        // Also the window's own action: the keys work whatever has the focus.
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
    };
    item(file, "mnuSave", QStringLiteral("&Save and exit"), QKeySequence(Qt::CTRL | Qt::Key_S),
         &frmEdOptions::SaveAndLeave);
    file->addSeparator();
    item(file, "mnuExit", QStringLiteral("Exit, no save"), QKeySequence(Qt::CTRL | Qt::Key_Q),
         &frmEdOptions::LeaveWithoutSave);
    item(edit, "mnuShortcuts", QStringLiteral("Sho&rtcuts"), QKeySequence(Qt::CTRL | Qt::Key_R),
         &frmEdOptions::ShowShortcuts);
    edit->addSeparator();
    item(edit, "mnuDateTime", QStringLiteral("&Date / time"), QKeySequence(Qt::CTRL | Qt::Key_D),
         &frmEdOptions::ShowDateTime);

    QToolButton *exit = MakePictureButton(QStringLiteral("cmdExit"),
                                          QStringLiteral("Exit, no save"), DrawnIcon(PaintExit));
    QToolButton *save =
        MakePictureButton(QStringLiteral("cmdSave"),
                          QStringLiteral("Save box contents to current cell of table and exit"),
                          DrawnIcon(PaintSave));
    QToolButton *shortcuts = MakePictureButton(
        QStringLiteral("cmdShortcuts"), QStringLiteral("Shortcuts"), DrawnIcon(PaintShortcuts));
    QToolButton *dateTime = MakePictureButton(QStringLiteral("cmdDateTime"),
                                              QStringLiteral("Insert date / time into text box"),
                                              DrawnIcon(PaintDateTime));
    connect(exit, &QToolButton::clicked, this, &frmEdOptions::LeaveWithoutSave);
    connect(save, &QToolButton::clicked, this, &frmEdOptions::SaveAndLeave);
    connect(shortcuts, &QToolButton::clicked, this, &frmEdOptions::ShowShortcuts);
    connect(dateTime, &QToolButton::clicked, this, &frmEdOptions::ShowDateTime);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtCurrCell"));
    QFont cambria(QStringLiteral("Cambria"));
    cambria.setPointSizeF(10.5);
    m_text->setFont(cambria);
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFDF4; }"));
    // The box shows line breaks as its own; the cell keeps them as CR LF.
    m_text->setPlainText(TableModel::ToShown(cellText));
    // Filling the box is no change: only what happens from here on counts.
    m_editBoxChanged = false;
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { m_editBoxChanged = true; });

    const int margin = Twips::ToPixels(kBoxMarginTwips);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (QToolButton *button : {exit, save, shortcuts, dateTime})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->setContentsMargins(margin, margin / 2, margin, margin);
    layout->setSpacing(margin / 2);
    layout->addLayout(buttons);
    layout->addWidget(m_text, 1);

    const QWidget *main = parent ? parent->window() : nullptr;
    const QList<QRect> screens = AvailableScreenAreas();
    const QRect mainRect =
        main ? main->geometry() : (screens.isEmpty() ? QRect(0, 0, 800, 600) : screens.first());
    setGeometry(OpeningRect(App().settings.CellEditorPlacement, mainRect, screens));
    m_text->setFocus();
}

QToolButton *frmEdOptions::MakePictureButton(const QString &name, const QString &tooltip,
                                             const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setIcon(icon);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setFixedSize(Twips::ToPixels(kButtonWidthTwips), Twips::ToPixels(kButtonHeightTwips));
    // A click leaves the caret and the selection in the box where they were.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QString frmEdOptions::Caption(const QString &shortcutFilePath)
{
    return QStringLiteral("Editing cell contents ( Shortcuts: ") + shortcutFilePath +
           QStringLiteral(" )");
}

QString frmEdOptions::ReplaceQuestion()
{
    return QStringLiteral("Replace table cell contents with contents of edit box ?\r\n\r\n"
                          "\"No\" means contents will be appended to current cell.\r\n");
}

QString frmEdOptions::ExitQuestion()
{
    return QStringLiteral("Exit without copying back altered box contents?\r\n");
}

qint16 frmEdOptions::ResultOfAnswer(MessageButton answer)
{
    switch (answer) {
    case MessageButton::Yes:
        return ReplaceCell;
    case MessageButton::No:
        return AppendToCell;
    default:
        // Cancel, or the box closed without an answer: nothing is decided.
        return -1;
    }
}

QRect frmEdOptions::PlacedRect(const std::array<qint32, 4> &placement, const QRect &mainWindow)
{
    const auto part = [](qint32 twips, int fallback) {
        return twips != 0 ? Twips::ToPixels(twips) : fallback;
    };
    return QRect(part(placement[0], mainWindow.left()), part(placement[1], mainWindow.top()),
                 part(placement[2], mainWindow.width()), part(placement[3], mainWindow.height()));
}

QRect frmEdOptions::OpeningRect(const std::array<qint32, 4> &placement, const QRect &mainWindow,
                                const QList<QRect> &screens)
{
    QRect wanted = PlacedRect(placement, mainWindow);
    // A negative or tiny size from an edited settings file opens at the least size.
    wanted.setWidth(std::max(wanted.width(), Twips::ToPixels(kMinWidthTwips)));
    wanted.setHeight(std::max(wanted.height(), Twips::ToPixels(kMinHeightTwips)));
    return FitIntoScreens(wanted, screens);
}

std::array<qint32, 4> frmEdOptions::PlacementOf(const QRect &rect)
{
    return {static_cast<qint32>(Twips::FromPixels(rect.left())),
            static_cast<qint32>(Twips::FromPixels(rect.top())),
            static_cast<qint32>(Twips::FromPixels(rect.width())),
            static_cast<qint32>(Twips::FromPixels(rect.height()))};
}

QString frmEdOptions::BoxText() const
{
    // The raw text keeps what the plain text would change (no-break spaces,
    // line separators); only the box's own paragraph ends become line breaks.
    QString text = m_text->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return TableModel::ToStored(text);
}

void frmEdOptions::InsertAtCaret(const QString &text)
{
    QTextCursor cursor = m_text->textCursor();
    cursor.clearSelection();
    cursor.insertText(text);
    m_text->setTextCursor(cursor);
}

bool frmEdOptions::TakeBoxText(MessageButton defaultButton)
{
    const qint16 result = ResultOfAnswer(ShowMessage(
        MessageIcon::Question, ReplaceQuestion(), QStringLiteral("Lattica"),
        MessageButton::Yes | MessageButton::No | MessageButton::Cancel, defaultButton));
    if (result < 0)
        return false;
    App().DialogAccepted = result;
    m_cellEditText = BoxText();
    m_editBoxChanged = false;
    return true;
}

void frmEdOptions::SaveAndLeave() { LeaveAfterAsking(MessageButton::Yes); }

void frmEdOptions::LeaveAfterAsking(MessageButton defaultButton)
{
    if (m_editBoxChanged && !TakeBoxText(defaultButton))
        return;
    done(App().DialogAccepted != LeaveCell ? Accepted : Rejected);
}

void frmEdOptions::LeaveWithoutSave()
{
    // No is the default: Enter on the question keeps what was typed.
    if (m_editBoxChanged &&
        ShowMessage(MessageIcon::Question, ExitQuestion(), QStringLiteral("Lattica"),
                    MessageButton::Yes | MessageButton::No,
                    MessageButton::No) != MessageButton::Yes)
        return;
    m_cellEditText.clear();
    m_editBoxChanged = false;
    App().DialogAccepted = LeaveCell;
    done(Rejected);
}

void frmEdOptions::reject()
{
    // Escape or the close box: the same question, but one who pressed Escape
    // and then Enter did not mean to overwrite the cell. Returning without
    // done() refuses the close: the window stays open.
    LeaveAfterAsking(MessageButton::No);
}

void frmEdOptions::done(int result)
{
    App().settings.CellEditorPlacement = PlacementOf(geometry());
    QDialog::done(result);
}

void frmEdOptions::ShowShortcuts()
{
    ::ShowShortcuts(*m_text, this);
    // The shortcut window may have switched to another shortcut file, which the caption names.
    setWindowTitle(Caption(App().settings.ShortcutFilePath));
}

void frmEdOptions::ShowDateTime()
{
    frmTimeDate dates([this](const QString &text) { InsertAtCaret(text); }, this);
    dates.exec();
}
