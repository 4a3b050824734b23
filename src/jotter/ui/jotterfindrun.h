#pragma once

#include <QString>

class TextControl;

/**
 * One use of the find dialog over the jotter's text: finding, replacing at
 * each instance with a question, and replacing all. The search reads the
 * control's whole text (TextControl::Text()), marks an instance by selecting
 * it and replaces it by setting the selected text. Letter case is ignored
 * while the program's JotterFindIgnoreCase is on. The search never wraps
 * round to the start of the text.
 *
 * The messages (nothing found, the question at each instance, the
 * confirmation and the summaries) go through ShowMessage().
 */
class JotterFindRun
{
public:
    /** Starts a use over @p control; its selection start now is the outset. */
    explicit JotterFindRun(TextControl &control);

    /** The selection start when the use began (Goto outset goes back there). */
    int Outset() const { return m_outset; }
    /** The replacements made in this use. */
    int ReplacementCount() const { return m_replacementCount; }
    /** Whether the user chose Cancel at an instance, or a summary was shown. */
    bool Stopped() const { return m_stopped; }

    /**
     * Looks for @p find from @p start (1-based: the first character that may
     * belong to an instance; 0 or less is taken as 1). @p end receives the
     * length of the text.
     *
     * With @p replace empty the first instance found is selected and the
     * result is true. Otherwise every instance up to the end of the text is
     * selected in turn and exchanged for @p replace: without a question while
     * Replace All runs, else after the question "Exchange this instance ?".
     * Yes replaces it and @p start goes right after the replacement; No
     * leaves it and @p start goes right after it; Cancel stops the use
     * (Stopped()) and gives true with the instance selected. Running out of
     * instances gives false. An instance that cannot be selected is passed
     * over.
     */
    bool FindString(const QString &find, const QString &replace, int &start, int &end);

    /**
     * Find Next: selects the first instance of @p find after the present
     * selection and gives true. With none, the selection stays as it was and
     * the message "No (further) find for string:" is shown. An empty @p find
     * does nothing.
     */
    bool FindNext(const QString &find);

    /**
     * Replace: from the caret to the end of the text, asks at each instance
     * of @p find whether to exchange it for @p replace; then, unless the user
     * chose Cancel, shows the summary. Gives whether it ran (the dialog
     * closes then); with either text empty nothing happens.
     */
    bool ReplaceFromCaret(const QString &find, const QString &replace);

    /**
     * Replace All: after the confirmation, exchanges every instance of
     * @p find in the whole text for @p replace as one step to undo, and shows
     * the summary. Gives whether it ran or was declined (the dialog closes
     * then); with either text empty nothing happens.
     */
    bool ReplaceAll(const QString &find, const QString &replace);

    /** Puts the caret at the start of the text. */
    void GotoTop();
    /** Selects @p length characters from the outset. */
    void GotoOutset(int length);

private:
    TextControl &m_control;
    int m_outset = 0;
    bool m_replaceAllMode = false;
    int m_replacementCount = 0;
    bool m_stopped = false;
};
