#include "gridlook.h"

#include "tableslot.h"

#include <array>

namespace GridLook {

namespace {
// Twips per cell size code. Code 5 is a little lower than code 4 on purpose:
// files written over the years carry it, and the rows must look as they did.
constexpr std::array<int, 6> kRowHeights{600, 1200, 1800, 2400, 3200, 3000};
constexpr std::array<int, 6> kColumnWidths{1040, 1544, 2000, 3000, 4000, 5000};

constexpr qint64 kSystemColourBase = qint64(1) << 31; // 0x80000000
} // namespace

std::optional<int> RowHeightTwips(int code)
{
    if (code < 0 || code >= static_cast<int>(kRowHeights.size()))
        return std::nullopt;
    return kRowHeights[static_cast<size_t>(code)];
}

std::optional<int> ColumnWidthTwips(int code)
{
    if (code < 0 || code >= static_cast<int>(kColumnWidths.size()))
        return std::nullopt;
    return kColumnWidths[static_cast<size_t>(code)];
}

void ApplyFontStyle(QFont &font, int code)
{
    switch (code) {
    case 1:
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        break;
    case 2:
        font.setBold(true);
        break;
    case 3:
        font.setItalic(true);
        break;
    case 4:
        font.setUnderline(true);
        break;
    default:
        // "--------", "Uppercase", "Lowercase" and "SmallCaps" leave the font as it is.
        break;
    }
}

QColor ColourFromCode(qint32 code, const QPalette &palette)
{
    if (code >= 0)
        return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF);
    // System colours are 0x80000000 plus the system's colour number.
    const qint64 number = qint64(code) + kSystemColourBase;
    switch (number) {
    case 0:  return palette.color(QPalette::Button);          // scroll bar
    case 1:  return palette.color(QPalette::Dark);            // desktop
    case 2:  return palette.color(QPalette::Highlight);       // active caption
    case 3:  return palette.color(QPalette::Mid);             // inactive caption
    case 4:  return palette.color(QPalette::Window);          // menu
    case 5:  return palette.color(QPalette::Base);            // window background
    case 6:  return palette.color(QPalette::Shadow);          // window frame
    case 7:  return palette.color(QPalette::WindowText);      // menu text
    case 8:  return palette.color(QPalette::Text);            // window text
    case 9:  return palette.color(QPalette::HighlightedText); // caption text
    case 10:                                                  // active border
    case 11: return palette.color(QPalette::Window);          // inactive border
    case 12: return palette.color(QPalette::Dark);            // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);          // button face
    case 16: return palette.color(QPalette::Mid);             // button shadow
    case 17: return palette.color(QPalette::PlaceholderText); // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::WindowText);      // inactive caption text
    case 20: return palette.color(QPalette::Light);           // button highlight
    case 21: return palette.color(QPalette::Shadow);          // 3D dark shadow
    case 22: return palette.color(QPalette::Midlight);        // 3D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return QColor(Qt::white);
    }
}

QStringList FontNameEntries()
{
    return {QStringLiteral("-----"),       QStringLiteral("Arial"),   QStringLiteral("Kestrel_Arial"),
            QStringLiteral("Courier"),     QStringLiteral("Courier New"), QStringLiteral("Fixedsys"),
            QStringLiteral("Garamond"),    QStringLiteral("Symbol"),  QStringLiteral("Tahoma"),
            QStringLiteral("Terminal"),    QStringLiteral("Cambria"), QStringLiteral("Verdana"),
            QStringLiteral("Kestrel_Times")};
}

QStringList FontSizeEntries()
{
    return {QStringLiteral("0"),  QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
            QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("18"),
            QStringLiteral("20"), QStringLiteral("24"), QStringLiteral("28"), QStringLiteral("36")};
}

QStringList FontStyleEntries()
{
    return {QStringLiteral("--------"), QStringLiteral("Normal"),    QStringLiteral("Boldface"),
            QStringLiteral("Italic"),   QStringLiteral("Underline"), QStringLiteral("Uppercase"),
            QStringLiteral("Lowercase"), QStringLiteral("SmallCaps")};
}

void ApplyFontChoice(TableSlot &table, int nameRow, int sizeRow, int styleRow)
{
    const QStringList names = FontNameEntries();
    const QStringList sizes = FontSizeEntries();
    table.TableFontName = nameRow >= 1 && nameRow < names.size() ? names.at(nameRow) : QString();
    if (sizeRow >= 1 && sizeRow < sizes.size())
        table.TableFontSize = sizes.at(sizeRow).toInt();
    table.TableFontNameIndex = nameRow;
    table.TableFontSizeIndex = sizeRow;
    table.TableFontStyle = styleRow;
}

} // namespace GridLook
