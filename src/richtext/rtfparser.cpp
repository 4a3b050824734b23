/*
 * Reads RTF tokens one at a time and builds the content of a QTextDocument from them. Each token
 * goes to a handler that acts by the destination of the innermost group: text gathers into a
 * paragraph, picture data into a picture, names and components into the font and colour tables.
 * Formatting lives in a stack of group states, copied when a group opens and popped when it
 * closes, so a change of format ends with its group. Text bytes are buffered and must be decoded
 * before the font or the group changes. Ended paragraphs go to the table builder or to the
 * document's cursor, and the page is applied last.
 */
#include "rtfparser.h"

#include "rtfproperties.h"
#include "twips.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>

namespace {

// Lengths beyond about 12 metres are no document's; clamping keeps every sum in range.
constexpr int MaxTwips = 1 << 24;
// RTF's page defaults (Letter, 1.25 and 1 inch margins) for the sides a file leaves out.
constexpr int DefaultPaperWidth = 12240;
// Also used when a file gives only the other side: \paperw11906 without \paperh makes a page of
// 11906 by 15840 twips.
constexpr int DefaultPaperHeight = 15840;
// A paragraph keeps at most this many tab stops; a field instruction at most this much text.
constexpr int MaxTabStops = 64;
// Tested before a piece is appended, so an instruction can pass this length by its last piece.
constexpr int MaxInstruction = 4096;
// Counts the fields open inside one another at one moment, not those of the whole file, since a
// field leaves the list when its group closes.
constexpr int MaxFields = 32;
constexpr qsizetype MaxFontName = 256;

// Keeps the sign, for indents and line spacing that may be negative. Words for which a negative
// value has no meaning clamp from 0 instead.
int Length(const RtfToken &token) { return std::clamp(token.number, -MaxTwips, MaxTwips); }

// A toggle such as \b is on without a number and with any number but 0.
bool On(const RtfToken &token) { return !token.hasNumber || token.number != 0; }

// What the document loses when a group of @p word is read past.
DroppedContents LostWith(RtfWord word)
{
    // A word that loses nothing worth reporting falls to the default, whose empty flags leave the
    // caller's set unchanged. Object is missing here because its group is not read past.
    switch (word) {
    case RtfWord::Header: return DroppedContent::Headers;
    case RtfWord::Footer: return DroppedContent::Footers;
    case RtfWord::Footnote: return DroppedContent::Notes;
    case RtfWord::Annotation: return DroppedContent::Comments;
    case RtfWord::DrawingObject:
    case RtfWord::ShapeInstructions: return DroppedContent::Other;
    default: return {};
    }
}

// The UTF-16 unit of \uN: negative N stands for N + 65536, as 16-bit writers put it.
char16_t UnicodeUnit(int number)
{
    if (number < 0)
        number += 65536;
    return number >= 0 && number <= 0xFFFF ? char16_t(number) : char16_t(0xFFFD);
}

// Characters a QTextDocument gives a meaning of its own (block and frame
// marks, object places) or that no text holds; everything else is kept.
char16_t Clean(char16_t c)
{
    // The tab lies below 0x20 and so must be let through before the next test.
    if (c == u'\t')
        return c;
    // Zero tells AddText to leave the character out.
    if (c < 0x20)
        return 0;
    // A paragraph separator inside a run would count as the end of a block for QTextDocument. As a
    // line separator it still breaks the line but stays within the paragraph.
    if (c == 0x2029)
        return 0x2028;
    if (c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC)
        return 0xFFFD;
    return c;
}

// The unquoted words of a field instruction; "quoted parts" stay one word.
QStringList InstructionWords(const QString &instruction)
{
    // Splits at spaces outside quotes and drops the quotes themselves: HYPERLINK "a b" \l "x"
    // gives the four words HYPERLINK, a b, \l and x.
    QStringList words;
    QString word;
    bool quoted = false;
    // Tells that a word has begun even if it holds no characters yet: "" is then kept as an empty
    // word, while several spaces in a row add none.
    bool any = false;
    for (const QChar c : instruction) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c.isSpace()) {
            if (any)
                words.append(word);
            word.clear();
            any = false;
        } else {
            word.append(c);
            any = true;
        }
    }
    // The last word has no space after it to end it. An unclosed quote ends here too, with all
    // that followed it as one word.
    if (any)
        words.append(word);
    return words;
}

// The target of a HYPERLINK field: its address, "#name" for \l name, or both.
QString HyperlinkTarget(const QString &instruction)
{
    const QStringList words = InstructionWords(instruction);
    // Fields of other kinds give an empty target, and the caller then leaves their result
    // unlinked.
    if (words.isEmpty() || words.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return {};
    QString address;
    QString location;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &word = words.at(i);
        // A switch is a backslash and one letter. A longer word that begins with a backslash is
        // taken as the address, if there is none yet.
        if (word.startsWith(QLatin1Char('\\')) && word.size() == 2) {
            // Switches with an argument: \l location, \o tooltip, \t target frame.
            const QChar kind = word.at(1).toLower();
            // The bound covers a switch that ends the instruction without its argument; it is then
            // passed over like one that takes none.
            if (i + 1 < words.size() && (kind == QLatin1Char('l') || kind == QLatin1Char('o') ||
                                         kind == QLatin1Char('t'))) {
                if (kind == QLatin1Char('l'))
                    location = words.at(i + 1);
                // Steps over the argument, which would otherwise be taken for the address, as a
                // tooltip placed before it would be.
                ++i;
            }
        } else if (address.isEmpty()) {
            address = word;
        }
    }
    if (!location.isEmpty())
        return address + QLatin1Char('#') + location;
    return address;
}

} // namespace

