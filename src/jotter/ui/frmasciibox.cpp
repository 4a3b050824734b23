#include "frmasciibox.h"

#include "appstate.h"
#include "charboxlogic.h"
#include "messenger.h"
#include "twips.h"
#include "waitpointer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int Columns = 16;
constexpr int Rows = (CharBoxLogic::EntryCount + Columns - 1) / Columns;
constexpr int ListWidthTwips = 7455;
constexpr int ListHeightTwips = 5460;
constexpr int FontListWidthTwips = 3300;

QPushButton *Button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

frmASCIIBox::frmASCIIBox(QWidget *parent) : QDialog(parent)
{
    const WaitPointer wait;
    JotterState &kept = App().jotter;

    setObjectName(QStringLiteral("frmASCIIBox"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const QString cream = QStringLiteral("background: #FFFDF4;");

    m_fonts = new QListWidget(this);
    m_fonts->setObjectName(QStringLiteral("WhichFont"));
    m_fonts->setStyleSheet(QStringLiteral("QListWidget { ") + cream + QStringLiteral(" }"));
    m_fonts->addItems(CharBoxLogic::FontList(QFontDatabase::families()));
    m_fonts->setFixedSize(Twips::ToPixels(FontListWidthTwips), Twips::ToPixels(ListHeightTwips));
    m_fonts->installEventFilter(this);

    m_chars = new QTableWidget(Rows, Columns, this);
    m_chars->setObjectName(QStringLiteral("WhichChar"));
    m_chars->setStyleSheet(QStringLiteral("QTableWidget { ") + cream + QStringLiteral(" }"));
    m_chars->setFont(QFont(QStringLiteral("Segoe UI"), 12));
    m_chars->horizontalHeader()->hide();
    m_chars->verticalHeader()->hide();
    m_chars->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_chars->horizontalHeader()->setMinimumSectionSize(1);
    m_chars->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_chars->verticalHeader()->setMinimumSectionSize(1);
    m_chars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_chars->setSelectionMode(QAbstractItemView::MultiSelection);
    m_chars->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_chars->setTabKeyNavigation(false);
    m_chars->setWordWrap(false);
    m_chars->setFixedSize(Twips::ToPixels(ListWidthTwips), Twips::ToPixels(ListHeightTwips));
    m_chars->installEventFilter(this);

    auto *choose = Button(QStringLiteral("Click &font to use  (") + QString::number(m_fonts->count()) + QStringLiteral(" )"),
                          QStringLiteral("cmdChoose"), this);
    auto *take = Button(QStringLiteral("Insert into &text ( Ins )"), QStringLiteral("cmdGetChar"), this);
    auto *value = Button(QStringLiteral("Char. &value"), QStringLiteral("cmdNumValue"), this);
    auto *zoomOut = Button(QStringLiteral("Zoom &out"), QStringLiteral("cmdInZoom"), this);
    auto *zoomIn = Button(QStringLiteral("Zoom &in"), QStringLiteral("cmdOutZoom"), this);
    auto *cancel = Button(QStringLiteral("&Cancel"), QStringLiteral("cmdAbandon"), this);

    auto *layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_fonts, 0, 0);
    layout->addWidget(m_chars, 0, 1);
    layout->addWidget(choose, 1, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(take);
    buttons->addWidget(value);
    buttons->addWidget(zoomOut);
    buttons->addWidget(zoomIn);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 1, 1);

    setWindowTitle(QStringLiteral("All available fonts"));
    if (m_fonts->count() > 0)
        m_fonts->setCurrentRow(kept.CharBoxFontIndex >= 0 && kept.CharBoxFontIndex < m_fonts->count() ? kept.CharBoxFontIndex : 0);
    kept.CharBoxCharSize = static_cast<qint16>(CharBoxLogic::OpeningSize(kept.CharBoxCharSize));
    m_size = kept.CharBoxCharSize;
    FillCharacters();

    connect(choose, &QPushButton::clicked, this, &frmASCIIBox::FillCharacters);
    connect(m_fonts, &QListWidget::itemClicked, this, &frmASCIIBox::FillCharacters);
    connect(take, &QPushButton::clicked, this, &frmASCIIBox::TakeCharacters);
    connect(value, &QPushButton::clicked, this, &frmASCIIBox::ShowValue);
    connect(zoomOut, &QPushButton::clicked, this, &frmASCIIBox::ZoomOut);
    connect(zoomIn, &QPushButton::clicked, this, &frmASCIIBox::ZoomIn);
    connect(cancel, &QPushButton::clicked, this, &frmASCIIBox::Abandon);
    // The Ins the caption names.
    auto *insert = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    connect(insert, &QShortcut::activated, this, &frmASCIIBox::TakeCharacters);

    adjustSize();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

QModelIndex frmASCIIBox::EntryIndex(int index) const
{
    return m_chars->model()->index(index / Columns, index % Columns);
}

int frmASCIIBox::EntryOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    const int entry = index.row() * Columns + index.column();
    return entry < CharBoxLogic::EntryCount ? entry : -1;
}

void frmASCIIBox::FillCharacters()
{
    m_chars->clearContents();
    const QStringList entries = CharBoxLogic::Entries();
    for (int i = 0; i < Rows * Columns; ++i) {
        auto *item = new QTableWidgetItem(i < entries.size() ? entries.at(i) : QString());
        item->setTextAlignment(Qt::AlignCenter);
        // The cell beyond the last character can be neither chosen nor made current.
        item->setFlags(i < entries.size() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
        m_chars->setItem(i / Columns, i % Columns, item);
    }
    ApplyCharFont();
    // The first character is current, not chosen, so "Char. &value" always has one.
    m_chars->selectionModel()->setCurrentIndex(EntryIndex(0), QItemSelectionModel::NoUpdate);
}

void frmASCIIBox::ApplyCharFont()
{
    QFont font = m_chars->font();
    if (const QListWidgetItem *current = m_fonts->currentItem())
        font.setFamily(current->text());
    font.setPointSize(m_size);
    font.setItalic(false);
    font.setBold(false);
    m_chars->setFont(font);

    // Sixteen columns across the list; a font too wide for them gets wider
    // columns and the list scrolls sideways rather than cutting characters.
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &entry : CharBoxLogic::Entries())
        widest = std::max(widest, metrics.horizontalAdvance(entry));
    const int rowHeight = metrics.height() + 4;
    const int frame = 2 * m_chars->frameWidth();
    const int scrollBar = m_chars->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_chars);
    const bool scrollsDown = Rows * rowHeight > Twips::ToPixels(ListHeightTwips) - frame;
    const int across = Twips::ToPixels(ListWidthTwips) - frame - (scrollsDown ? scrollBar : 0);
    const int columnWidth = std::max(across / Columns, widest + 4);
    // What is left of the width goes to the first columns, a pixel each.
    const int left = columnWidth * Columns < across ? across - columnWidth * Columns : 0;
    for (int column = 0; column < Columns; ++column)
        m_chars->setColumnWidth(column, columnWidth + (column < left ? 1 : 0));
    for (int row = 0; row < Rows; ++row)
        m_chars->setRowHeight(row, rowHeight);
    m_chars->setFixedSize(Twips::ToPixels(ListWidthTwips), Twips::ToPixels(ListHeightTwips));
    m_chars->viewport()->update();
}

