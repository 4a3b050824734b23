#pragma once

#include "filechoice.h"
#include "jotterstate.h"
#include "settings.h"
#include "tablefindstate.h"
#include "tablestore.h"

#include <QString>

/** The row copy's layout choices, kept for the program run (the separator is a setting). */
struct CopyRowsChoices
{
    qint16 CopyRowsVisibleOnly = 0;  ///< 1: columns hidden from view are left out
    qint16 CopyRowsColumnTitles = 0; ///< 1: each cell comes after its column's title
    qint16 CopyRowsRowTitles = 0;    ///< 1: each row comes after "Row n: "
};

/**
 * The program-wide values of Lattica, in one place: the settings, the file
 * choice, the table store and the paths made at start-up. One object owns
 * them; App() reaches it; tests reset it between cases.
 */
struct AppState
{
    Settings settings;
    FileChoice fileChoice;
    TableStore tables;
    /** The result of the last modal dialog: 1 confirmed, 0 cancelled. */
    qint16 DialogAccepted = 0;
    /** Finding in a table: the text, the history, the case setting. */
    TableFindState tableFind;
    /** The jotter's values: what it shows next and what its dialogs keep. */
    JotterState jotter;
    CopyRowsChoices copyRows;
    /** The main-window layout last chosen in "Set screen size" (kept for the run only). */
    qint16 WindowLayoutChoice = 0;

    QString ProgramFolder;      ///< the folder of the running program
    QString ProgramFilesFolder; ///< where installed programs live, ending with a separator
    QString HelpFilePath;
    QString TextExportPath;
    QString SettingsFilePath; ///< the settings file written at the end of the run
    /** The settings file shipped beside the program: read when the user has none of their own. */
    QString ShippedSettingsFilePath;

    QString YourProgramPath;      ///< "Your program": kept for this run only
    QString YourProgramArguments; ///< "Your program": kept for this run only

    /**
     * The start values and the paths: the defaults that hold before the
     * settings are read. Files the program writes go to @p dataFolder (the
     * program folder, or the user's configuration folder when that one is
     * not writable); files it only reads stay in @p programFolder.
     */
    void SetStartValues(const QString &programFolder, const QString &dataFolder);
};

/** The one application state. */
AppState &App();

/** Forgets everything: a fresh state, as at the very start (for tests). */
void ResetApp();
