#pragma once

#include <QStringList>

class QApplication;
class frmMDIParent;

/**
 * Lattica's start: hands a table over to a running instance and ends, or
 * sets the program-wide values, reads the settings, shows the main window
 * with the placeholder table window and opens the table of the command line.
 * Returns the main window (null when this start handed over and ends);
 * @p exitCode is what the program should return in that case.
 */
frmMDIParent *StartLattica(const QStringList &arguments, int &exitCode);

/** The whole program: StartLattica, then the event loop. */
int RunLattica(QApplication &app);