RtfParser::RtfParser(QTextDocument &document) : m_document(document), m_cursor(&document)
{
    // This bottom state belongs to no group. CloseGroup pops only while more than one state is
    // left, so there is a state to read even outside all braces.
    m_stack.emplace_back();
}

// Runs once for each parser: m_finished is not set back, so a second call would find the loop
// already over. The result names the kinds of content that were left out.
DroppedContents RtfParser::Read(QByteArrayView rtf, bool rawUtf8)
{
    // Concerns only the bytes that stand in the file as they are. Bytes written as \'hh are
    // decoded by code page in either case.
    m_rawUtf8 = rawUtf8;
    // One edit block: a layout attached to the document works once, at the end.
    m_cursor.beginEditBlock();
    RtfTokenizer tokenizer(rtf);
    while (!m_finished) {
        const RtfToken token = tokenizer.Next();
        switch (token.kind) {
        case RtfToken::Kind::End: m_finished = true; break;
        case RtfToken::Kind::GroupStart: OpenGroup(); break;
        case RtfToken::Kind::GroupEnd: CloseGroup(); break;
        case RtfToken::Kind::Text: OnText(token.bytes); break;
        case RtfToken::Kind::HexByte: OnHexByte(token.byte); break;
        case RtfToken::Kind::Binary: OnBinary(token.bytes); break;
        case RtfToken::Kind::ControlSymbol: OnSymbol(token.symbol); break;
        case RtfToken::Kind::ControlWord: OnWord(token); break;
        }
    }
    // A file cut short still gives what it holds: close what is open.
    FlushBytes();
    m_skipFrom = 0;
    // Each call lowers m_depth by one, so the loop ends. Closing this way also commits a font,
    // colour or picture whose group the file left open.
    while (m_depth > 0)
        CloseGroup();
    // Catches text that stood outside any group, or in an outermost group whose end was read past:
    // CloseGroup ends no paragraph for those.
    if (!m_paragraph.IsEmpty())
        EndParagraph(false);
    // A table is otherwise written out when the next ordinary paragraph arrives; one at the very
    // end of the file has no such paragraph after it.
    FinishTable();
    ApplyPage();
    m_cursor.endEditBlock();
    return m_dropped;
}

void RtfParser::OpenGroup()
{
    // The waiting bytes belong to the outer group and have to be decoded while its font is in
    // force.
    FlushBytes();
    m_fallbackLeft = 0;
    m_starPending = false;
    // Counted for groups that get no state as well, so that each closing brace still finds its
    // match.
    ++m_depth;
    // Groups inside a skipped one, or beyond the depth limit, push nothing. CloseGroup works out
    // from the same two conditions whether there is a state to pop, so the two must change
    // together.
    if (m_skipFrom > 0 || m_depth > MaxDepth)
        return;
    RtfGroupState state = State();
    // These flags belong to the group that held the \field or \pict itself. Copied into a nested
    // group, they would end the field or the picture at the first inner brace.
    state.opensField = false;
    state.opensPicture = false;
    m_stack.push_back(std::move(state));
}

void RtfParser::CloseGroup()
{
    FlushBytes();
    m_fallbackLeft = 0;
    m_starPending = false;
    // A closing brace too many has nothing to close.
    if (m_depth == 0)
        return;
    // Remembered before m_skipFrom is cleared below, since the test for a pushed state still needs
    // it.
    const bool skipping = m_skipFrom > 0;
    // The document's last paragraph takes the properties in force at its end,
    // before the document's group gives them up.
    if (m_depth == 1 && !skipping && !m_paragraph.IsEmpty())
        EndParagraph(false);
    // The group where skipping began has a state; those opened inside it have none. With
    // m_skipFrom at 3, the closes at depths 5 and 4 pop nothing and the one at depth 3 pops.
    const bool pushed = m_depth <= MaxDepth && (!skipping || m_depth == m_skipFrom);
    if (skipping && m_depth == m_skipFrom)
        m_skipFrom = 0;
    --m_depth;
    if (pushed && m_stack.size() > 1) {
        // Popped before the work below, so that FinishPicture sees the destination of the
        // surrounding group and puts the picture into that group's text.
        const RtfGroupState closing = std::move(m_stack.back());
        m_stack.pop_back();
        // Saves a last name that had no semicolon. Nested entry groups inherit this destination
        // and come here too; after a semicolon the name is empty and nothing is added.
        if (closing.destination == RtfDestination::FontTable)
            CommitFont();
        // Only a colour with components counts here. Without this test the end of the table would
        // add one more automatic entry after the last semicolon.
        if (closing.destination == RtfDestination::ColorTable && m_colourGiven)
            CommitColour();
        if (closing.opensPicture)
            FinishPicture();
        if (closing.opensField && !m_fields.isEmpty())
            m_fields.removeLast();
    }
    // The file's outermost group is the document; anything after it is not.
    if (m_depth == 0)
        m_finished = true;
}

void RtfParser::SkipGroup()
{
    // Skipping lasts until the group at this depth closes; 0 means that nothing is skipped.
    // Outside all groups there is no closing brace to wait for, so the call does nothing there.
    if (m_depth > 0)
        m_skipFrom = m_depth;
}

