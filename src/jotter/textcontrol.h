#pragma once

#include "documentformat.h"
#include "documentpage.h"
#include "documentread.h"
#include "safefile.h"

#include <QPointer>
#include <QTextEdit>

#include <memory>

class QTextTable;
class ZoomDevice;

/** A key as the editor's owner sees it before the editor handles it. */
struct TextKey
{
    int key = 0;                              ///< Qt::Key
    Qt::KeyboardModifiers modifiers;          ///< Shift, Ctrl, Alt ...
    QString text;                             ///< the character the key types, if any
    bool handled = false;                     ///< set by a handler: the editor does nothing with it
};

/**
 * The jotter's editor: a rich-text editor with the operations the jotter,
 * its dialogs and the table exports work with.
 *
 * Positions. Text() is the document's plain text with one character for
 * every paragraph break ("\n") and one for each table-cell boundary, so an
 * offset into Text() is a position for SelStart() and SelLength(), and
 * Text().mid(SelStart(), SelLength()) == SelText(). A CR LF, LF or CR written
 * through SetText() or SetSelText() becomes one paragraph break; CR LF
 * appears only where text leaves the editor: a cell's text read through
 * TableCellText(), a plain-text save and the clipboard.
 *
 * Zoom scales the view only: the document keeps its sizes, and a save at
 * 200% writes what a save at 100% writes.
 *
 * Keys. Every key press is offered to the owner first, through KeyDown()
 * and, for a key that types a character, KeyPress(); a handler that sets
 * TextKey::handled keeps the key from the editor. The owner sees a key
 * before the editor's own bindings (Ctrl+A, Ctrl+Z ...) and before the
 * window's shortcuts, so a key table of the owner decides.
 *
 * Tables are addressed by id, row and column from 1 (TextTables).
 */
class TextControl : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextControl(QWidget *parent = nullptr);
    ~TextControl() override;

    // Text and selection

    /** The whole text (see Positions above). */
    QString Text() const;
    /** Replaces the whole text by plain text @p text; the caret goes to its start. */
    void SetText(const QString &text);
    /**
     * Shows @p document, a new text made beforehand (FillPlainDocument fills
     * one on any thread), in place of the present one, with the editor's
     * default font and page; nothing to undo, the caret at its start. It is
     * laid out as it comes into view, so a text of a million lines shows at
     * once and the rest follows while the window answers.
     */
    void ShowNewText(std::unique_ptr<QTextDocument> document);
    /** Where the selection starts (the caret when nothing is selected), from 0. */
    int SelStart() const;
    /** Puts the caret at @p position (clamped to the text) with nothing selected. */
    void SetSelStart(int position);
    /** The length of the selection; 0 when nothing is selected. */
    int SelLength() const;
    /** Selects @p length characters from SelStart() (clamped to the text). */
    void SetSelLength(int length);
    /** The selected text, paragraph breaks as "\n". */
    QString SelText() const;
    /** Replaces the selection by plain text @p text in the format at the caret; the caret ends after it. */
    void SetSelText(const QString &text);
    /**
     * The text of the @p length characters from @p start (see Positions),
     * paragraph breaks as "\n"; what lies past the text's end is left out.
     * The selection stays as it is.
     */
    QString TextRange(int start, int length) const;
    /**
     * Replaces the @p length characters from @p start by plain text @p text
     * in the format there, as SetSelText does, without touching the
     * selection or the view (many replacements in one edit stay fast).
     */
    void ReplaceRange(int start, int length, const QString &text);
    /** The selection as an RTF file (empty RTF when nothing is selected). */
    QByteArray RTFSelText() const;
    /** Replaces the selection by the formatted content of RTF @p rtf; plain text when @p rtf is no RTF. */
    void SetRTFSelText(const QByteArray &rtf);

    // Files

    /**
     * Loads the file at @p path in @p format (1 plain text, 4 HTML, 5 RTF,
     * 9 Word) in place of the present text; on failure the text stays as
     * it was. The page the file names becomes the editor's page; a file
     * that names none keeps the present page.
     */
    DocumentReadResult LoadFile(const QString &path, DocumentFormat format);
    /**
     * Saves the text to @p path in @p format (1 plain text, 5 RTF), safely:
     * on failure the old file stays. Plain text goes in the encoding the
     * text was loaded in.
     */
    FileResult SaveFile(const QString &path, DocumentFormat format);
    /** What the last load could not keep (pictures of other kinds, fields ...). */
    DroppedContents Dropped() const { return m_dropped; }

    // Colours

    /** The background of the text (the page). */
    QColor BackColor() const;
    void SetBackColor(const QColor &colour);
    /** The colour of text that has none of its own. */
    QColor TextColour() const;
    void SetTextColour(const QColor &colour);
    /** The text colour at the caret / of the selection. */
    QColor ForeColor() const;
    void SetForeColor(const QColor &colour);

    // Paragraphs of the selection, lengths in twips

    int IndentLeft() const;
    int IndentRight() const;
    /** The first line's indent from IndentLeft(); negative for a hanging indent. */
    int IndentFirstLine() const;
    void SetIndents(int left, int right, int firstLine);
    /** The tab stops of the paragraph at the caret, twips from the text's left edge. */
    QList<int> TabStops() const;
    void SetTabStops(const QList<int> &positions);

    // Page, twips

    const DocumentPage &Page() const { return m_page; }
    void SetPage(const DocumentPage &page);
    int PageWidth() const { return m_page.widthTwips; }
    int PageMarginL() const { return m_page.leftTwips; }
    int PageMarginR() const { return m_page.rightTwips; }

    // View

    /** 0: lines wrap at the page's text width; 2: lines wrap at the window. */
    int ViewMode() const { return m_viewMode; }
    /** Takes 0 or 2; any other mode is taken as 0. */
    void SetViewMode(int mode);
    /** The view scale in percent. */
    int Zoom() const { return m_zoom; }
    /** Sets the view scale, kept within 10 .. 400 percent. */
    void SetZoom(int percent);
    /** Whether paragraph ends, line breaks, tabs and spaces are shown by marks. */
    bool ShowControlChars() const { return m_showControlChars; }
    void SetShowControlChars(bool show);
    /** The line (from 1) and column (from 1) of the caret within its paragraph. */
    int CaretLine() const;
    int CaretColumn() const;

    // Tables (TextTables): ids, rows and columns from 1

    /**
     * Inserts a table of @p rows x @p columns at the caret (@p position -1)
     * or at text position @p position, cells of equal width over the page's
     * text width. Gives the table's id, 0 when refused (inside a table, no
     * rows or columns).
     */
    int TableInsert(int rows, int columns, int position = -1);
    int TableRows(int table) const;
    int TableColumns(int table) const;
    /** A cell's text, paragraphs joined by CR LF; empty for no such cell. */
    QString TableCellText(int table, int row, int column) const;
    bool SetTableCellText(int table, int row, int column, const QString &text);
    /** A cell attribute (TextTables::Attribute); a cell without a background gives BackColor(). */
    int TableCellAttribute(int table, int row, int column, int attribute) const;
    bool SetTableCellAttribute(int table, int row, int column, int attribute, int value);
    /**
     * Gives the text of a cell the colour of code @p colour (ColourCode): the
     * text there now and what is typed or set there later.
     */
    bool SetTableCellTextColour(int table, int row, int column, int colour);
    /** The table at the caret; 0 outside tables or when the selection spans cells. */
    int TableAtInputPos() const;
    /** Whether the caret or the selection lies in a table. */
    bool InTable() const;
    int TableRowAtInputPos() const;
    int TableColAtInputPos() const;
    /** The text position of a cell's first character; -1 for no such cell. */
    int TableCellStart(int table, int row, int column) const;
    /** Deletes the table rows of the selection; false outside tables. */
    bool TableDeleteLines();
    /**
     * Makes the changes until EndEdit() one edit: one step to undo, one
     * relayout. Calls nest. Inside it, the id a TableInsert() gave reaches
     * that table; other ids name the tables as they were before the edit.
     */
    void BeginEdit();
    void EndEdit();

    // The editor's own dialogs

    /** The table dialog for the table at the caret; false (nothing shown) outside tables. */
    bool ShowTableDialog();
    /** The paragraph dialog for the paragraphs of the selection. */
    void ShowParagraphDialog();

