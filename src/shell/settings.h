#pragma once

#include "textcodec.h"

#include <QString>

#include <array>

/**
 * The user settings kept between runs in Lattica.ini. The file has no keys:
 * each value has a fixed line number (see settingsfile.cpp for the layout).
 */
struct Settings
{
    QString LastTableFolder;          ///< line 1: folder of this run's last table opening
    QString WallpaperPath;            ///< line 2
    qint16 DateFormatChoice = 0;      ///< line 5
    qint16 TimeFormatChoice = 0;      ///< line 6
    QString ShortcutFilePath;         ///< line 7
    QString YourProgramCommand;       ///< line 8: run by the toolbar's "Load your program"
    qint32 TableColour = 0xFFFFFF;    ///< line 9
    QString ExportCustomSeparator;    ///< line 10
    qint32 JotterBackColour = 0;      ///< line 12
    qint16 ExportPageBreak = 0;       ///< line 13
    qint16 ExportAllOnOneLine = 0;    ///< line 14
    qint16 ExportSeparatorChoice = 0; ///< line 15
    qint16 ExportSelectedRowsOnly = 0;   ///< line 16
    qint16 ExportVisibleColumnsOnly = 0; ///< line 17
    qint32 HelpBackColour = 0;        ///< line 18
    qint16 UseCommonFileDialog = 0;   ///< line 19: 1 = the common dialog serves every choice
    qint16 TextTableLeftMargin = 0;   ///< line 22
    qint32 TextTableBorderWidth = 0;  ///< line 23
    qint16 TextTableTextOffset = 0;   ///< line 24
    qint16 TextTableFirstLineDark = 0;        ///< line 26
    qint32 TextTableFirstLineBackColour = 0;  ///< line 27
    qint32 TextTableFirstLineTextColour = 0;  ///< line 28
    qint16 TextTableAlternateLines = 0;       ///< line 29
    qint32 TextTableAlternateColour = 0;      ///< line 30
    std::array<qint32, 2> TableParamsDialogPos{}; ///< lines 31, 32: left, top
    std::array<qint32, 4> MainWindowPlacement{};  ///< lines 33..36: left, top, width, height
    qint16 LastGridColumnWidth = 0;   ///< line 37
    qint32 LastGridRowHeight = 0;     ///< line 38
    QString JotterFindText;           ///< line 42
    QString JotterReplaceText;        ///< line 43
    qint16 JotterDateFormat = 0;      ///< line 44
    qint16 JotterTimeFormat = 0;      ///< line 45
    double JotterScale = 0;           ///< line 47: 0.5 once the jotter was set up in this run
    std::array<qint32, 4> JotterPlacement{};      ///< lines 48..51
    qint16 CopyRowsSeparator = 0;     ///< line 52
    qint32 JotterTextColour = 0;      ///< line 53
    std::array<qint32, 4> CellEditorPlacement{};  ///< lines 57..60
    std::array<qint32, 4> ListerPlacement{};      ///< lines 61..64
    qint16 ListerSplitPos = 0;        ///< line 65, pixels
    QString LoadFolder;               ///< line 66

    /** Lines nobody uses, kept as read so that they are written back unchanged. */
    std::array<QString, 13> Reserved{
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(),
        QString(),           QStringLiteral(" 0"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0")};

    /**
     * The encoding the file was found in; it is written back the same way, unless
     * its texts then need UTF-8 (see EncodingForWriting).
     */
    TextEncoding Encoding = TextEncoding::Ansi;
};
