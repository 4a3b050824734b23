#include "frmfindform.h"

#include "appstate.h"
#include "jotterfind.h"
#include "messenger.h"
#include "textcontrol.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

frmFindForm::frmFindForm(TextControl &control, Mode mode, QWidget *parent)
    : QDialog(parent), m_control(control), m_run(control), m_mode(mode)
{
    setObjectName(QStringLiteral("frmFindForm"));
    setWindowTitle(QStringLiteral("Find / Replace"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    JotterState &jotter = App().jotter;
    Settings &settings = App().settings;
    if (JotterFind::TakesSelection(jotter.JotterFindSelection))
        settings.JotterFindText = jotter.JotterFindSelection;

    m_lbl1 = new QLabel(QStringLiteral("Find"), this);
    m_lbl1->setObjectName(QStringLiteral("lbl1"));
    m_txtFind = MakeBox(QStringLiteral("txtFind"));
    m_lblReplace = new QLabel(QStringLiteral("Replace"), this);
    m_lblReplace->setObjectName(QStringLiteral("lblReplace"));
    m_txtReplace = MakeBox(QStringLiteral("txtReplace"));

    m_cmdFindNext = MakeButton(QStringLiteral("cmdFindNext"), QStringLiteral("&Find Next"));
    m_cmdReplace = MakeButton(QStringLiteral("cmdReplace"), QStringLiteral("&Replace"));
    m_cmdReplaceAll = MakeButton(QStringLiteral("cmdReplaceAll"), QStringLiteral("Replace &All"));
    m_chkCase = new QCheckBox(QStringLiteral("Case  &sensitive search ?"), this);
    m_chkCase->setObjectName(QStringLiteral("chkCase"));
    m_cmdGotoTop = MakeButton(QStringLiteral("cmdGotoTop"), QStringLiteral("&Goto to top"));
    m_cmdGotoOutset = MakeButton(QStringLiteral("cmdGotoOutset"), QStringLiteral("Goto &outset"));
    m_cmdCancel = MakeButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    m_userHistory = new QListWidget(this);
    m_userHistory->setObjectName(QStringLiteral("UserHistory"));
    m_userHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    m_userHistory->setFixedHeight(150);
    m_cmdCopyToFind = MakeButton(QStringLiteral("cmdCopyToFind"), QStringLiteral("Copy to Fi&nd"));
    m_cmdCopyToReplace =
        MakeButton(QStringLiteral("cmdCopyToReplace"), QStringLiteral("Copy to Re&place"));
    m_cmdClearHist = MakeButton(QStringLiteral("cmdClearHist"), QStringLiteral("Clear &History"));
    m_cmdReposition =
        MakeButton(QStringLiteral("cmdReposition"), QStringLiteral("Reposition this &window"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_lbl1, 0, 0);
    layout->addWidget(m_txtFind, 0, 1, 1, 2);
    layout->addWidget(m_cmdFindNext, 0, 3);
    layout->addWidget(m_lblReplace, 1, 0);
    layout->addWidget(m_txtReplace, 1, 1, 1, 2);
    layout->addWidget(m_cmdReplace, 1, 3);
    layout->addWidget(m_chkCase, 2, 1, 1, 2);
    layout->addWidget(m_cmdReplaceAll, 2, 3);
    layout->addWidget(m_cmdGotoTop, 3, 1);
    layout->addWidget(m_cmdGotoOutset, 3, 2);
    layout->addWidget(m_cmdCancel, 3, 3);
    layout->setRowMinimumHeight(4, 12);
    layout->addWidget(m_userHistory, 5, 0, 1, 3);
    auto *historyButtons = new QVBoxLayout;
    historyButtons->addWidget(m_cmdCopyToFind);
    historyButtons->addWidget(m_cmdCopyToReplace);
    historyButtons->addWidget(m_cmdClearHist);
    historyButtons->addStretch();
    historyButtons->addWidget(m_cmdReposition);
    layout->addLayout(historyButtons, 5, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_txtFind, &QLineEdit::textEdited, this, [this] { KeepOneLine(m_txtFind); });
    connect(m_txtReplace, &QLineEdit::textEdited, this, [this] { KeepOneLine(m_txtReplace); });
    connect(m_txtFind, &QLineEdit::textChanged, this, &frmFindForm::UpdateButtons);
    connect(m_txtReplace, &QLineEdit::textChanged, this, &frmFindForm::UpdateButtons);
    connect(m_cmdFindNext, &QPushButton::clicked, this, &frmFindForm::FindNextInText);
    connect(m_cmdReplace, &QPushButton::clicked, this, &frmFindForm::ReplaceFromCaret);
    connect(m_cmdReplaceAll, &QPushButton::clicked, this, &frmFindForm::ReplaceAll);
    connect(m_chkCase, &QCheckBox::toggled, this,
            [](bool exact) { App().jotter.JotterFindIgnoreCase = !exact; });
    connect(m_cmdGotoTop, &QPushButton::clicked, this, [this] { m_run.GotoTop(); });
    connect(m_cmdGotoOutset, &QPushButton::clicked, this,
            [this] { m_run.GotoOutset(int(m_txtFind->text().size())); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdClearHist, &QPushButton::clicked, this, &frmFindForm::ClearHistory);
    connect(m_cmdCopyToFind, &QPushButton::clicked, this, [this] { CopyEntryTo(m_txtFind); });
    connect(m_cmdCopyToReplace, &QPushButton::clicked, this, [this] { CopyEntryTo(m_txtReplace); });
    connect(m_cmdReposition, &QPushButton::clicked, this, &frmFindForm::Reposition);

    m_txtFind->setText(settings.JotterFindText);
    m_txtReplace->setText(settings.JotterReplaceText);
    const bool replacing = mode == Mode::Replace;
    m_txtReplace->setEnabled(replacing);
    m_lblReplace->setEnabled(replacing);
    UpdateButtons();
    m_chkCase->setChecked(!jotter.JotterFindIgnoreCase);
    m_userHistory->addItems(JotterFind::SortedHistory(jotter.JotterFindHistory));

    adjustSize();
    PlaceFindWindow();
    m_txtFind->setFocus();
}

QPushButton *frmFindForm::MakeButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    return button;
}

QLineEdit *frmFindForm::MakeBox(const QString &name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    QFont font(QStringLiteral("Cambria"));
    font.setPointSizeF(10.5);
    box->setFont(font);
    box->setMinimumWidth(300);
    box->installEventFilter(this);
    return box;
}

QStringList frmFindForm::HistoryShown() const
{
    QStringList entries;
    for (int i = 0; i < m_userHistory->count(); ++i)
        entries.append(m_userHistory->item(i)->text());
    return entries;
}

void frmFindForm::PlaceFindWindow()
{
    QScreen *screen = parentWidget() && !isVisible() ? parentWidget()->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    move(JotterFind::WindowTopLeft(App().jotter.FindWindowPlace, screen->availableGeometry(),
                                   frameGeometry().size()));
}

void frmFindForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_placedShown) {
        // Only a window on the screen knows its frame: place it again with it.
        m_placedShown = true;
        PlaceFindWindow();
    }
}

void frmFindForm::done(int result)
{
    if (!m_stored) {
        m_stored = true;
        QStringList entries = HistoryShown();
        JotterFind::StoreFindTexts(m_txtFind->text(), m_txtReplace->text(), entries);
        m_userHistory->clear();
        m_userHistory->addItems(entries);
    }
    QDialog::done(result);
}

bool frmFindForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == m_txtFind || box == m_txtReplace)) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // After the click that gave the focus, which would place the caret.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            const int k = key->key();
            const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
            const bool ours = enter || k == Qt::Key_F12 || k == Qt::Key_F3 || k == Qt::Key_Escape;
            const bool plain =
                !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
            if (event->type() == QEvent::ShortcutOverride) {
                // Keys of the boxes go before any shortcut of the windows behind.
                if (ours && plain)
                    event->accept();
                return false;
            }
            if (plain && BoxKey(box, k))
                return true;
            // Enter with Shift, Ctrl or Alt is the box's, which does nothing
            // with it: it must not reach a default button either.
            if (enter)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmFindForm::BoxKey(QLineEdit *box, int key)
{
    switch (key) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F12:
        // Only what the buttons allow: never a replacement with an empty text.
        if (box == m_txtFind && m_cmdFindNext->isEnabled())
            FindNextInText();
        else if (box == m_txtReplace && m_cmdReplace->isEnabled())
            ReplaceFromCaret();
        return true;
    case Qt::Key_F3:
        m_chkCase->setChecked(!m_chkCase->isChecked());
        return true;
    default:
        return false;
    }
}

