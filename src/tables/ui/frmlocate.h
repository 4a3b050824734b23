#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct TableFindState;

/**
 * The rules of the find dialog's history, apart from the window: the texts
 * searched for while the program runs, kept in the find state as one text
 * (every entry followed by a carriage return) and shown as a sorted list.
 */
namespace LocateHistory {

/** The most entries the list takes; a text confirmed beyond them is still searched for. */
inline constexpr int MaxEntries = 24;

/**
 * The entries of the stored history @p stored, in the order shown: every
 * piece that ends with a carriage return (a piece after the last one is
 * dropped), sorted.
 */
QStringList Entries(const QString &stored);

/** The stored form of @p entries: each, in list order, followed by one carriage return. */
QString Stored(const QStringList &entries);

/**
 * Where @p text goes in the sorted list @p entries: letter case is ignored,
 * and texts that differ only in case stand in their exact order.
 */
qsizetype SortedPosition(const QStringList &entries, const QString &text);

/**
 * Confirms @p text: it becomes the text to find. An empty text ends there
 * (not accepted, the history not stored). Otherwise the text is accepted;
 * unless the list @p entries already holds MaxEntries or more, it is added in
 * its sorted place (not when an entry equal to it is there) and the list is
 * stored into @p find. Returns true when the list was stored.
 */
bool Confirm(const QString &text, QStringList &entries, TableFindState &find);

} // namespace LocateHistory

/**
 * "Locate string in table": asks for the text to find, with the case
 * setting and the history of the texts searched for in this run. Modal,
 * centred on its owner; on its closing the find state holds the text and
 * whether it was confirmed (TableFindAccepted).
 *
 * Keys in the entry box (without Shift, Ctrl or Alt): F3 turns the case
 * setting over, Enter or F12 confirm, Escape closes without storing the
 * history (so does the close box). In the history list: Enter copies the
 * selected entry into the entry box, Escape stores the history and closes.
 */
class frmLocate : public QDialog
{
    Q_OBJECT
public:
    /** Opens on the find state: not accepted yet, its case setting, its history. */
    explicit frmLocate(QWidget *parent = nullptr);

    /** The history list as shown now, top down. */
    QStringList HistoryShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *MakeButton(const QString &name, const QString &caption);
    QCheckBox *MakeCheckBox(const QString &name, const QString &caption, bool checked);
    bool EntryKey(int key);
    bool HistoryKey(int key);
    void Confirm();
    void CancelKeepingHistory();
    void CopyItem();
    void ClearHistory();
    void StoreHistory();
    void ShowHistory(const QStringList &entries);

    QLabel *m_userPrompt = nullptr;
    QLineEdit *m_locString = nullptr;
    QCheckBox *m_check1 = nullptr;
    QLabel *m_label1 = nullptr;
    QListWidget *m_userHistory = nullptr;
    QPushButton *m_cmdCopyItem = nullptr;
    QPushButton *m_cmdClearHist = nullptr;
    QPushButton *m_cmdFind = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QCheckBox *m_wholeCell = nullptr;
    QCheckBox *m_regularExpression = nullptr;
};