void RtfParser::OnText(QByteArrayView bytes)
{
    if (m_skipFrom > 0)
        return;
    if (m_fallbackLeft > 0) {
        const qsizetype passed = std::min<qsizetype>(m_fallbackLeft, bytes.size());
        m_fallbackLeft -= int(passed);
        bytes = bytes.sliced(passed);
        if (bytes.isEmpty())
            return;
    }
    switch (State().destination) {
    case RtfDestination::Text:
    case RtfDestination::FieldInstruction:
        AddBytes(bytes, true);
        break;
    case RtfDestination::FontTable:
        for (const char c : bytes) {
            // A semicolon ends the entry, and one token may hold several entries. Bytes past the
            // length limit are dropped, but the semicolon is still seen.
            if (c == ';')
                CommitFont();
            else if (m_fontName.size() < MaxFontName)
                m_fontName.append(c);
        }
        break;
    case RtfDestination::ColorTable:
        // The components come as control words; in the text only the semicolons matter, each of
        // which ends one entry, empty or not.
        for (const char c : bytes) {
            if (c == ';')
                CommitColour();
        }
        break;
    case RtfDestination::Picture:
        AddPictureHex(bytes);
        break;
    }
}

void RtfParser::OnHexByte(unsigned char byte)
{
    if (m_skipFrom > 0)
        return;
    // An escaped byte counts as one fallback character, just as a plain one does.
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        return;
    }
    const char c = static_cast<char>(byte);
    switch (State().destination) {
    case RtfDestination::Text:
    case RtfDestination::FieldInstruction:
        // Bytes gather here over several calls without a flush between them, so the two halves of
        // a double-byte character written as two escapes are decoded together.
        AddBytes(QByteArrayView(&c, 1), false);
        break;
    // An escaped semicolon is part of the name; only a plain one, in OnText, ends the entry.
    case RtfDestination::FontTable:
        if (m_fontName.size() < MaxFontName)
            m_fontName.append(c);
        break;
    default:
        break;
    }
}

void RtfParser::OnBinary(QByteArrayView bytes)
{
    if (m_skipFrom > 0)
        return;
    FlushBytes();
    // Binary data counts as a single fallback character, however long it is.
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        return;
    }
    if (State().destination != RtfDestination::Picture || m_picture.tooBig)
        return;
    // Tested before appending, so the limit is not passed even for a moment. The data is let go at
    // once, and tooBig makes later data ignored and FinishPicture report the loss.
    if (m_picture.data.size() + bytes.size() > MaxPictureBytes) {
        m_picture.tooBig = true;
        m_picture.data.clear();
        return;
    }
    m_picture.data.append(bytes);
}

void RtfParser::OnSymbol(char symbol)
{
    if (m_skipFrom > 0)
        return;
    FlushBytes();
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        return;
    }
    // Only remembered: the control word that follows decides whether the group is read or passed
    // over.
    if (symbol == '*') {
        m_starPending = true;
        return;
    }
    m_starPending = false;
    const RtfDestination destination = State().destination;
    // Escaped braces and backslashes are plain characters and count in field instructions too:
    // there, \\l in the file becomes the switch \l.
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
        if (destination != RtfDestination::FontTable)
            AddChar(char16_t(symbol));
        else if (m_fontName.size() < MaxFontName)
            m_fontName.append(symbol);
        return;
    }
    if (destination != RtfDestination::Text)
        return;
    switch (symbol) {
    case '~': AddChar(0x00A0); break;
    case '_': AddChar(0x2011); break;
    case '-': AddChar(0x00AD); break;
    case '\t': AddChar(u'\t'); break;
    // A backslash at the end of a line means the same as \par.
    case '\r':
    case '\n': EndParagraph(false); break;
    default: break;
    }
}

void RtfParser::OnWord(const RtfToken &token)
{
    if (m_skipFrom > 0)
        return;
    // The word may change the font or the code page, and the bytes before it were written under
    // the old one.
    FlushBytes();
    // A control word within the fallback counts as one character and is not carried out.
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        return;
    }
    const bool starred = m_starPending;
    m_starPending = false;
    const RtfWord word = RtfWordNamed(token.word);
    // Asked before the star is looked at, so that known destinations such as {\*\fldinst ...} are
    // entered and not skipped.
    if (OnDestinationWord(word))
        return;
    if (starred) {
        // {\*\unknown ...}: a destination this reader does not know; read past it.
        SkipGroup();
        return;
    }
    RtfGroupState &state = State();
    if (word == RtfWord::UnicodeSkip) {
        state.unicodeSkip = std::clamp(token.number, 0, 16);
        return;
    }
    switch (state.destination) {
    case RtfDestination::Text:
        // Each handler returns false for a word it does not know, and the next one is asked. A
        // word none of them takes may still be one for the whole document, in the switch at the
        // end.
        if (OnTextWord(word, token) || OnCharacterWord(word, token) || OnParagraphWord(word, token) ||
            OnTableWord(word, token))
            return;
        break;
    case RtfDestination::FieldInstruction:
        if (word == RtfWord::Unicode) {
            AddChar(UnicodeUnit(token.number));
            m_fallbackLeft = state.unicodeSkip;
        }
        return;
    case RtfDestination::FontTable:
        if (word == RtfWord::Font) {
            // Saves the previous entry, in case it had no semicolon, before the index and code
            // page change. The code page is then cleared so that it does not carry over to this
            // font.
            CommitFont();
            m_fontIndex = token.number;
            m_fontCodePage = 0;
        } else if (word == RtfWord::FontCharset) {
            m_fontCodePage = RtfCharsetCodePage(token.number);
        } else if (word == RtfWord::FontCodePage) {
            m_fontCodePage = std::max(0, token.number);
        } else if (word == RtfWord::Unicode && m_fontName.size() < MaxFontName) {
            // A name in \uN: the bytes so far in their code page, then the character.
            m_fontNameText += FontNameBytes();
            // The fallback count is set only after the character is stored, and so applies to what
            // follows it.
            m_fontNameText += QChar(UnicodeUnit(token.number));
            m_fallbackLeft = state.unicodeSkip;
        }
        return;
    case RtfDestination::ColorTable:
        if (word == RtfWord::Red || word == RtfWord::Green || word == RtfWord::Blue) {
            const int value = std::clamp(token.number, 0, 255);
            (word == RtfWord::Red ? m_red : word == RtfWord::Green ? m_green : m_blue) = value;
            // Tells black, given as \red0\green0\blue0, from an entry with no components at all.
            m_colourGiven = true;
        }
        return;
    case RtfDestination::Picture:
        OnPictureWord(word, token);
        return;
    }

    // Words of the document as a whole (they stand in its own group).
    switch (word) {
    case RtfWord::AnsiCodePage:
        // Zero, a negative number or one that is absent and read as zero is no code page, so the
        // default is used.
        m_documentCodePage = token.number > 0 ? token.number : RtfDefaultCodePage;
        break;
    case RtfWord::Mac: m_documentCodePage = 10000; break;
    case RtfWord::Pc: m_documentCodePage = 437; break;
    case RtfWord::Pca: m_documentCodePage = 850; break;
    case RtfWord::Ansi: m_documentCodePage = RtfDefaultCodePage; break;
    case RtfWord::DefaultFont: m_formats.SetDefaultFont(token.number); break;
    // Zero counts as not given when the page is applied.
    case RtfWord::PaperWidth: m_paperWidth = std::clamp(token.number, 0, MaxTwips); break;
    case RtfWord::PaperHeight: m_paperHeight = std::clamp(token.number, 0, MaxTwips); break;
    // The order in the array is left, right, top, bottom, and ApplyPage relies on it. A margin of
    // 0 is a given margin, unlike a paper size of 0.
    case RtfWord::MarginLeft: m_margins[0] = std::clamp(token.number, 0, MaxTwips); break;
    case RtfWord::MarginRight: m_margins[1] = std::clamp(token.number, 0, MaxTwips); break;
    case RtfWord::MarginTop: m_margins[2] = std::clamp(token.number, 0, MaxTwips); break;
    case RtfWord::MarginBottom: m_margins[3] = std::clamp(token.number, 0, MaxTwips); break;
    default: break;
    }
}

