#pragma once

#include <QtGlobal>

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LineScanDetail {

/**
 * The first CR or LF among the sizeof(Word) bytes at @p data (in memory order);
 * sizeof(Word) when there is none.
 */
template <typename Word> int FirstBreakInWord(const char *data)
{
    Word word;
    std::memcpy(&word, data, sizeof word);
    constexpr Word ones = Word(~Word(0)) / 0xFF; // 0x01 in every byte
    constexpr Word low7 = ones * 0x7F;
    // A byte of x is zero exactly where the word held the byte looked for; each such
    // byte gets its high bit set, and no other byte does.
    auto zeroBytes = [](Word x) { return Word(~(((x & low7) + low7) | x | low7)); };
    const Word hits = zeroBytes(word ^ (ones * '\r')) | zeroBytes(word ^ (ones * '\n'));
    if (!hits)
        return int(sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(hits) / 8;
    else
        return std::countl_zero(hits) / 8;
}

/**
 * The first line break in [data, data + size), for 4 <= size <= 2 * sizeof(Word):
 * two words that may overlap cover it.
 */
template <typename Word> qint64 FindBreakInTwoWords(const char *data, qint64 size)
{
    constexpr int n = int(sizeof(Word));
    const int first = FirstBreakInWord<Word>(data);
    if (first < n)
        return first;
    const int last = FirstBreakInWord<Word>(data + size - n);
    return last < n ? size - n + last : size;
}


/** True when a byte of the sizeof(Word) bytes at @p data is beyond ASCII. */
template <typename Word> bool HighBitInWord(const char *data)
{
    Word word;
    std::memcpy(&word, data, sizeof word);
    return word & (Word(~Word(0)) / 0xFF * 0x80);
}

/** FindLineBreak, also noting in @p high whether the bytes looked at hold one beyond ASCII. */
template <bool kNoteHigh> qint64 FindLineBreak(const char *data, qint64 size, bool &high)
{
    if (size < 4) {
        for (qint64 i = 0; i < size; ++i) {
            if (data[i] == '\r' || data[i] == '\n')
                return i;
            if constexpr (kNoteHigh)
                high = high || static_cast<unsigned char>(data[i]) >= 0x80;
        }
        return size;
    }
    if (size <= 16) {
        // A line of a cell: one or two words (which may overlap) cover it.
        if (size < 8) {
            if constexpr (kNoteHigh)
                high = high || HighBitInWord<std::uint32_t>(data) || HighBitInWord<std::uint32_t>(data + size - 4);
            return FindBreakInTwoWords<std::uint32_t>(data, size);
        }
        if constexpr (kNoteHigh)
            high = high || HighBitInWord<std::uint64_t>(data) || HighBitInWord<std::uint64_t>(data + size - 8);
        return FindBreakInTwoWords<std::uint64_t>(data, size);
    }
    qint64 i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    __m128i seen = _mm_setzero_si128();
    for (;;) {
        // The last block may overlap the one before; a hit there is past every earlier byte.
        const qint64 at = i + 16 <= size ? i : size - 16;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        if constexpr (kNoteHigh)
            seen = _mm_or_si128(seen, v);
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (hits || at + 16 >= size) {
            // The bytes after the break in this block are noted too: a line looked at
            // twice over is no harm, a byte missed would be.
            if constexpr (kNoteHigh)
                high = high || _mm_movemask_epi8(seen) != 0;
            return hits ? at + std::countr_zero(static_cast<unsigned>(hits)) : size;
        }
        i = at + 16;
    }
#else
    for (; i + 8 <= size; i += 8) {
        if constexpr (kNoteHigh)
            high = high || HighBitInWord<std::uint64_t>(data + i);
        const int hit = FirstBreakInWord<std::uint64_t>(data + i);
        if (hit < 8)
            return i + hit;
    }
    if constexpr (kNoteHigh)
        high = high || HighBitInWord<std::uint64_t>(data + size - 8);
    return FindBreakInTwoWords<std::uint64_t>(data + size - 16, 16) + size - 16;
#endif
}

} // namespace LineScanDetail

/**
 * Finds the first line break (CR or LF) in [data, data + size); size when
 * there is none. Long spans go sixteen bytes at a time and short ones (a cell)
 * in one or two words, so either kind of line end costs the same as the other.
 */
inline qint64 FindLineBreak(const char *data, qint64 size)
{
    bool unused = false;
    return LineScanDetail::FindLineBreak<false>(data, size, unused);
}

/**
 * FindLineBreak that also sets @p high when a byte beyond ASCII may be in
 * [data, break): it may be set for a byte just after the break as well, never
 * missed for one before it.
 */
inline qint64 FindLineBreakNotingHighBytes(const char *data, qint64 size, bool &high)
{
    return LineScanDetail::FindLineBreak<true>(data, size, high);
}

/** How many CR and LF bytes a text holds, counted in one pass. */
struct LineEndCounts
{
    qint64 cr = 0;
    qint64 lf = 0;
    /** The number of line ends when the file keeps to one kind (CR LF, CR or LF): for reserving. */
    qint64 Typical() const { return cr > lf ? cr : lf; }
    /** No text with these bytes has more line ends than this. */
    qint64 Most() const { return cr + lf; }
};

/** Counts the CR and LF bytes of [data, data + size). */
LineEndCounts CountLineEnds(const char *data, qint64 size);

/**
 * Walks the lines of a buffer. A line ends at CR LF, at a bare CR or at a bare
 * LF; the bytes after the last line end, if any, make a last line.
 */
class LineCursor
{
public:
    /** Walks [data + from, data + size). */
    LineCursor(const char *data, qint64 size, qint64 from = 0)
        : m_data(data), m_size(size), m_pos(from)
    {
    }

    /** The next line as [start, end) (its line end excluded); false after the last one. */
    bool Next(qint64 &start, qint64 &end)
    {
        bool unused = false;
        return Advance<false>(start, end, unused);
    }

    /**
     * Next, also telling in @p high whether the line may hold a byte beyond ASCII
     * (see FindLineBreakNotingHighBytes; false means it surely does not).
     */
    bool Next(qint64 &start, qint64 &end, bool &high)
    {
        high = false;
        return Advance<true>(start, end, high);
    }

    /** Where the next line starts. */
    qint64 Position() const { return m_pos; }

private:
    template <bool kNoteHigh> bool Advance(qint64 &start, qint64 &end, bool &high)
    {
        if (m_pos >= m_size)
            return false;
        start = m_pos;
        end = m_pos + LineScanDetail::FindLineBreak<kNoteHigh>(m_data + m_pos, m_size - m_pos, high);
        m_pos = end;
        if (m_pos < m_size) {
            if (m_data[m_pos] == '\r' && m_pos + 1 < m_size && m_data[m_pos + 1] == '\n')
                ++m_pos;
            ++m_pos;
        }
        return true;
    }

    const char *m_data;
    qint64 m_size;
    qint64 m_pos;
};
