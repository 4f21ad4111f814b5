#include "main/Clock.h"

namespace mirvak {

QString statusDateText(QDate date, const QLocale& locale) {
    return locale.toString(date, QStringLiteral("d MMMM yyyy dddd"));
}

QString longTimeFormat(const QLocale& locale) {
    // Drops the "t" (time zone) fields outside quoted text and the blanks they leave behind.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        kept += c;
    }
    return kept.simplified();
}

QString statusTimeText(QTime time, const QLocale& locale) {
    return locale.toString(time, longTimeFormat(locale));
}

} // namespace mirvak
