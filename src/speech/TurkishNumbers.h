#pragma once

#include <QString>
#include <QtGlobal>

namespace mirvak {

// Numbers as a Turkish speaker reads them aloud, in lower case: "bin dört yüz altmış beş",
// "yüz", "sıfır". Up to 999 999 999 999 (beyond that the digits are read one by one).
QString numberInWords(qint64 number);

// An amount in kuruş as it is said at a till: "seksen dört lira elli kuruş", "yüz lira",
// "elli kuruş", "sıfır lira".
QString moneyInWords(qint64 kurus);

// The amount rounded to the kuruş as the price display rounds it (half away from zero).
qint64 kurusOf(double liras);

// A weight in grams as a scale's label is read: "bir kilo iki yüz otuz dört gram", "beş gram",
// "iki kilo".
QString weightInWords(qint64 grams);

// The ordinal of a small count: "birinci", "ikinci", "üçüncü", "dördüncü".
QString ordinalInWords(qint64 number);

} // namespace mirvak
