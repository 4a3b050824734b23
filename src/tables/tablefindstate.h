#pragma once

#include <QString>

/**
 * What finding in a table keeps for the program run. There is one for all
 * table windows, so that "Next" in another window goes on with the same text.
 */
struct TableFindState
{
    /** The text last confirmed in the find dialog. */
    QString TableFindText;
    /** On: the comparison is exact; off: letter case is ignored. */
    bool TableFindCaseSensitive = false;
    /** The history list: every entry followed by one carriage return; never written to disk. */
    QString TableFindHistory;
    /** Set by the find dialog when the user confirmed a non-empty text; cleared when it opens. */
    bool TableFindAccepted = false;
    /** The text must be the whole cell, not a part of it. */
    bool WholeCell = false;
    /** The text is a regular expression. */
    bool RegularExpression = false;
};
