#include "data/StoredPrice.h"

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

} // namespace mirvak
