#pragma once

#include "messenger.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>

#include <array>

class QPlainTextEdit;
class QToolButton;

/**
 * The cell editor window: one cell's text in a large multi-line box. Leaving
 * with "&Save and exit" after a change asks whether the box replaces the cell
 * or is appended to it; "Exit, no save" asks before dropping a change; the
 * close box asks the save question. The result is DialogAccepted (LeaveCell,
 * AppendToCell or ReplaceCell) and CellEditText(); the table itself is
 * changed only by the caller.
 *
 * The window opens where it was last closed (CellEditorPlacement, in twips;
 * a part that is 0 comes from the main window) and stores its place again
 * whenever it closes.
 */
class frmEdOptions : public QDialog
{
    Q_OBJECT
public:
    /** DialogAccepted after the editor: the cell stays as it was. */
    static constexpr qint16 LeaveCell = 0;
    /** DialogAccepted after the editor: the box text is appended after one space. */
    static constexpr qint16 AppendToCell = 1;
    /** DialogAccepted after the editor: the box text replaces the cell's text. */
    static constexpr qint16 ReplaceCell = 2;

    /**
     * An editor holding @p cellText (line breaks as CR LF), placed from the
     * settings and @p parent's window; DialogAccepted becomes LeaveCell.
     */
    explicit frmEdOptions(const QString &cellText, QWidget *parent = nullptr);

    /**
     * The hand-over text: the cell's text while the editor is open, the box
     * text (line breaks as CR LF) after a save, empty after "Exit, no save".
     */
    QString CellEditText() const { return m_cellEditText; }
    /** True when the box text changed since the window filled it. */
    bool EditBoxChanged() const { return m_editBoxChanged; }
    /** The text box. */
    QPlainTextEdit *TextBox() const { return m_text; }

    /**
     * Inserts @p text at the caret of the box, the selection collapsed to the
     * caret first (what is selected stays).
     */
    void InsertAtCaret(const QString &text);

    /** "&Save and exit": asks replace or append after a change, then leaves. */
    void SaveAndLeave();
    /** "Exit, no save": asks before dropping a change, then leaves. */
    void LeaveWithoutSave();
    /** "Sho&rtcuts". */
    void ShowShortcuts();
    /** "&Date / time": the date and time window over the box. */
    void ShowDateTime();

    /** Any close request (the close box, Escape): asks the save question after a change, No as its default. */
    void reject() override;
    /** Closes the window, storing its place in CellEditorPlacement. */
    void done(int result) override;

    /** The window caption for the shortcut file @p shortcutFilePath. */
    static QString Caption(const QString &shortcutFilePath);
    /** The question asked before a changed text is saved (Yes replaces, No appends). */
    static QString ReplaceQuestion();
    /** The question asked before a changed text is dropped. */
    static QString ExitQuestion();
    /** DialogAccepted for an answer to the replace question; -1 when the window stays open. */
    static qint16 ResultOfAnswer(MessageButton answer);

    /**
     * The window's rectangle in pixels from @p placement (left, top, width,
     * height in twips): each part that is 0 is taken from @p mainWindow.
     */
    static QRect PlacedRect(const std::array<qint32, 4> &placement, const QRect &mainWindow);
    /**
     * Where the window opens: PlacedRect pulled back into @p screens (the
     * available areas, the primary first) when it is off them or too large.
     */
    static QRect OpeningRect(const std::array<qint32, 4> &placement, const QRect &mainWindow,
                             const QList<QRect> &screens);
    /** @p rect (pixels) as left, top, width and height in twips. */
    static std::array<qint32, 4> PlacementOf(const QRect &rect);

private:
    /** Asks replace or append, @p defaultButton taking Enter; false on Cancel (the window stays). */
    bool TakeBoxText(MessageButton defaultButton);
    /** Leaves, asking replace or append first after a change. */
    void LeaveAfterAsking(MessageButton defaultButton);
    /** The box text with CR LF line breaks, every other character as typed. */
    QString BoxText() const;
    QToolButton *MakePictureButton(const QString &name, const QString &tooltip, const QIcon &icon);

    QPlainTextEdit *m_text = nullptr;
    QString m_cellEditText;
    bool m_editBoxChanged = false;
};
