#include "scoutsettings.h"

#include "leadingnumber.h"
#include "textlines.h"

#include <QFile>

namespace {

/** Sets @p target from a line; a line without a number counts as 0, a number too large is refused. */
template <typename Int> void ReadWhole(QStringView line, Int &target)
{
    if (const std::optional<Int> value = RoundedToFit<Int>(LeadingNumber(line).value_or(0.0)))
        target = *value;
}

QString Flag(qint16 value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

} // namespace

QString ScoutSettingsFileName() { return QStringLiteral("Glyphscout.ini"); }

void ApplyScoutSettingsLines(const QStringList &lines, ScoutSettings &settings)
{
    int n = 0; // values taken so far
    for (const QString &line : lines) {
        if (n == ScoutSettingsLineCount)
            break;
        // Comment and section lines of a hand-written file hold no value.
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('[')))
            continue;
        switch (++n) {
        case 1: settings.NoteLine = line; break;
        case 2: ReadWhole(line, settings.WindowTop); break;
        case 3: ReadWhole(line, settings.WindowLeft); break;
        case 4: ReadWhole(line, settings.WindowHeight); break;
        case 5: ReadWhole(line, settings.WindowWidth); break;
        case 6: settings.LastFolder = line; break;
        case 7: ReadWhole(line, settings.SplitterPos); break;
        case 8: settings.TreeFontName = line; break;
        case 9: ReadWhole(line, settings.TreeFontSize); break;
        case 10: ReadWhole(line, settings.TreeFontBold); break;
        case 11: settings.ListFontName = line; break;
        case 12: ReadWhole(line, settings.ListFontSize); break;
        case 13: ReadWhole(line, settings.ListFontBold); break;
        case 14: ReadWhole(line, settings.View); break;
        case 15: ReadWhole(line, settings.FirstColumnWidth); break;
        }
    }
}

QStringList ScoutSettingsLines(const ScoutSettings &s)
{
    return {s.NoteLine,
            QString::number(s.WindowTop),
            QString::number(s.WindowLeft),
            QString::number(s.WindowHeight),
            QString::number(s.WindowWidth),
            s.LastFolder,
            QString::number(s.SplitterPos),
            s.TreeFontName,
            QString::number(s.TreeFontSize),
            Flag(s.TreeFontBold),
            s.ListFontName,
            QString::number(s.ListFontSize),
            Flag(s.ListFontBold),
            QString::number(s.View),
            QString::number(s.FirstColumnWidth)};
}

ScoutSettingsRead ReadScoutSettings(const QString &path, ScoutSettings &settings)
{
    if (path.isEmpty() || !QFile::exists(path))
        return ScoutSettingsRead::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ScoutSettingsRead::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ScoutSettingsRead::Unreadable;
    const DecodedText decoded = DecodeText(bytes);
    settings.Encoding = decoded.encoding;
    ApplyScoutSettingsLines(SplitTextLines(decoded.text), settings);
    return ScoutSettingsRead::Ok;
}

QByteArray ScoutSettingsBytes(const ScoutSettings &settings)
{
    const QString text =
        ScoutSettingsLines(settings).join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    // A folder or font name the code page cannot hold makes the file UTF-8 rather
    // than losing its characters.
    return EncodeText(text, EncodingForWriting(text, settings.Encoding));
}

FileResult WriteScoutSettings(const QString &path, const ScoutSettings &settings)
{
    return WriteFileSafely(path, ScoutSettingsBytes(settings));
}
