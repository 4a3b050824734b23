#include "textbreaks.h"

namespace TextBreaks {

QString ToParagraphBreaks(QString text)
{
    if (!text.contains(u'\r'))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString ToCrLf(const QString &text)
{
    // U+FDD0 and U+FDD1 open and close a table inside the text.
    constexpr char16_t TableStart = 0xFDD0;
    constexpr char16_t TableEnd = 0xFDD1;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case u'\n':
            out.append(QStringLiteral("\r\n"));
            break;
        case TableStart:
        case TableEnd:
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

} // namespace TextBreaks
