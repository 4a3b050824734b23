#include "jotterdatetime.h"

namespace JotterDateTime {

QStringList DateEntries()
{
    return {QStringLiteral(" Monday, 1 December 2014"), QStringLiteral(" Mon, 1 Dec 2014"),
            QStringLiteral(" 12/01/14"),                QStringLiteral(" 12/01/2014"),
            QStringLiteral(" 01.12.14"),                QStringLiteral(" 01.12.2014")};
}

QStringList DatePatterns()
{
    return {QStringLiteral("dddd, d mmmm yyyy"), QStringLiteral("ddd, d mmm yyyy"),
            QStringLiteral("mm/dd/yy"),          QStringLiteral("mm/dd/yyyy"),
            QStringLiteral("dd.mm.yy"),          QStringLiteral("dd.mm.yyyy")};
}

QStringList TimeEntries()
{
    return {QStringLiteral(" 10:08:36 PM"), QStringLiteral(" 10:08 PM"), QStringLiteral(" 22:08:36"),
            QStringLiteral(" 22:08")};
}

QStringList TimePatterns()
{
    return {QStringLiteral("hh:mm:ss AMPM"), QStringLiteral("hh:mm AMPM"), QStringLiteral("hh:mm:ss"),
            QStringLiteral("hh:mm")};
}

QString Format(const QString &pattern, const QDateTime &moment, const QLocale &locale)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    const bool twelveHours = pattern.contains(QLatin1String("AMPM"));
    auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };

    QString out;
    bool afterHour = false; // "mm" right after "hh" (and a separator) is the minute
    qsizetype i = 0;
    auto next = [&](QLatin1String token) {
        if (pattern.mid(i, token.size()) != token)
            return false;
        i += token.size();
        return true;
    };
    while (i < pattern.size()) {
        if (next(QLatin1String("AMPM"))) {
            out += time.hour() < 12 ? locale.amText() : locale.pmText();
        } else if (next(QLatin1String("dddd"))) {
            out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
        } else if (next(QLatin1String("ddd"))) {
            out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
        } else if (next(QLatin1String("dd"))) {
            out += two(date.day());
        } else if (next(QLatin1String("d"))) {
            out += QString::number(date.day());
        } else if (next(QLatin1String("mmmm"))) {
            out += locale.monthName(date.month(), QLocale::LongFormat);
        } else if (next(QLatin1String("mmm"))) {
            out += locale.monthName(date.month(), QLocale::ShortFormat);
        } else if (next(QLatin1String("mm"))) {
            out += afterHour ? two(time.minute()) : two(date.month());
            afterHour = false;
        } else if (next(QLatin1String("yyyy"))) {
            out += QString::number(date.year());
        } else if (next(QLatin1String("yy"))) {
            out += two(date.year() % 100);
        } else if (next(QLatin1String("hh"))) {
            int hour = time.hour();
            if (twelveHours) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += two(hour);
            afterHour = true;
        } else if (next(QLatin1String("ss"))) {
            out += two(time.second());
        } else {
            out += pattern.at(i);
            ++i;
        }
    }
    return out;
}

} // namespace JotterDateTime
