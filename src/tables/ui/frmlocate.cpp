/*
 * Asks for a search text and keeps the sorted history of earlier ones, with all results passed
 * through the shared find state of App(). Opening clears the accepted flag and fills the list from
 * the stored history; while the window is open, the list widget is the working copy, and the check
 * boxes write their settings through at once. Confirm checks a regular expression, lets
 * LocateHistory::Confirm update the state and closes. The Cancel button and Escape in the list
 * store the history as shown, whereas Escape in the entry box drops changes made to it.
 */
#include "frmlocate.h"

#include "appstate.h"
#include "messenger.h"
#include "tablefind.h"
#include "tablelocate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

/** The history's order: letter case ignored first, exact order between texts equal so. */
bool HistoryLess(const QString &a, const QString &b)
{
    // "apple" comes before "Banana" by the first comparison. "Tax" and "tax" tie there, and the
    // exact comparison puts "Tax" first because capitals have lower codes. Only identical texts
    // end up equal, so sorting and searching with this order agree.
    const int blind = QString::compare(a, b, Qt::CaseInsensitive);
    return blind != 0 ? blind < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// Entries splits at this character and Stored appends it, so both must use the same one. A text
// containing it would come back as two entries.
constexpr QChar kEntryEnd = QChar(13);

} // namespace

namespace LocateHistory {

QStringList Entries(const QString &stored)
{
    // split() gives at least one piece even for an empty text, so there is something for
    // removeLast() to remove. With CR as the separator, "b CR a CR" splits into "b", "a" and an
    // empty piece, and the result is "a", "b".
    QStringList entries = stored.split(kEntryEnd);
    // The piece after the last carriage return ends at none: it is no entry.
    entries.removeLast();
    std::stable_sort(entries.begin(), entries.end(), HistoryLess);
    return entries;
}

QString Stored(const QStringList &entries)
{
    // The separator also follows the last entry; without it, Entries would drop that entry when
    // reading the text back.
    QString stored;
    for (const QString &entry : entries)
        stored += entry + kEntryEnd;
    return stored;
}

qsizetype SortedPosition(const QStringList &entries, const QString &text)
{
    // The binary search needs a list already sorted by HistoryLess. For "cherry" in "apple",
    // "Banana", "date" it gives 2, the index of "date"; a text beyond all others gives the list's
    // size, which insert() accepts as an append.
    return std::upper_bound(entries.cbegin(), entries.cend(), text, HistoryLess) - entries.cbegin();
}

bool Confirm(const QString &text, QStringList &entries, TableFindState &find)
{
    // Set before the empty check, so confirming an empty box also replaces the previous search
    // text.
    find.TableFindText = text;
    if (text.isEmpty())
        return false;
    find.TableFindAccepted = true;
    // The limit is tested before the search for a duplicate: with 24 entries the stored history
    // stays untouched even when the text is already listed. With 23, a new text becomes the 24th
    // and the list is stored.
    if (entries.size() >= MaxEntries)
        return false;
    // contains() compares exactly, so "Tax" and "tax" can both be listed.
    if (!entries.contains(text))
        entries.insert(SortedPosition(entries, text), text);
    find.TableFindHistory = Stored(entries);
    return true;
}

} // namespace LocateHistory

