#pragma once

#include <QString>

/**
 * Where long work shows how far it has come: a bar with a caption ("Opening
 * people.dtx") and the percent done. The main window installs itself; without
 * one, long work shows no bar (the busy pointer still shows).
 */
class ProgressDisplay
{
public:
    virtual ~ProgressDisplay() = default;
    /** Shows the bar (or updates it) with @p caption and @p percent, 0 .. 100. */
    virtual void ShowProgress(const QString &caption, int percent) = 0;
    /** Takes the bar away again. */
    virtual void HideProgress() = 0;
};

/** The installed display, or null. */
ProgressDisplay *ProgressHost();

/** Installs @p display (not owned); nullptr removes it. */
void SetProgressHost(ProgressDisplay *display);
