#pragma once

#include "listerchooser.h"

class QWidget;

/** The real lister: shows frmMyGetFile modally over the program's active window. */
class WindowLister : public ListerChooser
{
public:
    void Run() override;
};

/** Installs the real lister for the rest of the run (called once at start-up). */
void InstallWindowLister();
