#pragma once

#include "jotterfindrun.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TextControl;

/**
 * "Find / Replace": finds text in the jotter and replaces it, modal over the
 * jotter. In find mode the replace box and the replace buttons stay
 * disabled. Find Next leaves the dialog open to step through the instances;
 * Replace, Replace All and Cancel close it. Every way of closing keeps the
 * find and replace texts in the settings and in the history.
 *
 * Keys in the two boxes (without Shift, Ctrl or Alt): Enter or F12 run Find
 * Next (find box) or Replace (replace box) while that button is enabled,
 * F3 turns the case setting over, Escape closes.
 */
class frmFindForm : public QDialog
{
    Q_OBJECT
public:
    /** Find only, or find and replace. */
    enum class Mode
    {
        Find,
        Replace
    };

    /**
     * Loads the dialog over @p control: the outset is the control's
     * selection start, a short selection kept by Find becomes the find text,
     * the boxes show the last texts, the history list the program's
     * history; the dialog stands at the program's window place.
     */
    frmFindForm(TextControl &control, Mode mode, QWidget *parent = nullptr);

    /** The history list as shown now, top down. */
    QStringList HistoryShown() const;
    /** This use's search (outset, replacements made ...). */
    const JotterFindRun &Run() const { return m_run; }

    /** Moves the dialog to the program's window place on its screen. */
    void PlaceFindWindow();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *MakeButton(const QString &name, const QString &caption);
    QLineEdit *MakeBox(const QString &name);
    bool BoxKey(QLineEdit *box, int key);
    void KeepOneLine(QLineEdit *box);
    void UpdateButtons();
    void FindNextInText();
    void ReplaceFromCaret();
    void ReplaceAll();
    void ClearHistory();
    void CopyEntryTo(QLineEdit *box);
    void Reposition();

    TextControl &m_control;
    JotterFindRun m_run;
    Mode m_mode;
    bool m_stored = false;
    bool m_placedShown = false;

    QLabel *m_lbl1 = nullptr;
    QLineEdit *m_txtFind = nullptr;
    QLabel *m_lblReplace = nullptr;
    QLineEdit *m_txtReplace = nullptr;
    QPushButton *m_cmdFindNext = nullptr;
    QPushButton *m_cmdReplace = nullptr;
    QPushButton *m_cmdReplaceAll = nullptr;
    QCheckBox *m_chkCase = nullptr;
    QPushButton *m_cmdGotoTop = nullptr;
    QPushButton *m_cmdGotoOutset = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QListWidget *m_userHistory = nullptr;
    QPushButton *m_cmdCopyToFind = nullptr;
    QPushButton *m_cmdCopyToReplace = nullptr;
    QPushButton *m_cmdClearHist = nullptr;
    QPushButton *m_cmdReposition = nullptr;
};

/** Find ("&Find...", Ctrl+F): the find dialog over @p control, modal over @p owner; the focus goes back to the text. */
void OpenFindDialog(TextControl &control, QWidget *owner);
/** Replace ("&Replace...", Ctrl+R). */
void OpenReplaceDialog(TextControl &control, QWidget *owner);