// Returns true when the word has been dealt with, which also keeps OnWord from skipping a starred
// group.
bool RtfParser::OnDestinationWord(RtfWord word)
{
    RtfGroupState &state = State();
    // Past the depth limit a group has no state of its own to switch, so a
    // destination there is read past rather than taking over its parent.
    const bool ownState = m_depth <= MaxDepth;
    auto enter = [&](RtfDestination destination) {
        if (ownState)
            state.destination = destination;
        else
            SkipGroup();
    };
    switch (word) {
    case RtfWord::FontTable:
        enter(RtfDestination::FontTable);
        // A name that comes before any \fN has no number to be stored under; CommitFont ignores it
        // while the index is negative.
        m_fontIndex = -1;
        m_fontName.clear();
        m_fontNameText.clear();
        return true;
    case RtfWord::ColourTable:
        enter(RtfDestination::ColorTable);
        m_colourGiven = false;
        m_red = m_green = m_blue = 0;
        return true;
    case RtfWord::SkippedDestination:
    case RtfWord::Header:
    case RtfWord::Footer:
    case RtfWord::Footnote:
    case RtfWord::Annotation:
    case RtfWord::DrawingObject:
    case RtfWord::ShapeInstructions:
        m_dropped |= LostWith(word);
        SkipGroup();
        return true;
    case RtfWord::Object:
        // The object itself is lost; its \result (a picture or text) is read.
        m_dropped |= DroppedContent::Objects;
        return true;
    // The group keeps the destination it inherited, so what it holds, such as a nested \pict, is
    // read as part of the text.
    case RtfWord::ShapePicture:
    case RtfWord::ObjectResult:
        return true;
    case RtfWord::Field:
        // A field that cannot be followed still shows its result, as plain text.
        if (!ownState || m_fields.size() >= MaxFields)
            return true;
        state.opensField = true;
        // The instruction and result groups stand directly inside this one, so they find their
        // field by its depth being one less than their own.
        m_fields.append({m_depth, QString()});
        return true;
    case RtfWord::FieldInstruction:
        // An instruction outside its field, or inside something other than text, is skipped so
        // that its words do not appear in the document.
        if (!ownState || m_fields.isEmpty() || m_fields.last().depth != m_depth - 1 ||
            state.destination != RtfDestination::Text)
            SkipGroup();
        else
            enter(RtfDestination::FieldInstruction);
        return true;
    case RtfWord::FieldResult:
        if (ownState && !m_fields.isEmpty() && m_fields.last().depth == m_depth - 1 &&
            state.destination == RtfDestination::Text) {
            // The instruction has to come before the result in the file, since the target is taken
            // from what has been gathered so far.
            const QString target = HyperlinkTarget(m_fields.last().instruction);
            // Set in the character state, so nested groups inherit the link and it ends when the
            // result group closes.
            if (!target.isEmpty())
                state.chars.href = target;
        }
        return true;
    case RtfWord::Picture:
        if (state.destination != RtfDestination::Text) {
            SkipGroup();
            return true;
        }
        enter(RtfDestination::Picture);
        if (ownState) {
            state.opensPicture = true;
            // Starts from an empty picture, so that no size, scale or half byte of an earlier one
            // is left.
            m_picture = Picture();
        }
        return true;
    default:
        return false;
    }
}