frmLocate::frmLocate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLocate"));
    setWindowTitle(QStringLiteral("Locate string in table"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));

    TableFindState &find = App().tableFind;
    // Cleared on opening, so that every way out other than a confirmed text leaves it false.
    find.TableFindAccepted = false;

    m_userPrompt = new QLabel(QStringLiteral("Enter string to be found"), this);
    m_userPrompt->setObjectName(QStringLiteral("UserPrompt"));
    m_locString = new QLineEdit(this);
    m_locString->setObjectName(QStringLiteral("LocString"));
    m_locString->setMinimumWidth(280);
    m_userPrompt->setBuddy(m_locString);
    m_check1 = MakeCheckBox(QStringLiteral("Check1"), QStringLiteral("Case-sensitive search, F3"),
                            find.TableFindCaseSensitive);
    // Connected after the box got its opening state, so only later changes are written. They are
    // written immediately and therefore last even when the dialog is cancelled.
    connect(m_check1, &QCheckBox::toggled, this,
            [](bool on) { App().tableFind.TableFindCaseSensitive = on; });
    m_label1 = new QLabel(QStringLiteral("History"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_userHistory = new QListWidget(this);
    m_userHistory->setObjectName(QStringLiteral("UserHistory"));
    m_userHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    m_userHistory->setMinimumHeight(150);
    m_label1->setBuddy(m_userHistory);

    m_cmdFind = MakeButton(QStringLiteral("cmdFind"), QStringLiteral("&Find"));
    m_cmdFind->setDefault(true);
    m_cmdCancel = MakeButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    m_cmdCopyItem = MakeButton(QStringLiteral("cmdCopyItem"), QStringLiteral("Copy &Item"));
    m_cmdClearHist = MakeButton(QStringLiteral("cmdClearHist"), QStringLiteral("Clear &History"));
    connect(m_cmdFind, &QPushButton::clicked, this, &frmLocate::Confirm);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmLocate::CancelKeepingHistory);
    connect(m_cmdCopyItem, &QPushButton::clicked, this, &frmLocate::CopyItem);
    connect(m_cmdClearHist, &QPushButton::clicked, this, &frmLocate::ClearHistory);

    // Beyond the case setting: off unless chosen in this run, like it.
    m_wholeCell = MakeCheckBox(QStringLiteral("CheckWholeCell"), QStringLiteral("Whole cell"), find.WholeCell);
    connect(m_wholeCell, &QCheckBox::toggled, this, [](bool on) { App().tableFind.WholeCell = on; });
    m_regularExpression = MakeCheckBox(QStringLiteral("CheckRegularExpression"),
                                       QStringLiteral("Regular expression"), find.RegularExpression);
    connect(m_regularExpression, &QCheckBox::toggled, this,
            [](bool on) { App().tableFind.RegularExpression = on; });

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_userPrompt, 0, 0);
    layout->addWidget(m_locString, 1, 0);
    layout->addWidget(m_check1, 2, 0);
    layout->addWidget(m_label1, 3, 0);
    layout->addWidget(m_userHistory, 4, 0);
    auto *topButtons = new QVBoxLayout;
    topButtons->addWidget(m_cmdFind);
    topButtons->addWidget(m_cmdCancel);
    layout->addLayout(topButtons, 1, 1, 2, 1, Qt::AlignTop);
    auto *historyButtons = new QVBoxLayout;
    historyButtons->addWidget(m_cmdCopyItem);
    historyButtons->addWidget(m_cmdClearHist);
    historyButtons->addStretch();
    layout->addLayout(historyButtons, 4, 1);
    auto *extras = new QHBoxLayout;
    extras->addWidget(m_wholeCell);
    extras->addWidget(m_regularExpression);
    extras->addStretch();
    layout->addLayout(extras, 5, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    // The window takes the size its layout asks for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ShowHistory(LocateHistory::Entries(find.TableFindHistory));
    m_locString->installEventFilter(this);
    m_userHistory->installEventFilter(this);
    m_locString->setFocus();
}

QPushButton *frmLocate::MakeButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setMinimumWidth(120);
    return button;
}

