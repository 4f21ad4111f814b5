#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace mirvak {

// A price as the database holds it, as every reader of prices takes it: none when the column is
// empty, not a finite number, or below zero. A value no till could charge (an "inf" written by
// hand, a negative typo) is shown and exported as no price, never printed as it stands.
std::optional<double> storedPrice(const QVariant& value);

// What the customer is told wherever a price would stand but none may be shown: on the screen, in
// the list of choices, for a weighed label and in a spoken answer, always in these words.
inline const QString kMissingPriceText = QStringLiteral("Fiyat bilgisi yok, lütfen görevliye sorunuz");

// Whether a stored price is shown to a customer, and as what: an amount above zero and below the
// ceiling (`AzamiFiyat` liras, the price no till charges), so that an empty price, a zero, a
// negative or infinite value or a barcode typed into the price column is never shown as a price
// (and no weighed amount can grow past what the terminal counts).
std::optional<double> priceToShow(const QVariant& stored, double ceiling);

// The price in the system's regional currency format ("₺24,90"), or kMissingPriceText.
QString priceOrMissingText(const std::optional<double>& price);

} // namespace mirvak
