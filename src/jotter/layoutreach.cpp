#include "layoutreach.h"

#include <QString>
#include <QTextDocument>

namespace LayoutReach {

double EstimatedHeight(qint64 paragraphs, qint64 characters, double lineSpacing)
{
    constexpr double CharactersPerLine = 60;
    return (double(paragraphs) + double(characters) / CharactersPerLine) * lineSpacing;
}

double EstimatedHeight(const QTextDocument &document, double lineSpacing)
{
    return EstimatedHeight(document.blockCount(), document.characterCount(), lineSpacing);
}

bool NeedsTallPages(double height)
{
    // Half the endless page: what one step of the layout adds never takes a
    // text from below this past the page's end.
    return height > 4'000'000;
}

qint64 LineCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    qint64 lines = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\n') {
            ++lines;
        } else if (c == u'\r') {
            ++lines;
            if (i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
        }
    }
    const char16_t last = text.back().unicode();
    return last == u'\n' || last == u'\r' ? lines : lines + 1;
}

} // namespace LayoutReach
