#include "jotterfindrun.h"

#include "appstate.h"
#include "jotterfind.h"
#include "messenger.h"
#include "textcontrol.h"

#include <QTextDocument>

JotterFindRun::JotterFindRun(TextControl &control)
    : m_control(control), m_outset(control.SelStart())
{
}

bool JotterFindRun::FindString(const QString &find, const QString &replace, int &start, int &end)
{
    // The text is read once: what lies after the place the search has reached
    // is still the text as read, moved by what the replacements so far added.
    const QString text = m_control.Text();
    end = int(text.size());
    if (start <= 0)
        start = 1;
    const bool ignoreCase = App().jotter.JotterFindIgnoreCase;
    const Qt::CaseSensitivity sensitivity = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const int length = int(find.size());
    qsizetype from = start - 1; // in the text as read
    int shift = 0;              // how much longer the replacements so far made the text
    int replacedEnd = -1;       // replacing all: where the last replacement ends
    for (;;) {
        const qsizetype found = JotterFind::IndexIn(text, find, from, ignoreCase);
        if (found < 0) {
            // The caret ends after the last replacement, as one at a time leaves it.
            if (replacedEnd >= 0)
                m_control.SetSelStart(replacedEnd);
            return false;
        }
        from = found + length;
        const int at = int(found) + shift;
        if (m_replaceAllMode) {
            // Nothing is shown or asked on the way: the text is changed where
            // it stands, and the view follows once, when the edit ends.
            if (QString::compare(m_control.TextRange(at, length), find, sensitivity) != 0)
                continue; // e.g. across a table's cells: passed over
            const int before = m_control.document()->characterCount();
            m_control.ReplaceRange(at, length, replace);
            const int added = m_control.document()->characterCount() - before;
            shift += added;
            ++m_replacementCount;
            start = at + length + added + 1;
            replacedEnd = at + length + added;
            continue;
        }
        m_control.SetSelStart(at);
        m_control.SetSelLength(length);
        if (m_control.SelStart() != at || m_control.SelLength() != length ||
            QString::compare(m_control.SelText(), find, sensitivity) != 0)
            continue; // e.g. across a table's cells: passed over
        if (replace.isEmpty())
            return true;

        MessageButton answer = MessageButton::Yes;
        if (!m_replaceAllMode)
            answer = ShowMessage(
                MessageIcon::Question, JotterFindTexts::ExchangeQuestion(find, replace), QString(),
                MessageButton::Yes | MessageButton::No | MessageButton::Cancel, MessageButton::No);
        if (answer == MessageButton::Yes) {
            const int before = m_control.document()->characterCount();
            m_control.SetSelText(replace);
            const int added = m_control.document()->characterCount() - before;
            shift += added;
            ++m_replacementCount;
            start = at + length + added + 1; // right after the replacement
        } else if (answer == MessageButton::No) {
            start = at + length + 1; // right after the instance
        } else {
            // Cancel, or the question closed without an answer.
            m_stopped = true;
            return true;
        }
    }
}

bool JotterFindRun::FindNext(const QString &find)
{
    if (find.isEmpty())
        return false;
    const int selStart = m_control.SelStart();
    const int selLength = m_control.SelLength();
    int start = selStart + selLength + 1;
    int end = 0;
    if (FindString(find, QString(), start, end))
        return true;
    // Instances passed over may have been selected on the way.
    m_control.SetSelStart(selStart);
    m_control.SetSelLength(selLength);
    ShowMessage(MessageIcon::Warning, JotterFindTexts::NoFurtherFind(find));
    return false;
}

bool JotterFindRun::ReplaceFromCaret(const QString &find, const QString &replace)
{
    if (find.isEmpty() || replace.isEmpty())
        return false;
    int start = m_control.SelStart() + 1;
    int end = 0;
    FindString(find, replace, start, end);
    if (m_stopped)
        return true;
    ShowMessage(
        MessageIcon::Warning,
        JotterFindTexts::Summary(JotterFindTexts::ReplacedLine(m_replacementCount), find, replace));
    m_stopped = true;
    return true;
}

bool JotterFindRun::ReplaceAll(const QString &find, const QString &replace)
{
    if (find.isEmpty() || replace.isEmpty())
        return false;
    if (ShowMessage(MessageIcon::Warning, JotterFindTexts::ReplaceAllQuestion(find, replace),
                    JotterFindTexts::ConfirmTitle(), MessageButton::Yes | MessageButton::No,
                    MessageButton::Yes) != MessageButton::Yes)
        return true;
    m_replaceAllMode = true;
    int start = 1;
    int end = 0;
    m_control.BeginEdit();
    FindString(find, replace, start, end);
    m_control.EndEdit();
    m_replaceAllMode = false;
    ShowMessage(MessageIcon::Warning,
                JotterFindTexts::Summary(JotterFindTexts::ReplacedAllLine(m_replacementCount), find,
                                         replace));
    m_stopped = true;
    return true;
}

void JotterFindRun::GotoTop()
{
    m_control.SetSelStart(0);
}

void JotterFindRun::GotoOutset(int length)
{
    m_control.SetSelStart(m_outset);
    m_control.SetSelLength(length);
}