QCheckBox *frmLocate::MakeCheckBox(const QString &name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QStringList frmLocate::HistoryShown() const
{
    // Reads the entries back from the widget, so a clearing that has not been stored yet is
    // already reflected.
    QStringList entries;
    for (int i = 0; i < m_userHistory->count(); ++i)
        entries.append(m_userHistory->item(i)->text());
    return entries;
}

bool frmLocate::eventFilter(QObject *watched, QEvent *event)
{
    const bool entry = watched == m_locString;
    if ((entry || watched == m_userHistory) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The entry box's keys are its own only without Shift, Ctrl or Alt.
        const bool plain =
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        // The history list's keys work with modifiers too. Shift+F3 in the entry box goes on to
        // the base class, while Enter on the number pad still counts as plain, as its keypad
        // modifier is not tested.
        if (!entry || plain) {
            if (event->type() == QEvent::ShortcutOverride) {
                // Keep keys this dialog handles from any shortcut of the windows behind it.
                const int k = key->key();
                const bool ours = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape ||
                                  (entry && (k == Qt::Key_F3 || k == Qt::Key_F12));
                // Accepting only claims the key; the action itself runs on the KeyPress that
                // follows, so nothing happens twice.
                if (ours)
                    event->accept();
                return false;
            }
            // A handled key stops here. Otherwise Enter in the history list would copy the entry
            // and then also press the default Find button, closing the dialog.
            if (entry ? EntryKey(key->key()) : HistoryKey(key->key()))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmLocate::EntryKey(int key)
{
    switch (key) {
    case Qt::Key_F3:
        // Goes through the check box, so its toggled signal updates the find state as a click
        // would.
        m_check1->setChecked(!m_check1->isChecked());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F12:
        Confirm();
        return true;
    case Qt::Key_Escape:
        reject(); // the history stays as it was stored
        return true;
    default:
        return false;
    }
}

bool frmLocate::HistoryKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only fills the entry box; the search still has to be confirmed.
        CopyItem();
        return true;
    case Qt::Key_Escape:
        CancelKeepingHistory();
        return true;
    default:
        return false;
    }
}

void frmLocate::Confirm()
{
    TableFindState &find = App().tableFind;
    const QString text = m_locString->text();
    // The setting is current because its check box writes every change at once. An empty text has
    // no pattern to check and goes straight on.
    if (!text.isEmpty() && find.RegularExpression) {
        const QString error = RegularExpressionError(text);
        if (!error.isEmpty()) {
            // Nothing is taken: the text can be mended here.
            ShowMessage(MessageIcon::Warning, LocateTexts::InvalidExpression(text, error));
            m_locString->setFocus();
            return;
        }
    }
    // Starts from the list as shown, not the stored history: after a clearing, confirming "x"
    // stores "x" alone.
    QStringList entries = HistoryShown();
    if (LocateHistory::Confirm(text, entries, find))
        ShowHistory(entries);
    // Closes for an empty text too, so callers have to look at TableFindAccepted and not only at
    // the dialog result.
    accept();
}

void frmLocate::CancelKeepingHistory()
{
    // reject() itself stores nothing, so this is the step that makes a clearing last when the
    // dialog is cancelled.
    StoreHistory();
    reject();
}

void frmLocate::CopyItem()
{
    const QList<QListWidgetItem *> selected = m_userHistory->selectedItems();
    // Replaces whatever the entry box holds; without a selection the box keeps its text.
    if (!selected.isEmpty())
        m_locString->setText(selected.first()->text());
}

void frmLocate::ClearHistory()
{
    // Empties only the widget. The stored history follows when a text is confirmed or
    // CancelKeepingHistory runs; Escape in the entry box or the close box brings the old entries
    // back next time.
    if (ShowMessage(MessageIcon::Information, LocateTexts::ClearHistoryQuestion(), QString(),
                    MessageButton::Yes | MessageButton::No, MessageButton::Yes) == MessageButton::Yes)
        m_userHistory->clear();
}

void frmLocate::StoreHistory()
{
    App().tableFind.TableFindHistory = LocateHistory::Stored(HistoryShown());
}

void frmLocate::ShowHistory(const QStringList &entries)
{
    // addItems() appends, so the old rows must go first. The widget does not sort, so the entries
    // must come in sorted order.
    m_userHistory->clear();
    m_userHistory->addItems(entries);
}
