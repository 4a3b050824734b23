#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/**
 * The jotter's program-wide values: what the next opening shows, and what
 * its dialogs keep for the program run. The values the settings file keeps
 * (colours, placement, find and replace texts, date and time formats) live
 * in Settings.
 */
struct JotterState
{
    /** The file being edited; "Untitled.rtf" for a text not saved yet. */
    QString JotterPath;
    /** What the next set-up shows: 0 the file at JotterPath, 1 JotterColumnText, 2 JotterRowsText. */
    qint16 JotterHandOver = 0;
    QString JotterColumnText; ///< a copied column, one cell per line
    QString JotterRowsText;   ///< copied rows
    /** The editor's view mode (0 or 2), kept for the program run. */
    qint16 JotterViewMode = 0;

    // Find and replace
    /** Comparisons ignore letter case; every set-up switches it on. */
    bool JotterFindIgnoreCase = true;
    /** The history of find and replace texts for the program run, sorted, at most 64. */
    QStringList JotterFindHistory;
    /** The selected text when Find was given with a selection. */
    QString JotterFindSelection;
    /** Where the find window stands: 0 centred, 1 top right, 2 bottom right, 3 bottom left, 4 top left. */
    qint16 FindWindowPlace = 0;

    /** The cumulative clipboard: its whole content as RTF; never written to disk. */
    QByteArray CumulativeClipboardRtf;

    // The character box
    QString CharBoxResult;      ///< the characters chosen, in list order
    QString CharBoxFontName;    ///< the font they were chosen from
    qint16 CharBoxFontIndex = 0; ///< that font's place in the sorted list
    qint16 CharBoxCharSize = 0;  ///< the list's point size; outside 8 .. 36 taken as 12

    /** The list positions chosen last in the date and time format dialogs. */
    qint16 DateListPosition = 0;
    qint16 TimeListPosition = 0;

    // Text tables
    /** The table the table dialogs work on: the one at the caret, or the one just inserted. */
    qint16 TextTableId = 0;
    /** Converting a text table to delimited text: 0 to the clipboard, 1 to a file. */
    qint16 DelimitedToFile = 0;
    QString DelimitedFilePath; ///< shown as "Del_Tbl.dtx" while empty
    QString DelimiterText;     ///< shown as "|" while empty

    // Format dialogs
    qint32 TabWidth = 0;     ///< twips between the 14 tab stops last set
    qint16 IndentFactor = 1; ///< an indent in tab widths, 1 .. 6; every set-up makes it 1
    qint16 HangingIndent = 0;
    qint16 RightIndent = 0;
    qint16 AlignChoice = 0; ///< 0 left, 1 right, 2 centred, 3 justified

    // Symbols and shapes: what the window shows again at its next opening
    qint16 ElementsShapePosition = 0;
    qint16 ElementsSymbolPosition = 0;
    qint16 ElementsShapeSizePosition = 0;
    qint16 ElementsSymbolSizePosition = 0;
    qint16 ShapeSize = 8;
    qint16 SymbolSize = 8;
};
