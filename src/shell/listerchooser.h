#pragma once

/**
 * The program's own file lister behind an interface. The shell cannot link
 * the lister's windows, so the program installs the real one at start-up
 * (it shows frmMyGetFile modally); tests install one that answers from a
 * script. The lister reads and answers through App().fileChoice and
 * App().DialogAccepted, as the common dialog does.
 */
class ListerChooser
{
public:
    virtual ~ListerChooser() = default;
    /** Runs one file choice on the values of App().fileChoice. */
    virtual void Run() = 0;
};

/** The lister installed; nullptr when none is. */
ListerChooser *InstalledLister();

/** Installs @p lister (not owned); nullptr removes it. */
void SetListerChooser(ListerChooser *lister);
