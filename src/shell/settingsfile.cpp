#include "settingsfile.h"

#include "leadingnumber.h"
#include "textlines.h"

#include <QFile>

#include <variant>

namespace {

using TextRef = QString &(*)(Settings &);
using ShortRef = qint16 &(*)(Settings &);
using LongRef = qint32 &(*)(Settings &);
using FractionRef = double &(*)(Settings &);

/** A line whose value is read from, or written to, nothing but itself. */
struct Ignored
{
};

/** What one line of the file holds. */
struct LineLayout
{
    std::variant<TextRef, ShortRef, LongRef, FractionRef, Ignored> value;
    bool signSpace = false; ///< written with the leading space of an unsigned number
};

#define TEXT(field) LineLayout{TextRef([](Settings &s) -> QString & { return s.field; })}
#define SHORT(field) LineLayout{ShortRef([](Settings &s) -> qint16 & { return s.field; })}
#define LONG(field) LineLayout{LongRef([](Settings &s) -> qint32 & { return s.field; })}
#define RESERVED(n) LineLayout{TextRef([](Settings &s) -> QString & { return s.Reserved[n]; })}

// Line n of the file is entry n - 1. Reserved lines are kept as text, so
// that whatever stands there is written back unchanged.
const LineLayout kLayout[SettingsLineCount] = {
    LineLayout{Ignored{}}, // 1: LastTableFolder; the value read is not used
    TEXT(WallpaperPath),
    RESERVED(0),
    RESERVED(1),
    SHORT(DateFormatChoice),
    SHORT(TimeFormatChoice),
    TEXT(ShortcutFilePath),
    TEXT(YourProgramCommand),
    LONG(TableColour),
    TEXT(ExportCustomSeparator), // 10
    RESERVED(2),
    LONG(JotterBackColour),
    SHORT(ExportPageBreak),
    SHORT(ExportAllOnOneLine),
    SHORT(ExportSeparatorChoice),
    SHORT(ExportSelectedRowsOnly),
    SHORT(ExportVisibleColumnsOnly),
    LONG(HelpBackColour),
    SHORT(UseCommonFileDialog),
    RESERVED(3), // 20
    RESERVED(4),
    SHORT(TextTableLeftMargin),
    LONG(TextTableBorderWidth),
    SHORT(TextTableTextOffset),
    RESERVED(5),
    SHORT(TextTableFirstLineDark),
    LONG(TextTableFirstLineBackColour),
    LONG(TextTableFirstLineTextColour),
    SHORT(TextTableAlternateLines),
    LONG(TextTableAlternateColour), // 30
    LONG(TableParamsDialogPos[0]),
    LONG(TableParamsDialogPos[1]),
    LONG(MainWindowPlacement[0]),
    LONG(MainWindowPlacement[1]),
    LONG(MainWindowPlacement[2]),
    LONG(MainWindowPlacement[3]),
    SHORT(LastGridColumnWidth),
    LONG(LastGridRowHeight),
    RESERVED(6),
    RESERVED(7), // 40
    RESERVED(8),
    TEXT(JotterFindText),
    TEXT(JotterReplaceText),
    LineLayout{ShortRef([](Settings &s) -> qint16 & { return s.JotterDateFormat; }), true},
    LineLayout{ShortRef([](Settings &s) -> qint16 & { return s.JotterTimeFormat; }), true},
    RESERVED(9),
    // 47: the jotter's scale; written from this run's value, the value read is not used
    LineLayout{Ignored{}, true},
    LONG(JotterPlacement[0]),
    LONG(JotterPlacement[1]),
    LONG(JotterPlacement[2]), // 50
    LONG(JotterPlacement[3]),
    SHORT(CopyRowsSeparator),
    LONG(JotterTextColour),
    RESERVED(10),
    RESERVED(11),
    RESERVED(12),
    LONG(CellEditorPlacement[0]),
    LONG(CellEditorPlacement[1]),
    LONG(CellEditorPlacement[2]),
    LONG(CellEditorPlacement[3]), // 60
    LONG(ListerPlacement[0]),
    LONG(ListerPlacement[1]),
    LONG(ListerPlacement[2]),
    LONG(ListerPlacement[3]),
    SHORT(ListerSplitPos),
    TEXT(LoadFolder), // 66
};

#undef TEXT
#undef SHORT
#undef LONG
#undef RESERVED

/** Sets @p target from a line: rounded halves to even; a value that does not fit is refused. */
template <typename Int> void ReadWhole(QStringView line, Int &target)
{
    if (const std::optional<Int> value = RoundedToFit<Int>(LeadingNumber(line).value_or(0.0)))
        target = *value;
}

QString WholeText(qint64 value, bool signSpace)
{
    QString text = QString::number(value);
    if (signSpace && value >= 0)
        text.prepend(QLatin1Char(' '));
    return text;
}

} // namespace

QString SignSpacedNumber(double value)
{
    QString text = QString::number(value, 'g', 15);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    if (value >= 0)
        text.prepend(QLatin1Char(' '));
    return text;
}

void ApplySettingsLines(const QStringList &lines, Settings &settings)
{
    const qsizetype count = std::min<qsizetype>(lines.size(), SettingsLineCount);
    for (qsizetype i = 0; i < count; ++i) {
        const QString &line = lines.at(i);
        std::visit(
            [&](auto ref) {
                using Ref = decltype(ref);
                if constexpr (std::is_same_v<Ref, TextRef>)
                    ref(settings) = line;
                else if constexpr (std::is_same_v<Ref, ShortRef> || std::is_same_v<Ref, LongRef>)
                    ReadWhole(line, ref(settings));
                // Ignored lines keep this run's value.
            },
            kLayout[i].value);
    }
}

QStringList SettingsLines(const Settings &settings)
{
    // The layout hands out references; writing reads through a copy.
    Settings s = settings;
    QStringList lines;
    lines.reserve(SettingsLineCount);
    for (int i = 0; i < SettingsLineCount; ++i) {
        const LineLayout &layout = kLayout[i];
        std::visit(
            [&](auto ref) {
                using Ref = decltype(ref);
                if constexpr (std::is_same_v<Ref, TextRef>)
                    lines.append(ref(s));
                else if constexpr (std::is_same_v<Ref, ShortRef> || std::is_same_v<Ref, LongRef>)
                    lines.append(WholeText(ref(s), layout.signSpace));
                else if (i == 0)
                    lines.append(s.LastTableFolder);
                else
                    lines.append(SignSpacedNumber(s.JotterScale));
            },
            layout.value);
    }
    return lines;
}

SettingsReadResult ReadSettingsFile(const QString &path, Settings &settings)
{
    if (path.isEmpty() || !QFile::exists(path))
        return SettingsReadResult::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SettingsReadResult::Unreadable;
    const DecodedText decoded = DecodeText(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return SettingsReadResult::Unreadable;
    settings.Encoding = decoded.encoding;
    ApplySettingsLines(SplitTextLines(decoded.text, SettingsLineCount), settings);
    return SettingsReadResult::Ok;
}

QByteArray SettingsFileBytes(const Settings &settings)
{
    const QString text = SettingsLines(settings).join(QLatin1String("\r\n")) +
                         QLatin1String("\r\n");
    // A text the code page cannot hold (a folder name in another script, say)
    // makes the whole file UTF-8 rather than losing characters; so do bytes that
    // the next start would read as UTF-8 and turn into other characters.
    return EncodeText(text, EncodingForWriting(text, settings.Encoding));
}

FileResult WriteSettingsFile(const QString &path, const Settings &settings)
{
    return WriteFileSafely(path, SettingsFileBytes(settings));
}
