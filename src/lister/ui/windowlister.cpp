#include "windowlister.h"

#include "frmmygetfile.h"

#include <QApplication>

void WindowLister::Run()
{
    frmMyGetFile window(QApplication::activeWindow());
    window.exec();
}

void InstallWindowLister()
{
    static WindowLister lister;
    SetListerChooser(&lister);
}