signals:
    /** A key was pressed; set TextKey::handled to keep it from the editor. */
    void KeyDown(TextKey &key);
    /** A key that types a character was pressed and KeyDown() left it. */
    void KeyPress(TextKey &key);
    void ZoomChanged(int percent);
    void ViewModeChanged(int mode);
    void PageChanged();
    /** The shown text became altered or unaltered (whichever document shows). */
    void ModificationChanged(bool modified);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    bool OfferKey(const QKeyEvent &event);
    /** Sets the view's wrapping from the view mode, page and zoom; false when it was so already. */
    bool ApplyWrap();
    void ApplyZoom();
    void ApplyTextOptions(QTextDocument &document);
    QPaintDevice *LayoutDevice() const;
    void TakeDocument(std::unique_ptr<QTextDocument> document);
    void KeepLayoutInReach(double laidOutHeight);
    double LineSpacing() const;
    QTextTable *TableFor(int id) const;
    void KeepCellOutOfText();
    void StepOverBandJoint();

    DocumentPage m_page;
    int m_viewMode = 0;
    int m_zoom = 100;
    bool m_showControlChars = false;
    TextEncoding m_encoding = TextEncoding::Ansi;
    bool m_byteOrderMark = false;
    DroppedContents m_dropped;
    std::unique_ptr<QTextDocument> m_document;
    std::unique_ptr<ZoomDevice> m_zoomDevice;
    QTextCursor m_editCursor; // holds the open edit block
    int m_editDepth = 0;
    // The table inserted in the open edit block, which the document lists only once it ends.
    QPointer<QTextTable> m_newTable;
    int m_newTableId = 0;
    // The key the last shortcut check offered, so its key press is not offered twice.
    bool m_offerPending = false;
    int m_offeredKey = 0;
    Qt::KeyboardModifiers m_offeredModifiers;
    bool m_offeredHandled = false;
    // Where the caret was last, and in which column of a table, for StepOverBandJoint.
    int m_lastCaret = 0;
    int m_lastColumn = 0;
};
