#pragma once

#include <QDialog>

class QListWidget;
class QPlainTextEdit;

/**
 * The shortcut window: the lines of the shortcut file at
 * App().settings.ShortcutFilePath in a list, the chosen one inserted at the
 * caret of a text box (the cell editor's). It also switches to another
 * shortcut file and saves the list under a chosen name. The list lives only
 * while the window is open; the file is the lasting store.
 */
class frmShortcuts : public QDialog
{
    Q_OBJECT
public:
    /** A window inserting into @p target; loads the list and sets the caption. */
    explicit frmShortcuts(QPlainTextEdit &target, QWidget *parent = nullptr);

    /**
     * Fills the list from the shortcut file and selects the first entry. With
     * no file at the path the list stays as it is; a file that cannot be read
     * empties it and is reported.
     */
    void LoadShortcutList();
    /**
     * "&Copy item to edit box" (also a double click or Enter in the list): the
     * selection in the text box shrinks to its start and the chosen shortcut
     * goes in there; what was selected stays, after it. No entry, no insertion.
     */
    void InsertShortcut();
    /** "&Get short cut file": chooses another shortcut file and loads it. */
    void GetShortcutFile();
    /**
     * "Sa&ve short cuts": saves the list under a chosen name. Only a complete
     * save makes that name the shortcut file; a failure is reported and the old
     * file stays as it was.
     */
    void SaveShortcuts();

    /** The list of shortcuts (ShortCutList). */
    QListWidget *List() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** Makes the folder of the shortcut file the current directory, if it exists. */
    void EnterShortcutFolder();
    /** Runs the file choice of shortcut files in @p mode; true when a file was chosen. */
    bool ChooseShortcutFile(qint16 mode);
    void RestoreCurrentDir();
    void ShowCaption();

    QPlainTextEdit &m_target;
    QListWidget *m_list = nullptr;
};

/** Shows the shortcut window modally over @p owner, inserting into @p target. */
void ShowShortcuts(QPlainTextEdit &target, QWidget *owner);
