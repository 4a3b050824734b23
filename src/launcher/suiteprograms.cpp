/*
 * Supplies the launcher's fixed program table, built anew on each call; a row's position is the
 * index by which the window picks icon, button and start.
 */
#include "suiteprograms.h"

QList<SuiteProgram> SuitePrograms()
{
    // The access keys M, H, S, Q and P differ from one another and from the x of "E&xit"; a new
    // row needs a free letter.
    return {
        {QStringLiteral("cmdMarrowind"), QStringLiteral("&Marrowind"),
         QStringLiteral("C:\\Drive_G\\Marrow\\Marrow.exe")},
        {QStringLiteral("cmdHoardix"), QStringLiteral("&Hoardix"),
         QStringLiteral("C:\\Drive_G\\Marrow\\Hoardix\\Hoardix.exe")},
        {QStringLiteral("cmdSleuthic"), QStringLiteral("&Sleuthic"),
         QStringLiteral("C:\\Drive_G\\Marrow\\Sleuthic\\Sleuthic.exe")},
        {QStringLiteral("cmdQuirel"), QStringLiteral("&Quirel"),
         QStringLiteral("C:\\Drive_G\\Marrow\\Quirel\\Quirel.exe")},
        {QStringLiteral("cmdPlinthor"), QStringLiteral("&Plinthor"),
         QStringLiteral("C:\\Drive_G\\Marrow\\Hoardix\\Plinthor\\Plinthor.exe")},
    };
}