void frmFindForm::KeepOneLine(QLineEdit *box)
{
    // A pasted text may hold line breaks; the settings file keeps the texts as lines.
    const QString text = box->text();
    const QString line = JotterFind::OneLine(text);
    if (line == text)
        return;
    const int removed = int(text.size() - line.size());
    const int cursor = box->cursorPosition();
    box->setText(line);
    box->setCursorPosition(std::clamp(cursor - removed, 0, int(line.size())));
}

void frmFindForm::UpdateButtons()
{
    const bool find = !m_txtFind->text().isEmpty();
    const bool replace = m_mode == Mode::Replace && find && !m_txtReplace->text().isEmpty();
    m_cmdFindNext->setEnabled(find);
    m_cmdReplace->setEnabled(replace);
    m_cmdReplaceAll->setEnabled(replace);
}

void frmFindForm::FindNextInText()
{
    m_run.FindNext(m_txtFind->text());
}

void frmFindForm::ReplaceFromCaret()
{
    if (m_run.ReplaceFromCaret(m_txtFind->text(), m_txtReplace->text()))
        accept();
}

void frmFindForm::ReplaceAll()
{
    if (m_run.ReplaceAll(m_txtFind->text(), m_txtReplace->text()))
        accept();
}

void frmFindForm::ClearHistory()
{
    if (ShowMessage(MessageIcon::Information, JotterFindTexts::ClearHistoryQuestion(), QString(),
                    MessageButton::Yes | MessageButton::No,
                    MessageButton::Yes) == MessageButton::Yes)
        m_userHistory->clear();
}

void frmFindForm::CopyEntryTo(QLineEdit *box)
{
    const QList<QListWidgetItem *> selected = m_userHistory->selectedItems();
    if (!selected.isEmpty())
        box->setText(selected.first()->text());
}

void frmFindForm::Reposition()
{
    qint16 &place = App().jotter.FindWindowPlace;
    place = JotterFind::NextWindowPlace(place);
    PlaceFindWindow();
}

void OpenFindDialog(TextControl &control, QWidget *owner)
{
    App().jotter.JotterFindSelection = control.SelText();
    {
        frmFindForm dialog(control, frmFindForm::Mode::Find, owner);
        dialog.exec();
    }
    control.setFocus();
}

void OpenReplaceDialog(TextControl &control, QWidget *owner)
{
    // Replacing goes on from the caret: a selection collapses to its end.
    if (control.SelLength() > 0)
        control.SetSelStart(control.SelStart() + control.SelLength());
    App().jotter.JotterFindSelection.clear();
    {
        frmFindForm dialog(control, frmFindForm::Mode::Replace, owner);
        dialog.exec();
    }
    control.setFocus();
}
