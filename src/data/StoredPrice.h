#pragma once

#include <QVariant>
#include <optional>

namespace mirvak {

// A price as the database holds it, as every reader of prices takes it: none when the column is
// empty, not a finite number, or below zero. A value no till could charge (an "inf" written by
// hand, a negative typo) is shown and exported as no price, never printed as it stands.
std::optional<double> storedPrice(const QVariant& value);

} // namespace mirvak
