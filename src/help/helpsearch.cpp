#include "helpsearch.h"

HelpHit HelpSearch::Find(const QString &text, const QString &what)
{
    m_findStart = 1;
    m_findText = what;
    HelpHit hit;
    hit.searched = true;
    hit.position = text.indexOf(what, 0, Qt::CaseInsensitive);
    hit.length = hit.position >= 0 ? what.size() : 0;
    return hit;
}

HelpHit HelpSearch::Next(const QString &text)
{
    HelpHit hit;
    if (m_findText.isEmpty())
        return hit;
    hit.searched = true;
    hit.position = m_findStart - 1 < text.size()
                       ? text.indexOf(m_findText, m_findStart - 1, Qt::CaseSensitive)
                       : -1;
    if (hit.position >= 0) {
        hit.length = m_findText.size();
        m_findStart = hit.position + hit.length + 1;
    }
    return hit;
}

QString HelpSearch::NoFindMessage(const QString &what)
{
    return QStringLiteral("No (further) find for :  \r\n\r\n\"") + what + QStringLiteral("\"");
}
