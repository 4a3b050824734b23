// The jotter's editing and view commands: the clipboard, fonts and colours,
// case and script changes, zoom and view modes, dates, times and symbols.

#include "frmjotter.h"

#include "accessories.h"
#include "appstate.h"
#include "colourdialogs.h"
#include "cumulativeclipboard.h"
#include "fontdialogs.h"
#include "frmasciibox.h"
#include "frmdatetype.h"
#include "frmfindform.h"
#include "helpviewer.h"
#include "jotterdatetime.h"
#include "jotterrules.h"
#include "textcontrol.h"

#include <QTextBlock>
#include <QTextCursor>

void frmJotter::EditUndo()
{
    m_text->undo();
}

void frmJotter::EditCopy()
{
    m_text->copy();
}

void frmJotter::EditCut()
{
    m_text->cut();
}

void frmJotter::EditPaste()
{
    m_text->paste();
}

void frmJotter::EditDelete()
{
    QTextCursor cursor = m_text->textCursor();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    else
        cursor.deleteChar();
    m_text->setTextCursor(cursor);
}

void frmJotter::EditSelectAll()
{
    m_text->SetSelStart(0);
    m_text->SetSelLength(int(m_text->Text().size()));
}

void frmJotter::CumulativeClipboard()
{
    CumulativeClipboardCommand(*m_text, this);
}

void frmJotter::Find()
{
    OpenFindDialog(*m_text, this);
}

void frmJotter::Replace()
{
    OpenReplaceDialog(*m_text, this);
}

void frmJotter::ShowClock()
{
    ::ShowClock(this);
    m_text->setFocus();
}

void frmJotter::ShowHelp()
{
    ShowHelpText(this);
    m_text->setFocus();
}

void frmJotter::ChooseFont()
{
    const QTextCharFormat current = m_text->currentCharFormat();
    QFont start = current.font();
    const FontDialogResult chosen = FontDialog().Choose(start, this);
    if (!chosen.accepted)
        return; // Cancel changes nothing
    const QFont font = chosen.font;
    ApplyToSelection([&font](QTextCharFormat &format) {
        format.setFontFamilies(QStringList{font.family()});
        if (font.pointSizeF() > 0)
            format.setFontPointSize(font.pointSizeF());
        format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
        format.setFontItalic(font.italic());
    });
}

void frmJotter::ApplyToSelection(const std::function<void(QTextCharFormat &)> &change)
{
    QTextCharFormat format;
    change(format);
    m_text->mergeCurrentCharFormat(format);
}

void frmJotter::ChangeCase(bool upper)
{
    QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection())
        return;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Run by run, so every run keeps its format; from the last one back, so
    // a run that changes its length ("ß" becomes "SS") moves none before it.
    struct Run
    {
        int position;
        int length;
    };
    QList<Run> runs;
    for (QTextBlock block = m_text->document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                runs.append({from, to - from});
        }
    }
    int newEnd = end;
    cursor.beginEditBlock();
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        QTextCursor part(m_text->document());
        part.setPosition(run->position);
        part.setPosition(run->position + run->length, QTextCursor::KeepAnchor);
        const QString text = part.selectedText();
        const QString changed = upper ? text.toUpper() : text.toLower();
        if (changed == text)
            continue;
        QTextCursor inside(m_text->document());
        inside.setPosition(run->position + 1);
        part.insertText(changed, inside.charFormat());
        newEnd += int(changed.size() - text.size());
    }
    cursor.endEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(newEnd, QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
}

void frmJotter::SetViewMode()
{
    JotterState &jotter = App().jotter;
    jotter.JotterViewMode = jotter.JotterViewMode == 0 ? 2 : 0;
    m_text->SetViewMode(jotter.JotterViewMode);
}

void frmJotter::ToggleLineEnds()
{
    m_text->SetShowControlChars(!m_text->ShowControlChars());
}

void frmJotter::ParagraphValues()
{
    m_text->ShowParagraphDialog();
}

void frmJotter::ZoomSmaller()
{
    SetZoom(JotterRules::SmallerZoom(m_text->Zoom()));
}

void frmJotter::ZoomLarger()
{
    SetZoom(JotterRules::LargerZoom(m_text->Zoom()));
}

void frmJotter::SetZoom(int percent)
{
    m_text->SetZoom(percent);
    RefreshZoomChecks();
}

void frmJotter::InsertDateTime(bool date)
{
    JotterState &jotter = App().jotter;
    Settings &settings = App().settings;
    qint16 &stored = date ? settings.JotterDateFormat : settings.JotterTimeFormat;
    qint16 &position = date ? jotter.DateListPosition : jotter.TimeListPosition;
    stored = -1;
    int index;
    if (date) {
        frmDateType dialog(position, this);
        index = dialog.Choose();
    } else {
        frmTimeType dialog(position, this);
        index = dialog.Choose();
    }
    if (index < 0)
        return;
    stored = qint16(index);
    position = qint16(index);
    const QStringList patterns = date ? JotterDateTime::DatePatterns() : JotterDateTime::TimePatterns();
    m_text->SetSelText(JotterDateTime::Format(patterns.at(index), QDateTime::currentDateTime(), QLocale::system()));
}

void frmJotter::InsertDate()
{
    InsertDateTime(true);
}

void frmJotter::InsertTime()
{
    InsertDateTime(false);
}

void frmJotter::InsertSymbol()
{
    JotterState &jotter = App().jotter;
    jotter.CharBoxResult.clear();
    ShowCharacterBox(this);
    const QString symbols = jotter.CharBoxResult;
    if (symbols.isEmpty())
        return;
    // All the characters in the box's font; typing goes on in the font before.
    QTextCursor cursor = m_text->textCursor();
    const QTextCharFormat before = cursor.charFormat();
    QTextCharFormat inBoxFont = before;
    inBoxFont.setFontFamilies(QStringList{jotter.CharBoxFontName});
    cursor.insertText(symbols, inBoxFont);
    m_text->setTextCursor(cursor);
    m_text->setCurrentCharFormat(before);
}

void frmJotter::ChooseBackColour()
{
    Settings &settings = App().settings;
    const ColourDialogResult chosen =
        ColourDialog().Choose(JotterRules::BackColourOf(settings.JotterBackColour), this);
    if (!chosen.accepted || !chosen.colour.isValid() || JotterRules::CodeOf(chosen.colour) == 0)
        return;
    settings.JotterBackColour = JotterRules::CodeOf(chosen.colour);
    ApplyColours();
}

void frmJotter::ChooseForeColour()
{
    Settings &settings = App().settings;
    const ColourDialogResult chosen = ColourDialog().Choose(QColor(), this);
    if (!chosen.accepted || !chosen.colour.isValid() || JotterRules::CodeOf(chosen.colour) == 0)
        return;
    settings.JotterTextColour = JotterRules::CodeOf(chosen.colour);
    ApplyColours();
}
