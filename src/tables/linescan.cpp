#include "linescan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

LineEndCounts CountLineEnds(const char *data, qint64 size)
{
    LineEndCounts counts;
    qint64 i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= size) {
        // Byte counters go up by one per hit (a match is -1); they are summed before
        // any of them can pass 255.
        __m128i crHits = zero;
        __m128i lfHits = zero;
        for (int round = 0; round < 255 && i + 16 <= size; ++round, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            crHits = _mm_sub_epi8(crHits, _mm_cmpeq_epi8(v, cr));
            lfHits = _mm_sub_epi8(lfHits, _mm_cmpeq_epi8(v, lf));
        }
        const __m128i crSums = _mm_sad_epu8(crHits, zero);
        const __m128i lfSums = _mm_sad_epu8(lfHits, zero);
        counts.cr += _mm_cvtsi128_si32(crSums) + _mm_extract_epi16(crSums, 4);
        counts.lf += _mm_cvtsi128_si32(lfSums) + _mm_extract_epi16(lfSums, 4);
    }
#endif
    for (; i < size; ++i) {
        counts.cr += data[i] == '\r';
        counts.lf += data[i] == '\n';
    }
    return counts;
}
