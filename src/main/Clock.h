#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace mirvak {

// The date panel: day without leading zero, month name, four-digit year, weekday name
// ("5 Mart 2025 Çarşamba" in Turkish).
QString statusDateText(QDate date, const QLocale& locale);

// The locale's long time format without its time-zone part, as a clock shows it.
QString longTimeFormat(const QLocale& locale);

// The time panel: the time in the locale's long time format.
QString statusTimeText(QTime time, const QLocale& locale);

} // namespace mirvak