bool RtfParser::OnTextWord(RtfWord word, const RtfToken &token)
{
    switch (word) {
    case RtfWord::Par:
    case RtfWord::Section:
        // In abc\page\par def, the \page has already ended abc. The \par right after it would add
        // an empty paragraph, so it is swallowed; a second \par does make one.
        if (m_afterPageBreak && m_paragraph.IsEmpty()) {
            m_afterPageBreak = false;
            return true;
        }
        EndParagraph(false);
        return true;
    case RtfWord::Page:
        if (!m_paragraph.IsEmpty()) {
            EndParagraph(false);
            m_afterPageBreak = true;
        }
        // The break goes to the next paragraph that ends. On an empty paragraph \page does nothing
        // but set this.
        m_pageBreakPending = true;
        return true;
    case RtfWord::Line: AddChar(0x2028); return true;
    case RtfWord::Tab: AddChar(u'\t'); return true;
    case RtfWord::Cell:
        // Run even when the paragraph is empty, so each \cell hands the table a paragraph before
        // its cell ends.
        EndParagraph(true);
        m_table.EndCell();
        return true;
    case RtfWord::NestCell:
        // Inner tables are flattened: each of their cells is a paragraph of the outer cell.
        EndParagraph(true);
        return true;
    case RtfWord::NestRow:
        if (!m_paragraph.IsEmpty())
            EndParagraph(true);
        return true;
    case RtfWord::Row:
        // Text after the last \cell has no mark of its own; it becomes one more cell and is not
        // lost.
        if (!m_paragraph.IsEmpty()) {
            EndParagraph(true);
            m_table.EndCell();
        }
        // The definition is replaced only by the next \trowd, so rows that state none reuse the
        // last one.
        m_table.EndRow(m_row);
        return true;
    case RtfWord::Unicode:
        AddChar(UnicodeUnit(token.number));
        m_fallbackLeft = State().unicodeSkip;
        return true;
    case RtfWord::FootnoteMark:
        // The notes themselves are skipped, and a mark inside a skipped note does not come here,
        // so only the marks in the text are counted.
        AddText(QString::number(++m_footnoteNumber));
        return true;
    case RtfWord::EmDash: AddChar(0x2014); return true;
    case RtfWord::EnDash: AddChar(0x2013); return true;
    case RtfWord::EmSpace: AddChar(0x2003); return true;
    case RtfWord::EnSpace: AddChar(0x2002); return true;
    case RtfWord::QuarterEmSpace: AddChar(0x2005); return true;
    case RtfWord::Bullet: AddChar(0x2022); return true;
    case RtfWord::LeftQuote: AddChar(0x2018); return true;
    case RtfWord::RightQuote: AddChar(0x2019); return true;
    case RtfWord::LeftDoubleQuote: AddChar(0x201C); return true;
    case RtfWord::RightDoubleQuote: AddChar(0x201D); return true;
    case RtfWord::ZeroWidthJoiner: AddChar(0x200D); return true;
    case RtfWord::ZeroWidthNonJoiner: AddChar(0x200C); return true;
    case RtfWord::LeftToRightMark: AddChar(0x200E); return true;
    case RtfWord::RightToLeftMark: AddChar(0x200F); return true;
    default: return false;
    }
}

bool RtfParser::OnCharacterWord(RtfWord word, const RtfToken &token)
{
    RtfCharState &chars = State().chars;
    switch (word) {
    case RtfWord::Plain: {
        // A link stays a link to the end of its field result.
        const QString href = chars.href;
        chars = RtfCharState();
        chars.href = href;
        return true;
    }
    case RtfWord::Font: chars.font = token.number; return true;
    // Counted in half points: \fs24 is 12 points, which is also the size when no number is given.
    case RtfWord::FontSize: chars.halfPoints = token.hasNumber ? std::clamp(token.number, 1, 3276) : 24; return true;
    case RtfWord::Bold: chars.bold = On(token); return true;
    case RtfWord::Italic: chars.italic = On(token); return true;
    case RtfWord::Underline:
    case RtfWord::UnderlineOther:
    case RtfWord::UnderlineDotted:
    case RtfWord::UnderlineDashed:
    case RtfWord::UnderlineWavy: {
        // Double, thick and word underlines have no line of their own here: single.
        const RtfCharState::Underline kind = word == RtfWord::UnderlineDotted   ? RtfCharState::DottedUnderline
                                             : word == RtfWord::UnderlineDashed ? RtfCharState::DashedUnderline
                                             : word == RtfWord::UnderlineWavy   ? RtfCharState::WavyUnderline
                                                                                : RtfCharState::SingleUnderline;
        chars.underline = On(token) ? kind : RtfCharState::NoUnderline;
        return true;
    }
    case RtfWord::UnderlineNone: chars.underline = RtfCharState::NoUnderline; return true;
    case RtfWord::Strike:
    case RtfWord::StrikeDouble: chars.strike = On(token); return true;
    case RtfWord::Superscript: chars.vertical = RtfCharState::Superscript; return true;
    case RtfWord::Subscript: chars.vertical = RtfCharState::Subscript; return true;
    case RtfWord::NoSuperSub: chars.vertical = RtfCharState::Baseline; return true;
    case RtfWord::Up:
        chars.vertical = !token.hasNumber || token.number > 0 ? RtfCharState::Superscript : RtfCharState::Baseline;
        return true;
    case RtfWord::Down:
        chars.vertical = !token.hasNumber || token.number > 0 ? RtfCharState::Subscript : RtfCharState::Baseline;
        return true;
    // One field holds both kinds of capitals, so the later of \caps and \scaps decides.
    case RtfWord::Caps: chars.caps = On(token) ? RtfCharState::AllCaps : RtfCharState::NoCaps; return true;
    case RtfWord::SmallCaps: chars.caps = On(token) ? RtfCharState::SmallCaps : RtfCharState::NoCaps; return true;
    case RtfWord::Foreground: chars.foreground = token.number; return true;
    case RtfWord::Background:
    // Shading and highlight share one field, and the later word wins. The index is kept as it is
    // and turned into a colour when the format is made.
    case RtfWord::Highlight: chars.background = token.number; return true;
    default: return false;
    }
}