void frmASCIIBox::KeepFontAndSize()
{
    JotterState &kept = App().jotter;
    kept.CharBoxFontIndex = static_cast<qint16>(std::max(0, m_fonts->currentRow()));
    kept.CharBoxCharSize = static_cast<qint16>(m_size);
}

void frmASCIIBox::TakeCharacters()
{
    QList<int> chosen;
    for (const QModelIndex &index : m_chars->selectionModel()->selectedIndexes()) {
        const int entry = EntryOf(index);
        if (entry >= 0)
            chosen.append(entry);
    }
    JotterState &kept = App().jotter;
    kept.CharBoxResult = CharBoxLogic::ChosenText(chosen);
    KeepFontAndSize();
    const QListWidgetItem *font = m_fonts->currentItem();
    kept.CharBoxFontName = font ? font->text() : QString();
    accept();
}

void frmASCIIBox::Abandon()
{
    KeepFontAndSize();
    reject();
}

void frmASCIIBox::ShowValue()
{
    const int entry = EntryOf(m_chars->currentIndex());
    if (entry < 0)
        return;
    ShowMessage(MessageIcon::None, CharBoxLogic::ValueMessage(entry), QString(), static_cast<int>(MessageButton::Ok));
}

void frmASCIIBox::ZoomIn()
{
    m_size = CharBoxLogic::ZoomIn(m_size);
    ApplyCharFont();
}

void frmASCIIBox::ZoomOut()
{
    m_size = CharBoxLogic::ZoomOut(m_size);
    ApplyCharFont();
}

bool frmASCIIBox::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_fonts || watched == m_chars) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool acts = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Minus;
        if (acts && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            if (watched == m_fonts)
                FillCharacters();
            else
                TakeCharacters();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowCharacterBox(QWidget *owner)
{
    frmASCIIBox box(owner);
    box.exec();
}
