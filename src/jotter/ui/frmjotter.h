#pragma once

#include "messenger.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QTextCharFormat;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;
class TextButtonBar;
class TextControl;
class TextRuler;
class TextStatusBar;
struct TextKey;

/**
 * The jotter: Lattica's modal note editor over one document. JotterPath
 * (App().jotter) names the document and is the caption; whether the text
 * was altered is the document's own modification state, which every change
 * sets and set-up, New and a successful save clear.
 *
 * The window itself (layout, set-up, closing) is in frmjotter.cpp; its
 * menus, buttons and keys in jottermenus.cpp; the file commands in
 * jotterfiles.cpp; the editing and view commands in jotteredit.cpp.
 */
class frmJotter : public QDialog
{
    Q_OBJECT

public:
    /** Places the window as the settings keep it and sets up the document JotterPath or the hand-over names. */
    explicit frmJotter(QWidget *parent = nullptr);
    ~frmJotter() override;

    /** The editor (the text control of the window). */
    TextControl &ThisTextCtrl() { return *m_text; }

    /** Shows the file at JotterPath or the handed-over text in a fresh state. */
    void SetUpJotter();
    /** Whether the text differs from the last set-up, New or save. */
    bool JotterModified() const;
    /** Marks the text as altered or not. */
    void SetJotterModified(bool modified);
    /** The question before altered text is dropped: Yes, No or Cancel. */
    MessageButton AskToSaveAlteredText();
    /** Writes the text to JotterPath; false (reported) when it could not be written. */
    bool SaveJotterText();
    /** The file information window for @p path. */
    void ShowJotterFileInfo(const QString &path);

    // File commands (jotterfiles.cpp)
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileInfo();
    void DirectoryListing();
    void InsertFile();

    // Editing and view commands (jotteredit.cpp)
    void EditUndo();
    void EditCopy();
    void EditCut();
    void EditPaste();
    void EditDelete();
    void EditSelectAll();
    void CumulativeClipboard();
    void Find();
    void Replace();
    void ChooseFont();
    void SetViewMode();
    void ToggleLineEnds();
    void ParagraphValues();
    void ZoomSmaller();
    void ZoomLarger();
    void SetZoom(int percent);
    void InsertDate();
    void InsertTime();
    void InsertSymbol();
    void ChooseBackColour();
    void ChooseForeColour();
    void ExitJotter();
    void AlignText();
    void StyleElements();
    void IndentParagraph();
    void SetTabs();
    void PageSetup();
    void InsertTable();
    void EditTable();
    void AlterTableParams();
    void ImportDelimited();
    void ConvertToDelimited();
    void ShowClock();
    void ShowHelp();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void reject() override;

private:
    // jottermenus.cpp
    void BuildMenus(QMenuBar &bar);
    QWidget *BuildToolbar();
    void RefreshZoomChecks();
    void OnKeyDown(TextKey &key);

    // frmjotter.cpp
    void PlaceWindow();
    void ApplyColours();
    void ShowCaption();
    void StorePlacement();
    void ShowHandedText(const QString &text);

    // jotterfiles.cpp
    /** The question before altered text is dropped: true to go on (No, or Yes and saved). */
    bool ProceedAfterAlteredQuestion();
    bool SaveAsProposing(const QString &proposed);
    void RestoreCurrentDir();
    void LoadIntoEditor(const QString &path);

    // jotteredit.cpp
    void ChangeCase(bool upper);
    void ApplyToSelection(const std::function<void(QTextCharFormat &)> &change);
    void InsertDateTime(bool date);

    TextControl *m_text = nullptr;
    TextRuler *m_ruler = nullptr;
    TextButtonBar *m_buttonBar = nullptr;
    TextStatusBar *m_statusBar = nullptr;
    QLabel *m_leftStrip = nullptr;
    QMenu *m_zoomMenu = nullptr;
    QList<QAction *> m_zoomItems;
    /** What the document's load could not keep; asked about before it is saved over. */
    QStringList m_droppedParts;
    bool m_closeApproved = false;
};

/**
 * Whether the jotter can show @p text as a new text. Its layout cannot go
 * beyond a height (LayoutReach): a column of some million rows is too long.
 */
bool JotterCanShow(const QString &text);

/** Shows the jotter modally over @p owner on JotterPath, or on the hand-over the table commands left. */
void ShowJotter(QWidget *owner);

/** ShowJotter, letting @p prepare work on the jotter once it is set up and before it is shown. */
void ShowJotterWith(QWidget *owner, const std::function<void(frmJotter &)> &prepare);
