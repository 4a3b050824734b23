#pragma once

#include "safefile.h"

#include <QByteArrayView>
#include <QIODevice>

#include <cstring>
#include <vector>

/**
 * Gathers the output of a writer in one large buffer and hands it to the
 * device in big pieces; after the first failed write it writes nothing more
 * and Finish says so.
 */
class ChunkWriter
{
public:
    explicit ChunkWriter(QIODevice &out) : m_out(out), m_buffer(kSize) {}
    void Append(const char *p, qint64 n)
    {
        // An empty cell has no bytes and may have no address either.
        if (n <= 0)
            return;
        if (m_used + n > kSize) {
            Flush();
            if (n > kSize) {
                Write(p, n);
                return;
            }
        }
        std::memcpy(m_buffer.data() + m_used, p, static_cast<size_t>(n));
        m_used += n;
    }
    void Append(QByteArrayView bytes) { Append(bytes.data(), bytes.size()); }
    void Append(char c)
    {
        if (m_used + 1 > kSize)
            Flush();
        m_buffer[static_cast<size_t>(m_used++)] = c;
    }
    void AppendNumber(qint64 value)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        quint64 v = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        if (negative)
            Append('-');
        while (n > 0)
            Append(digits[--n]);
    }
    void LineEnd() { Append("\r\n", 2); }
    void Line(QByteArrayView bytes)
    {
        Append(bytes);
        LineEnd();
    }
    bool Finish()
    {
        Flush();
        return m_ok;
    }

private:
    static constexpr qint64 kSize = 1 << 20;
    void Flush()
    {
        if (m_used > 0)
            Write(m_buffer.data(), m_used);
        m_used = 0;
    }
    void Write(const char *p, qint64 n)
    {
        if (m_ok && !WriteAll(m_out, p, n))
            m_ok = false;
    }
    QIODevice &m_out;
    std::vector<char> m_buffer;
    qint64 m_used = 0;
    bool m_ok = true;
};