bool RtfParser::OnParagraphWord(RtfWord word, const RtfToken &token)
{
    RtfParagraphState &paragraph = State().paragraph;
    switch (word) {
    // Puts back every paragraph property, the tab stops and the table flag included, so \intbl has
    // to come after \pard.
    case RtfWord::Pard: paragraph = RtfParagraphState(); return true;
    case RtfWord::AlignLeft: paragraph.alignment = RtfParagraphState::Left; return true;
    case RtfWord::AlignCentre: paragraph.alignment = RtfParagraphState::Centre; return true;
    case RtfWord::AlignRight: paragraph.alignment = RtfParagraphState::Right; return true;
    case RtfWord::AlignJustify: paragraph.alignment = RtfParagraphState::Justify; return true;
    case RtfWord::LeftIndent: paragraph.leftIndent = Length(token); return true;
    case RtfWord::RightIndent: paragraph.rightIndent = Length(token); return true;
    case RtfWord::FirstIndent: paragraph.firstIndent = Length(token); return true;
    case RtfWord::SpaceBefore: paragraph.spaceBefore = std::clamp(token.number, 0, MaxTwips); return true;
    case RtfWord::SpaceAfter: paragraph.spaceAfter = std::clamp(token.number, 0, MaxTwips); return true;
    case RtfWord::LineSpacing: paragraph.lineSpacing = Length(token); return true;
    case RtfWord::LineMultiple: paragraph.lineMultiple = On(token); return true;
    case RtfWord::TabRight: paragraph.nextTabType = QTextOption::RightTab; return true;
    case RtfWord::TabCentre: paragraph.nextTabType = QTextOption::CenterTab; return true;
    case RtfWord::TabDecimal: paragraph.nextTabType = QTextOption::DelimiterTab; return true;
    case RtfWord::TabStop:
    case RtfWord::BarTab: {
        const QTextOption::TabType type = word == RtfWord::BarTab ? QTextOption::LeftTab : paragraph.nextTabType;
        // An alignment word counts for one stop only: \tqr\tx1440\tx2880 gives a right tab at 1440
        // and a left one at 2880. It is used up even when the stop itself is over the limit and
        // dropped.
        paragraph.nextTabType = QTextOption::LeftTab;
        if (paragraph.tabs.size() < MaxTabStops) {
            const QChar delimiter = type == QTextOption::DelimiterTab ? QLatin1Char('.') : QChar();
            paragraph.tabs.append(QTextOption::Tab(Twips::ToPixels(std::clamp(token.number, 0, MaxTwips)),
                                                   type, delimiter));
        }
        return true;
    }
    case RtfWord::InTable: paragraph.inTable = true; return true;
    // Nested tables are flattened, so each level above 0 means the same: inside the table.
    case RtfWord::TableLevel: paragraph.inTable = token.number > 0; return true;
    case RtfWord::PageBreakBefore: paragraph.pageBreakBefore = On(token); return true;
    default: return false;
    }
}

bool RtfParser::OnTableWord(RtfWord word, const RtfToken &token)
{
    RtfCellDefinition &cell = m_cellDefinition;
    // A cell or a row keeps one width for all its sides, the widest given: 10 and then 15 leaves
    // 15, and so does 15 and then 10.
    auto widen = [&token](int &border) { border = std::max(border, std::clamp(token.number, 0, MaxTwips)); };
    switch (word) {
    case RtfWord::RowDefaults:
        m_row = RtfRowDefinition();
        cell = RtfCellDefinition();
        m_borderTarget = BorderTarget::None;
        return true;
    case RtfWord::RowLeft: m_row.leftTwips = Length(token); return true;
    case RtfWord::RowGap: m_row.gapTwips = std::clamp(token.number, 0, MaxTwips); return true;
    case RtfWord::RowAlignLeft: m_row.alignment = Qt::AlignLeft; return true;
    case RtfWord::RowAlignCentre: m_row.alignment = Qt::AlignHCenter; return true;
    case RtfWord::RowAlignRight: m_row.alignment = Qt::AlignRight; return true;
    case RtfWord::CellRight:
        // This word closes the definition of a cell: the properties before it belong to the cell
        // it ends, and the next cell starts afresh. Cells past the column limit are read but not
        // kept.
        cell.rightTwips = Length(token);
        if (m_row.cells.size() < RtfTableBuilder::MaxColumns)
            m_row.cells.append(cell);
        cell = RtfCellDefinition();
        m_borderTarget = BorderTarget::None;
        return true;
    // Looked up at once, so the colour table has to stand before the row in the file.
    case RtfWord::CellBackground: cell.background = m_formats.Colour(token.number); return true;
    case RtfWord::CellPaddingLeft: cell.paddingLeftTwips = std::clamp(token.number, 0, MaxTwips); return true;
    case RtfWord::CellPaddingRight: cell.paddingRightTwips = std::clamp(token.number, 0, MaxTwips); return true;
    case RtfWord::CellMergeFirst: cell.mergeFirst = true; return true;
    case RtfWord::CellMerge: cell.mergePrevious = true; return true;
    case RtfWord::CellVerticalMergeFirst: cell.verticalMergeFirst = true; return true;
    case RtfWord::CellVerticalMerge: cell.verticalMergePrevious = true; return true;
    case RtfWord::CellTop: cell.verticalAlignment = QTextCharFormat::AlignTop; return true;
    case RtfWord::CellMiddle: cell.verticalAlignment = QTextCharFormat::AlignMiddle; return true;
    case RtfWord::CellBottom: cell.verticalAlignment = QTextCharFormat::AlignBottom; return true;
    case RtfWord::CellBorder: m_borderTarget = BorderTarget::Cell; return true;
    case RtfWord::RowBorder: m_borderTarget = BorderTarget::Row; return true;
    case RtfWord::OtherBorder: m_borderTarget = BorderTarget::Other; return true;
    case RtfWord::BorderWidth:
    case RtfWord::BorderNone: {
        // Border widths follow the word that names the side. Those of other borders find no target
        // and are ignored.
        int *border = m_borderTarget == BorderTarget::Cell ? &cell.borderTwips
                      : m_borderTarget == BorderTarget::Row ? &m_row.borderTwips
                                                            : nullptr;
        // A side without a line raises a negative width to 0 but leaves a width already given, so
        // one drawn side outweighs an absent one.
        if (border && word == RtfWord::BorderNone)
            *border = std::max(*border, 0);
        else if (border)
            widen(*border);
        return true;
    }
    default: return false;
    }
}

