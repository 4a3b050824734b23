#include "textlines.h"

QStringList SplitTextLines(const QString &text, qsizetype maxLines)
{
    QStringList lines;
    const auto full = [&] { return maxLines >= 0 && lines.size() >= maxLines; };
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n && !full(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n && !full())
        lines.append(text.mid(start));
    return lines;
}
