/*
 * Screens stored prices: storedPrice drops nulls, non-numbers, infinities and negatives;
 * priceToShow also drops what rounds to 0,00 or reaches the ceiling.
 */
#include "data/StoredPrice.h"

#include <QLocale>
#include <cmath>

namespace mirvak {

std::optional<double> storedPrice(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double price = value.toDouble(&ok);
    if (!ok || !std::isfinite(price) || price < 0)
        return std::nullopt;
    return price;
}

std::optional<double> priceToShow(const QVariant& stored, double ceiling) {
    const std::optional<double> price = storedPrice(stored);
    // A price that shows as 0,00 (under half a kuruş) is no price either.
    if (!price || !(std::round(*price * 100) >= 1) || !(*price < ceiling))
        return std::nullopt;
    return price;
}

QString priceOrMissingText(const std::optional<double>& price) {
    return price ? QLocale().toCurrencyString(*price) : kMissingPriceText;
}

} // namespace mirvak
