#pragma once

#include <QByteArrayView>

/** One piece of an RTF file as the tokenizer cuts it. */
struct RtfToken
{
    enum class Kind {
        End,          ///< no bytes left
        GroupStart,   ///< {
        GroupEnd,     ///< }
        ControlWord,  ///< \word or \wordN (name in word, number in number)
        ControlSymbol,///< \ and one character other than a letter or ' (in symbol)
        HexByte,      ///< \'hh (the byte in byte)
        Text,         ///< a run of plain bytes (in bytes)
        Binary,       ///< the data of \binN (in bytes)
    };

    Kind kind = Kind::End;
    /** The control word's letters (at most MaxWordLength of them). */
    QByteArrayView word;
    /** The control word's number, clamped to +-MaxNumber; 0 without one. */
    int number = 0;
    bool hasNumber = false;
    char symbol = 0;
    unsigned char byte = 0;
    /** Text bytes or binary data: a view into the file. */
    QByteArrayView bytes;

    /** Whether this is the control word @p name. */
    bool Is(const char *name) const { return kind == Kind::ControlWord && word == QByteArrayView(name); }
};

/**
 * Cuts RTF bytes into tokens. Line ends and NUL bytes between tokens carry no
 * meaning and are dropped; \binN takes the next N bytes (as far as there are
 * any) whatever they hold.
 */
class RtfTokenizer
{
public:
    /** Longest control word kept; longer ones are read whole but match nothing. */
    static constexpr int MaxWordLength = 32;
    /** Control word numbers are clamped to this size either way. */
    static constexpr int MaxNumber = 1'000'000'000;

    /** Tokenizes @p rtf, which must outlive the tokenizer. */
    explicit RtfTokenizer(QByteArrayView rtf) : m_data(rtf) {}

    /** The next token; Kind::End once the bytes are used up. */
    RtfToken Next();

    /** The value of hex digit @p c, or -1 when it is none. */
    static int HexDigit(char c);

    /** The offset of the next unread byte. */
    qsizetype Position() const { return m_pos; }

private:
    RtfToken ReadControl();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};
