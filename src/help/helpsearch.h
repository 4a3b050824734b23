#pragma once

#include <QString>

/** Where a search of the help text landed. */
struct HelpHit
{
    bool searched = false;   ///< false when nothing was searched (Next without a find text)
    qsizetype position = -1; ///< 0-based start of the hit; -1 when there is none
    qsizetype length = 0;

    bool Found() const { return position >= 0; }
};

/**
 * Finding in the help text. Find looks from the top, ignoring case, and
 * leaves the next search at the top; Next compares exactly and goes on after
 * each hit, so the first Next after a Find begins again at the top.
 */
class HelpSearch
{
public:
    /** Takes @p what as the find text and looks for it in @p text from the top, ignoring case. */
    HelpHit Find(const QString &text, const QString &what);

    /** Looks for the find text in @p text from where the last Next ended, case-sensitively. */
    HelpHit Next(const QString &text);

    /** Starts again at the top (after the text was loaded anew). */
    void Restart() { m_findStart = 1; }

    /** The text taken by the last Find. */
    QString FindText() const { return m_findText; }

    /** The 1-based position where the next Next starts. */
    qsizetype FindStart() const { return m_findStart; }

    /** The warning shown when @p what is not found (any more). */
    static QString NoFindMessage(const QString &what);

private:
    QString m_findText;
    qsizetype m_findStart = 1;
};
