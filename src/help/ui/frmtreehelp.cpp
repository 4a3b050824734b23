#include "frmtreehelp.h"

#include "appstate.h"
#include "colourcode.h"
#include "colourdialogs.h"
#include "filemessages.h"
#include "helpdocument.h"
#include "helpfileinfo.h"
#include "helplayout.h"
#include "messenger.h"
#include "programfolder.h"
#include "twips.h"
#include "waitpointer.h"

#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kEntryRole = Qt::UserRole;   // the entry's number: the node's tag
constexpr int kKeyRole = Qt::UserRole + 1; // "X_" and the number
constexpr int kSmallTreeFont = 8;
constexpr int kLargeTreeFont = 10;
// What the classic window's frame, caption and menu bar took of its outer size.
constexpr int kFrameWidthTwips = 120;
constexpr int kCaptionTwips = 420;

QRect ToPixels(const QRect &twips)
{
    return {Twips::ToPixels(twips.left()), Twips::ToPixels(twips.top()),
            Twips::ToPixels(twips.width()), Twips::ToPixels(twips.height())};
}

QPushButton *MakeButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the tree and the find box, never to a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QPixmap ProgramPicture(const QString &name)
{
    // A missing picture leaves the place empty; nothing is said.
    return QPixmap(JoinPath(App().ProgramFolder, name));
}

/** A node picture: a bitmap has no transparency, so the colour of its bottom-left pixel is the
 * see-through one. */
QPixmap NodePicture(const QString &name)
{
    QImage image(JoinPath(App().ProgramFolder, name));
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

frmTreeHelp::frmTreeHelp(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTreeHelp"));
    setModal(true);
    const QPixmap icon = ProgramPicture(QStringLiteral("MARROW.ICO"));
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    BuildMenus(*m_menuBar);
    layout->setMenuBar(m_menuBar);
    m_body = new QWidget(this);
    m_body->installEventFilter(this);
    layout->addWidget(m_body);

    m_tree = new QTreeWidget(m_body);
    m_tree->setObjectName(QStringLiteral("treeEntries"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIconSize(QSize(16, 16));
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { ShowHelpEntry(); });
    connect(m_tree, &QTreeWidget::activated, this, [this] { ShowHelpEntry(); });

    m_text = new QTextEdit(m_body);
    m_text->setObjectName(QStringLiteral("hlpRTF_Text"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QTextEdit::FixedPixelWidth);

    m_findBox = new QLineEdit(m_body);
    m_findBox->setObjectName(QStringLiteral("FindString"));
    connect(m_findBox, &QLineEdit::returnPressed, this, [this] {
        if (m_tree->topLevelItemCount() > 0)
            Find();
    });
    m_find = MakeButton(m_body, "cmdFind", "&Find");
    m_next = MakeButton(m_body, "cmdNext", "&Next");
    m_window = MakeButton(m_body, "cmdWindow", "&Window");
    m_exit = MakeButton(m_body, "cmdExit", "E&xit");
    connect(m_find, &QPushButton::clicked, this, &frmTreeHelp::Find);
    connect(m_next, &QPushButton::clicked, this, &frmTreeHelp::Next);
    connect(m_window, &QPushButton::clicked, this, &frmTreeHelp::SwitchTree);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::close);
    setTabOrder(m_tree, m_text);
    setTabOrder(m_text, m_find);
    setTabOrder(m_find, m_findBox);
    setTabOrder(m_findBox, m_next);

    BuildInfoFrame();
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // The viewer covers the main window it was opened from.
    QWidget *main = owner ? owner->window() : nullptr;
    if (main && main->isVisible()) {
        setGeometry(main->geometry());
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width() * 4 / 5, area.height() * 4 / 5);
    }
    setMinimumSize(480, 320);

    ApplyLayout();
    ApplyColours();
    LoadNodePictures();
    QFont treeFont = m_tree->font();
    treeFont.setPointSize(kSmallTreeFont);
    m_tree->setFont(treeFont);
    BuildHelpTree();
}

void frmTreeHelp::BuildMenus(QMenuBar &bar)
{
    struct Item
    {
        const char *name;
        const char *caption;
        void (frmTreeHelp::*command)();
    };
    static const Item items[] = {
        {"mnuExit", "E&xit", nullptr},
        {"mnuInfo", "&Info", &frmTreeHelp::ShowInfo},
        {"mnuColours", "&Colours", &frmTreeHelp::ChooseColours},
        {"mnuNodes", "&Nodes", &frmTreeHelp::SwitchNodePictures},
        {"mnuTreeFont", "&Tree font", &frmTreeHelp::SwitchTreeFont},
    };
    for (const Item &item : items) {
        QAction *action = bar.addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.command)
            connect(action, &QAction::triggered, this, item.command);
        else
            connect(action, &QAction::triggered, this, &QDialog::close);
    }
}