bool RtfParser::OnPictureWord(RtfWord word, const RtfToken &token)
{
    auto size = [&token] { return std::clamp(token.number, 0, MaxTwips); };
    switch (word) {
    case RtfWord::Png: m_picture.kind = Picture::Png; return true;
    case RtfWord::Jpeg: m_picture.kind = Picture::Jpeg; return true;
    case RtfWord::OtherPicture: m_picture.kind = Picture::Other; return true;
    case RtfWord::PictureWidth: m_picture.width = size(); return true;
    case RtfWord::PictureHeight: m_picture.height = size(); return true;
    case RtfWord::PictureGoalWidth: m_picture.goalWidth = size(); return true;
    case RtfWord::PictureGoalHeight: m_picture.goalHeight = size(); return true;
    // In percent, and at least 1.
    case RtfWord::PictureScaleX: m_picture.scaleX = std::clamp(token.number, 1, 10000); return true;
    case RtfWord::PictureScaleY: m_picture.scaleY = std::clamp(token.number, 1, 10000); return true;
    default: return false;
    }
}

void RtfParser::AddBytes(QByteArrayView bytes, bool raw)
{
    // Bytes of the file itself that are UTF-8 are decoded apart from escaped ones.
    const bool utf8 = raw && m_rawUtf8;
    // One flag describes the whole buffer, so bytes of the two kinds cannot share it. When plain
    // bytes are not UTF-8 both kinds stay together: \'83A in code page 932 is one character,
    // U+30A2.
    if (!m_bytes.isEmpty() && utf8 != m_bytesRaw)
        FlushBytes();
    m_bytesRaw = utf8;
    m_bytes.append(bytes);
}

void RtfParser::FlushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // The font is read from the state at this moment, which is why callers flush before they
    // change the font or the group.
    const int codePage = m_formats.CodePage(State().chars.font, m_documentCodePage);
    const QString text = m_bytesRaw ? QString::fromUtf8(m_bytes) : m_decoder.Decode(m_bytes, codePage);
    m_bytes.clear();
    AddText(text);
}

void RtfParser::AddText(QStringView text)
{
    RtfGroupState &state = State();
    if (state.destination == RtfDestination::FieldInstruction) {
        if (!m_fields.isEmpty() && m_fields.last().instruction.size() < MaxInstruction)
            m_fields.last().instruction.append(text);
        return;
    }
    if (state.destination != RtfDestination::Text || text.isEmpty())
        return;
    // There is text after the page break now, so the next \par ends a real paragraph.
    m_afterPageBreak = false;
    if (m_paragraph.runs.isEmpty() || m_paragraph.runs.last().picture || !(state.chars == m_runState)) {
        m_paragraph.runs.append({QString(), m_formats.CharFormat(state.chars), false});
        m_runState = state.chars;
    }
    QString &run = m_paragraph.runs.last().text;
    for (const QChar c : text) {
        const char16_t clean = Clean(c.unicode());
        if (clean != 0)
            run.append(QChar(clean));
    }
    if (run.isEmpty())
        m_paragraph.runs.removeLast();
}

void RtfParser::EndParagraph(bool intoCell)
{
    const RtfGroupState &state = State();
    m_afterPageBreak = false;
    RtfParagraph paragraph = std::move(m_paragraph);
    m_paragraph = RtfParagraph();
    // Paragraph properties count as they stand at the end mark, not as they were when the text
    // began.
    paragraph.format = m_formats.BlockFormat(state.paragraph);
    if (m_pageBreakPending) {
        paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
    }
    paragraph.markFormat = m_formats.CharFormat(state.chars);
    // A paragraph in a table waits in the builder, because the shape of the table is known only
    // when its rows have been read.
    if (intoCell || state.paragraph.inTable) {
        m_table.AddParagraph(std::move(paragraph));
        return;
    }
    // The table read before this paragraph must go into the document first, or the two would
    // change places.
    FinishTable();
    // A fresh block is already there, empty, to take this paragraph; adding another would leave a
    // blank line before it.
    InsertRtfParagraph(m_cursor, paragraph, !m_blockFresh);
    m_blockFresh = false;
}

void RtfParser::FinishTable()
{
    if (m_table.IsEmpty())
        return;
    m_table.Finish(m_cursor, m_row);
    m_blockFresh = true;
}

void RtfParser::CommitFont()
{
    const QString name = (m_fontNameText + FontNameBytes()).trimmed();
    // A second commit of the same entry, at the closing brace after its semicolon, finds an empty
    // name and does nothing.
    if (m_fontIndex >= 0 && !name.isEmpty())
        m_formats.AddFont(m_fontIndex, {name, m_fontCodePage});
    m_fontNameText.clear();
}

QString RtfParser::FontNameBytes()
{
    // The font's own code page applies if its charset came before the name, otherwise that of the
    // document.
    const int codePage = m_fontCodePage > 0 ? m_fontCodePage : m_documentCodePage;
    const QString text = m_decoder.Decode(m_fontName, codePage);
    m_fontName.clear();
    return text;
}

