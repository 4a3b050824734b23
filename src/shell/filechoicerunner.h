#pragma once

#include <QString>

/**
 * Runs one file choice through the common dialog, on the values of
 * App().fileChoice: the filters and title of the choice's kind and mode,
 * the chosen paths back in ChosenPath and ChosenFiles, DialogAccepted 1 or
 * 0, and FileChoiceMode back at 0.
 */
void ChooseFileWithCommonDialog();

/**
 * Runs a file choice with the chooser the settings name: the common dialog
 * when UseCommonFileDialog is 1, otherwise the program's own lister (see
 * listerchooser.h). With no lister installed (a test that installed none)
 * the common dialog serves, so no choice ever waits on a window nobody
 * drives. Afterwards FileChoiceMode is 0 whichever chooser ran.
 */
void RunFileChoice();

/** The dialog filter of a file-choice kind; empty for a kind that sets none. */
QString CommonDialogFilter(int kind);

/**
 * 1 when an open table window shows @p path as its caption (letter case
 * counts), after telling the user so; 0 otherwise.
 */
int IsTableLoaded(const QString &path);
