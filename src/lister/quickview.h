#pragma once

#include "drivemap.h"

#include <QString>

/** Who shows a file in quick view. */
enum class QuickViewKind
{
    SuiteProgram,
    OfficeProgram,
    RunFile,
    Nothing,
    TextTool
};

/** One row of the quick-view table. */
struct QuickViewChoice
{
    QuickViewKind kind = QuickViewKind::TextTool;
    /**
     * The suite program's built-in path in drive-letter form (SuiteProgram, TextTool), or
     * the office program's name ("soffice"); empty for RunFile and Nothing.
     */
    QString program;
};

/** The row of the quick-view table for @p path (by its extension, upper case, first match). */
QuickViewChoice QuickViewFor(const QString &path);

/**
 * Where a suite program is, through the launcher's drive mapping: the built-in path, then
 * "C:\Marrow" plus its file name, then each drive from C to Z with "\Drive_" and the
 * program's own drive letter, then Lattica's drive the same way, then Lattica's folder
 * plus the file name. The result is the native path, ready to start; empty when nowhere.
 */
QString FindSuiteProgram(const QString &programPath, const QString &latticaFolder,
                         const DriveMap &drives = DriveMap());

/**
 * The native path under which the suite finds the file @p path: a bare name is taken in
 * the current folder; a mirrored "X:\Drive_L\..." path that does not exist is mapped back
 * to "L:\...", and when that does not exist either the first mirror "Y:\Drive_L\..." that
 * does is taken.
 */
QString ResolveSuitePath(const QString &path, const DriveMap &drives = DriveMap());