void RtfParser::CommitColour()
{
    // An entry without components is the automatic colour (the first one always is).
    m_formats.AddColour(m_colourGiven ? QColor(m_red, m_green, m_blue) : QColor());
    // Each entry starts from zero, so one that gives only \red255 comes out as 255, 0, 0.
    m_red = m_green = m_blue = 0;
    m_colourGiven = false;
}

void RtfParser::AddPictureHex(QByteArrayView bytes)
{
    if (m_picture.tooBig)
        return;
    for (const char c : bytes) {
        const int value = RtfTokenizer::HexDigit(c);
        // Line breaks and spaces between the digits are passed over.
        if (value < 0)
            continue;
        // The first digit of a pair waits here, also across tokens, since a pair may be split by a
        // line break. A negative value means that none waits: 4 and then a give 4 * 16 + 10 = 74.
        if (m_picture.highNibble < 0) {
            m_picture.highNibble = value;
            continue;
        }
        if (m_picture.data.size() >= MaxPictureBytes) {
            m_picture.tooBig = true;
            m_picture.data.clear();
            return;
        }
        m_picture.data.append(char(m_picture.highNibble * 16 + value));
        m_picture.highNibble = -1;
    }
}

void RtfParser::FinishPicture()
{
    // Taken out and replaced by an empty one, so the data is freed on each way out of this method.
    Picture picture = std::move(m_picture);
    m_picture = Picture();
    // Pictures in a field instruction or the like are no part of the text.
    if (State().destination != RtfDestination::Text)
        return;
    const bool kept = picture.kind == Picture::Png || picture.kind == Picture::Jpeg;
    if (!kept || picture.tooBig || picture.data.isEmpty()) {
        m_dropped |= DroppedContent::Pictures;
        return;
    }

    QSize size(Twips::ToPixels(picture.goalWidth), Twips::ToPixels(picture.goalHeight));
    if (size.width() <= 0 || size.height() <= 0) {
        // No size asked for: the picture's own pixels (read from its header only).
        QBuffer buffer(&picture.data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        QSize own = reader.size();
        // When the reader cannot tell the size, the one the file states for the picture is used.
        if (!own.isValid())
            own = QSize(picture.width, picture.height);
        // Only a side that is missing is filled in; one the file asked for stays.
        if (size.width() <= 0)
            size.setWidth(own.width());
        if (size.height() <= 0)
            size.setHeight(own.height());
    }
    // Multiplied in 64 bits, since a large side times a scale of up to 10000 does not fit in an
    // int. The division cuts off: 200 at 50 percent is 100, but 1 at 50 percent is 0, and the
    // picture is dropped below.
    size = QSize(int(qint64(size.width()) * picture.scaleX / 100), int(qint64(size.height()) * picture.scaleY / 100));
    // A picture that neither names its size nor tells it in its data draws
    // nothing, and one side alone would leave the layout guessing the other
    // from no picture at all.
    if (size.width() <= 0 || size.height() <= 0) {
        m_dropped |= DroppedContent::Pictures;
        return;
    }

    const QString name = QStringLiteral("rtfpicture%1.%2")
                             .arg(++m_pictureCount)
                             .arg(picture.kind == Picture::Png ? QStringLiteral("png") : QStringLiteral("jpg"));
    // The picture is stored in its encoded form under the name that the image format refers to;
    // the counter keeps the names of one file apart.
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), picture.data);
    QTextImageFormat format;
    format.setName(name);
    if (size.width() > 0)
        format.setWidth(size.width());
    if (size.height() > 0)
        format.setHeight(size.height());
    m_afterPageBreak = false;
    // The picture is a run without text of its own, and it makes the paragraph count as not empty.
    m_paragraph.runs.append({QString(), format, true});
}

void RtfParser::ApplyPage()
{
    const bool hasPaper = m_paperWidth > 0 || m_paperHeight > 0;
    // A negative margin means that the file gave none.
    const bool hasMargins =
        std::any_of(std::begin(m_margins), std::end(m_margins), [](int margin) { return margin >= 0; });
    // Without any measure in the file the document keeps the page it had.
    if (!hasPaper && !hasMargins)
        return;
    QTextFrame *root = m_document.rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // The pixels lay the text out; the twips keep the file's measures exactly.
    if (hasPaper) {
        const int width = m_paperWidth > 0 ? m_paperWidth : DefaultPaperWidth;
        const int height = m_paperHeight > 0 ? m_paperHeight : DefaultPaperHeight;
        m_document.setPageSize(QSizeF(Twips::ToPixels(width), Twips::ToPixels(height)));
        format.setProperty(RtfProperty::PageWidthTwips, width);
        format.setProperty(RtfProperty::PageHeightTwips, height);
    }
    // A side the file leaves out keeps the frame's present margin and gets no twips property.
    if (m_margins[0] >= 0) {
        format.setLeftMargin(Twips::ToPixels(m_margins[0]));
        format.setProperty(RtfProperty::PageLeftTwips, m_margins[0]);
    }
    if (m_margins[1] >= 0) {
        format.setRightMargin(Twips::ToPixels(m_margins[1]));
        format.setProperty(RtfProperty::PageRightTwips, m_margins[1]);
    }
    if (m_margins[2] >= 0) {
        format.setTopMargin(Twips::ToPixels(m_margins[2]));
        format.setProperty(RtfProperty::PageTopTwips, m_margins[2]);
    }
    if (m_margins[3] >= 0) {
        format.setBottomMargin(Twips::ToPixels(m_margins[3]));
        format.setProperty(RtfProperty::PageBottomTwips, m_margins[3]);
    }
    // The changes above were made on a copy of the format and reach the document only here.
    root->setFrameFormat(format);
}
