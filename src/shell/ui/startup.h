#pragma once

#include <QString>
#include <QStringList>

class QApplication;
class frmMDIParent;

/**
 * Where a start of Lattica finds its files and its running instance. An
 * empty part is taken from the running program: the folder of the
 * executable, the folder where it may write (the program folder, or the
 * user's configuration folder when that one is not writable) and the
 * per-user single-instance name.
 */
struct StartPlaces
{
    QString programFolder; ///< files shipped with the program (help, a settings file)
    QString dataFolder;    ///< files the program writes (settings, shortcuts, exports)
    QString serverName;    ///< the name a running instance listens under
};

/**
 * Lattica's start: hands a table over to a running instance and ends, or
 * sets the program-wide values, reads the settings, shows the main window
 * with the placeholder table window and opens the table of the command line;
 * tables handed over by later starts meanwhile open after that, in order.
 * Returns the main window (null when this start handed over and ends);
 * @p exitCode is what the program should return in that case.
 */
frmMDIParent *StartLattica(const QStringList &arguments, int &exitCode,
                           const StartPlaces &places = {});

/** The whole program: StartLattica, then the event loop. */
int RunLattica(QApplication &app);
