#include "backoffice/PriceChange.h"

#include "backoffice/ChangeCalculator.h"
#include "data/Connection.h"

#include <QSqlQuery>

namespace mirvak {

std::optional<double> currentPrice(Connection& connection, const QString& kod) {
    QSqlQuery query = connection.exec(currentPriceSql(), {{QStringLiteral(":pKod"), kod}});
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toDouble();
}

std::optional<double> parsePrice(const QString& text) {
    const std::optional<double> value = amountFromText(text);
    if (!value || !(*value > 0))
        return std::nullopt;
    return value;
}

void changePrice(Connection& connection, const QString& kod, double fiyat) {
    connection.exec(priceChangeSql(), priceChangeBindings(kod, fiyat));
}

} // namespace mirvak
