#pragma once

#include "droppedcontent.h"
#include "rtfcodepage.h"
#include "rtfcontrolword.h"
#include "rtfformatfactory.h"
#include "rtfparagraph.h"
#include "rtfreaderstate.h"
#include "rtftablebuilder.h"
#include "rtftabledefinition.h"
#include "rtftokenizer.h"

#include <QByteArray>
#include <QList>
#include <QTextCursor>

#include <vector>

class QTextDocument;

/**
 * Reads the tokens of an RTF file into a QTextDocument: keeps the group
 * states, turns bytes into text by code page, gathers paragraphs and table
 * rows, and notes what the document cannot keep.
 */
class RtfParser
{
public:
    /** Groups deeper than this share the state of the deepest one. */
    static constexpr int MaxDepth = 256;
    /** Picture data past this size is not kept (the picture is dropped). */
    static constexpr qsizetype MaxPictureBytes = 64 * 1024 * 1024;

    /** Reads into @p document, which is written at its end. */
    explicit RtfParser(QTextDocument &document);

    /**
     * Reads @p rtf; @p rawUtf8 when its bytes beyond ASCII (not its escapes)
     * are UTF-8. Returns what the document could not keep.
     */
    DroppedContents Read(QByteArrayView rtf, bool rawUtf8);

    /** The family of the file's default font (\deff); empty when its table has none. */
    QString DefaultFamily() const { return m_formats.Family(-1); }

private:
    struct Field
    {
        qint64 depth = 0;
        QString instruction;
    };
    struct Picture
    {
        enum Kind { Unknown, Png, Jpeg, Other };
        Kind kind = Unknown;
        int width = 0;
        int height = 0;
        int goalWidth = 0;
        int goalHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
        QByteArray data;
        int highNibble = -1;
        bool tooBig = false;
    };
    enum class BorderTarget { None, Cell, Row, Other };

    RtfGroupState &State() { return m_stack.back(); }

    void OpenGroup();
    void CloseGroup();
    void SkipGroup();
    void OnText(QByteArrayView bytes);
    void OnHexByte(unsigned char byte);
    void OnBinary(QByteArrayView bytes);
    void OnSymbol(char symbol);
    void OnWord(const RtfToken &token);
    bool OnDestinationWord(RtfWord word);
    bool OnTextWord(RtfWord word, const RtfToken &token);
    bool OnCharacterWord(RtfWord word, const RtfToken &token);
    bool OnParagraphWord(RtfWord word, const RtfToken &token);
    bool OnTableWord(RtfWord word, const RtfToken &token);
    bool OnPictureWord(RtfWord word, const RtfToken &token);

    void AddBytes(QByteArrayView bytes, bool raw);
    void FlushBytes();
    void AddText(QStringView text);
    void AddChar(char16_t c) { AddText(QStringView(&c, 1)); }
    void EndParagraph(bool intoCell);
    void FinishTable();
    void CommitFont();
    QString FontNameBytes();
    void CommitColour();
    void AddPictureHex(QByteArrayView bytes);
    void FinishPicture();
    void ApplyPage();

    QTextDocument &m_document;
    QTextCursor m_cursor;
    /** The cursor's block is empty and unused (the first block, or the one after a table). */
    bool m_blockFresh = true;

    RtfCodePageDecoder m_decoder;
    RtfFormatFactory m_formats;
    RtfTableBuilder m_table;
    DroppedContents m_dropped;

    std::vector<RtfGroupState> m_stack;
    qint64 m_depth = 0;
    /** The depth of the group being read past; 0 when none is. */
    qint64 m_skipFrom = 0;
    bool m_starPending = false;
    /** Fallback characters of the last \uN still to be passed over. */
    int m_fallbackLeft = 0;
    bool m_finished = false;

    int m_documentCodePage = RtfDefaultCodePage;
    bool m_rawUtf8 = false;
    QByteArray m_bytes;
    bool m_bytesRaw = false;

    RtfParagraph m_paragraph;
    RtfCharState m_runState;
    bool m_pageBreakPending = false;
    /** A \page just ended a paragraph: a \par straight after it adds no empty one. */
    bool m_afterPageBreak = false;
    int m_footnoteNumber = 0;

    int m_fontIndex = -1;
    int m_fontCodePage = 0;
    /** The font name being read: bytes not yet decoded, after the text of any \uN. */
    QByteArray m_fontName;
    QString m_fontNameText;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourGiven = false;

    QList<Field> m_fields;
    Picture m_picture;
    int m_pictureCount = 0;

    RtfRowDefinition m_row;
    RtfCellDefinition m_cellDefinition;
    BorderTarget m_borderTarget = BorderTarget::None;

    int m_paperWidth = 0;
    int m_paperHeight = 0;
    int m_margins[4] = {-1, -1, -1, -1};
};