void frmTreeHelp::BuildInfoFrame()
{
    m_infoFrame = new QFrame(m_body);
    m_infoFrame->setObjectName(QStringLiteral("Frame1"));
    m_infoFrame->setFrameShape(QFrame::Panel);
    m_infoFrame->setFrameShadow(QFrame::Raised);
    m_infoFrame->setAutoFillBackground(true);
    auto *lines = new QVBoxLayout(m_infoFrame);
    for (const char *name :
         {"lblName", "lblArchive", "lblSize", "lblFolder", "lblTime", "lblDate"}) {
        auto *label = new QLabel(m_infoFrame);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(label);
        m_infoLines.append(label);
    }
    auto *ok = MakeButton(m_infoFrame, "cmdInfoOk", "&Ok");
    connect(ok, &QPushButton::clicked, m_infoFrame, &QWidget::hide);
    lines->addWidget(ok, 0, Qt::AlignHCenter);
    m_infoFrame->resize(Twips::ToPixels(HelpLayout::kFrameWidth),
                        Twips::ToPixels(HelpLayout::kFrameHeight));
    m_infoFrame->hide();
}

bool frmTreeHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        ApplyLayout();
    // Alt+N and Alt+X belong to a button and to a menu item at once ("&Next" and "&Nodes",
    // the two "E&xit"), which leaves the keys to neither; they go to the buttons here.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool alt =
            (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                 Qt::MetaModifier)) == Qt::AltModifier;
        if (alt && (key->key() == Qt::Key_N || key->key() == Qt::Key_X)) {
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (key->key() == Qt::Key_N)
                    Next();
                else
                    close();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmTreeHelp::ApplyLayout()
{
    const int menuHeight =
        m_menuBar->isVisible() ? m_menuBar->height() : m_menuBar->sizeHint().height();
    const int outerWidth = static_cast<int>(Twips::FromPixels(m_body->width())) + kFrameWidthTwips;
    const int outerHeight =
        static_cast<int>(Twips::FromPixels(m_body->height() + menuHeight)) + kCaptionTwips;
    const HelpLayoutTwips layout = HelpLayout::Compute(outerWidth, outerHeight, m_treeHidden);
    m_tree->setVisible(!m_treeHidden);
    if (!m_treeHidden)
        m_tree->setGeometry(ToPixels(layout.tree));
    m_text->setGeometry(ToPixels(layout.text));
    m_text->setLineWrapColumnOrWidth(std::max(1, Twips::ToPixels(layout.wrapWidth)));
    m_findBox->setGeometry(ToPixels(layout.findBox));
    m_find->setGeometry(ToPixels(layout.find));
    m_next->setGeometry(ToPixels(layout.next));
    m_window->setGeometry(ToPixels(layout.window));
    m_exit->setGeometry(ToPixels(layout.exit));

    // The information frame sits a little above the middle of the screen, inside the window.
    QSize screen = size();
    if (const QScreen *where = this->screen())
        screen = where->size();
    const QPoint place =
        HelpLayout::InfoFramePlace(QSize(static_cast<int>(Twips::FromPixels(screen.width())),
                                         static_cast<int>(Twips::FromPixels(screen.height()))));
    QPoint inBody(Twips::ToPixels(place.x()), Twips::ToPixels(place.y()));
    if (isVisible())
        inBody = m_body->mapFromGlobal(inBody);
    inBody.setX(std::clamp(inBody.x(), 0, std::max(0, m_body->width() - m_infoFrame->width())));
    inBody.setY(std::clamp(inBody.y(), 0, std::max(0, m_body->height() - m_infoFrame->height())));
    m_infoFrame->move(inBody);
    m_text->viewport()->update();
}

void frmTreeHelp::ApplyColours()
{
    const qint32 code = App().settings.HelpBackColour;
    for (QWidget *widget : {static_cast<QWidget *>(m_tree), static_cast<QWidget *>(m_text),
                            static_cast<QWidget *>(m_findBox)}) {
        // 0 (and a system colour number) means the desktop's own colours.
        if (code <= 0) {
            widget->setPalette(QPalette());
            continue;
        }
        const QColor back = ColourCode::ToColour(code);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, back);
        // Text without a colour of its own stays readable on a dark background.
        palette.setColor(QPalette::Text,
                         back.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
        widget->setPalette(palette);
    }
    m_tree->viewport()->update();
}

void frmTreeHelp::LoadNodePictures()
{
    const QString closed =
        m_books ? QStringLiteral("BK_CLOSE.BMP") : QStringLiteral("FD_CLOSE.BMP");
    const QString open = m_books ? QStringLiteral("BK_OPEN.BMP") : QStringLiteral("FD_OPEN.BMP");
    m_nodeIcon = QIcon();
    const QPixmap normal = NodePicture(closed);
    const QPixmap selected = NodePicture(open);
    if (!normal.isNull())
        m_nodeIcon.addPixmap(normal, QIcon::Normal);
    if (!selected.isNull())
        m_nodeIcon.addPixmap(selected, QIcon::Selected);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        (*it)->setIcon(0, m_nodeIcon);
}

QString frmTreeHelp::PlainText() const
{
    return m_text->document()->toPlainText();
}

void frmTreeHelp::BuildHelpTree()
{
    const QString path = App().HelpFilePath;
    m_text->setReadOnly(true);
    m_tree->clear();
    m_entries.clear();
    m_search.Restart();
    {
        WaitPointer wait;
        auto *document = new QTextDocument(m_text);
        const HelpLoadResult loaded = LoadHelpDocument(path, *document);
        // A document loaded before by this window goes; the editor's own first one it deletes
        // itself.
        QTextDocument *old = m_text->document();
        const bool ours = old && old->parent() == m_text;
        m_text->setDocument(document);
        if (ours)
            old->deleteLater();
        if (!loaded.ok)
            ReportReadError(path);

        m_entries = HelpMarkers::Read(PlainText());
        QHash<int, QTreeWidgetItem *> nodes;
        for (const HelpEntry &entry : std::as_const(m_entries)) {
            QTreeWidgetItem *parent = entry.parent != 0 ? nodes.value(entry.parent) : nullptr;
            auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
            node->setText(0, entry.title);
            node->setData(0, kEntryRole, entry.number);
            node->setData(0, kKeyRole, HelpMarkers::NodeKey(entry.number));
            node->setIcon(0, m_nodeIcon);
            nodes.insert(entry.number, node);
        }
    }
    if (m_entries.isEmpty()) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("No markers in text!"));
        m_treeHidden = true;
        ApplyLayout();
    }
    m_tree->expandAll();
    if (QTreeWidgetItem *first = m_tree->topLevelItem(0)) {
        m_tree->setCurrentItem(first);
        m_tree->scrollToItem(first);
    }
    setWindowTitle(QStringLiteral("Viewing: ") + path);
    ShowHelpEntry();
}

