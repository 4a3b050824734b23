#pragma once

#include "helpmarkers.h"
#include "helpsearch.h"

#include <QDialog>
#include <QHash>
#include <QIcon>

class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

/**
 * The help viewer: the help file read-only beside a tree of its entries (the
 * "§" markers in the text), with find and next, a switch that hides the tree,
 * the background colour, the node pictures, the tree's font size and the
 * file information. Built afresh, from the file, at every opening.
 */
class frmTreeHelp : public QDialog
{
    Q_OBJECT

public:
    /** Opens on App().HelpFilePath, placed over @p owner's main window. */
    explicit frmTreeHelp(QWidget *owner = nullptr);

    /** Loads the file anew and builds the tree; the first entry is shown. */
    void BuildHelpTree();
    /** Selects the marker and title of the tree's current entry in the text. */
    void ShowHelpEntry();
    /** Looks for the find box's text from the top, ignoring case. */
    void Find();
    /** Looks for the last Find's text again, after the last hit, exactly as typed. */
    void Next();
    /** Hides or shows the tree ("&Window"). */
    void SwitchTree();
    /** Shows the file information frame ("&Info"). */
    void ShowInfo();
    /** Lets the user choose the background colour ("&Colours"). */
    void ChooseColours();
    /** Switches the node pictures between books and folders ("&Nodes"). */
    void SwitchNodePictures();
    /** Switches the tree's font between 8 and 10 points ("&Tree font"). */
    void SwitchTreeFont();

    /** The entries read from the text, in text order. */
    const QList<HelpEntry> &Entries() const { return m_entries; }
    bool TreeHidden() const { return m_treeHidden; }
    bool BookPictures() const { return m_books; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildMenus(QMenuBar &bar);
    void BuildInfoFrame();
    void ApplyLayout();
    void ApplyColours();
    void LoadNodePictures();
    void SelectInText(qsizetype position, qsizetype length);
    void ShowHit(const HelpHit &hit, const QString &what);
    QString PlainText() const;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_body = nullptr;
    QTreeWidget *m_tree = nullptr;
    QTextEdit *m_text = nullptr;
    QLineEdit *m_findBox = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_window = nullptr;
    QPushButton *m_exit = nullptr;
    QFrame *m_infoFrame = nullptr;
    QList<QLabel *> m_infoLines;

    QList<HelpEntry> m_entries;
    HelpSearch m_search;
    bool m_treeHidden = false;
    bool m_books = true;
    QIcon m_nodeIcon;
};
