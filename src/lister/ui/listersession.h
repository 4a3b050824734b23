#pragma once

#include <QString>

/**
 * The lister's values kept for the program run only (the settings hold the
 * rest): where saving and the lister start, the folder shown last, the
 * screen mode, the sort order and the text last searched for in the list.
 */
struct ListerSession
{
    QString SaveFolder;             ///< set to the chosen folder on a successful save
    QString ListerFolder;           ///< the folder shown last
    qint16 ListerFullList = 0;      ///< 1: the list over the whole width, tree hidden
    qint16 ListerSortColumn = 0;    ///< 0 name, 1 size, 2 date
    qint16 ListerSortDescending = 0;
    QString FileListSearchText;     ///< the text last searched for in the file list
};

/** The lister's run values. */
ListerSession &Lister();

/** Back to the values of the program's start (for tests). */
void ResetLister();