void frmTreeHelp::ShowHelpEntry()
{
    if (m_tree->topLevelItemCount() == 0)
        return;
    const QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    const int number = node->data(0, kEntryRole).toInt();
    if (number < 1 || number > m_entries.size())
        return;
    const HelpEntry &entry = m_entries.at(number - 1);
    SelectInText(entry.position - 1, HelpMarkers::HighlightLength(entry));
}

void frmTreeHelp::SelectInText(qsizetype position, qsizetype length)
{
    QTextDocument *document = m_text->document();
    const int last = document->characterCount() - 1;
    const int start = static_cast<int>(std::clamp<qsizetype>(position, 0, last));
    const int end = static_cast<int>(std::clamp<qsizetype>(position + length, start, last));
    QTextCursor cursor(document);
    cursor.setPosition(start);
    // The hit goes to the top of the text, where the eye starts reading.
    QScrollBar *scroll = m_text->verticalScrollBar();
    m_text->setTextCursor(cursor);
    scroll->setValue(scroll->value() + m_text->cursorRect(cursor).top());
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
    m_text->setFocus();
}

void frmTreeHelp::ShowHit(const HelpHit &hit, const QString &what)
{
    if (!hit.searched)
        return;
    if (!hit.Found()) {
        ShowMessage(MessageIcon::Warning, HelpSearch::NoFindMessage(what));
        return;
    }
    SelectInText(hit.position, hit.length);
}

void frmTreeHelp::Find()
{
    const QString what = m_findBox->text();
    ShowHit(m_search.Find(PlainText(), what), what);
}

void frmTreeHelp::Next()
{
    ShowHit(m_search.Next(PlainText()), m_search.FindText());
}

void frmTreeHelp::SwitchTree()
{
    m_treeHidden = !m_treeHidden;
    ApplyLayout();
}

void frmTreeHelp::ShowInfo()
{
    const HelpFileInfo info =
        DescribeHelpFile(App().HelpFilePath, QDateTime::currentDateTime(), QDir::currentPath());
    const QStringList texts{info.name, info.archived, info.size, info.folder, info.time, info.date};
    for (qsizetype i = 0; i < m_infoLines.size(); ++i)
        m_infoLines.at(i)->setText(texts.at(i));
    m_infoFrame->adjustSize();
    m_infoFrame->resize(std::max(m_infoFrame->width(), Twips::ToPixels(HelpLayout::kFrameWidth)),
                        std::max(m_infoFrame->height(), Twips::ToPixels(HelpLayout::kFrameHeight)));
    ApplyLayout();
    m_infoFrame->show();
    m_infoFrame->raise();
}

void frmTreeHelp::ChooseColours()
{
    const qint32 code = App().settings.HelpBackColour;
    const QColor current =
        code > 0 ? ColourCode::ToColour(code) : m_tree->palette().color(QPalette::Base);
    const ColourDialogResult chosen = ColourDialog().Choose(current, this);
    // Black would be taken for "the desktop's colours" at the next start: it changes nothing.
    if (!chosen.accepted || !chosen.colour.isValid() || ColourCode::Of(chosen.colour) == 0)
        return;
    App().settings.HelpBackColour = ColourCode::Of(chosen.colour);
    ApplyColours();
}

void frmTreeHelp::SwitchNodePictures()
{
    m_books = !m_books;
    LoadNodePictures();
}

void frmTreeHelp::SwitchTreeFont()
{
    QFont font = m_tree->font();
    font.setPointSize(font.pointSize() == kSmallTreeFont ? kLargeTreeFont : kSmallTreeFont);
    m_tree->setFont(font);
}
