#pragma once

#include "data/Sql.h"

#include <QString>
#include <optional>

namespace mirvak {

class Connection;

// The product the price change dialog is opened for, as the look-up screen shows it.
struct PriceChangeProduct {
    QString kod;
    QString aciklama;
    QString kdv;
    QString miktar;
    QString birim;
};

// Sets the price of price number 2 (the sales price) of a stock card.
const SqlText& priceChangeSql();
SqlBindings priceChangeBindings(const QString& kod, double fiyat);

// The price the change replaces: the card's price of price number 2, none when it has no such row.
const SqlText& currentPriceSql();
std::optional<double> currentPrice(Connection& connection, const QString& kod);

// A typed price, in the regional format ("1.234,56" in Turkey) or with a plain point ("12.5");
// none when the text is empty, not a number, or not above zero: a till must never sell at 0.
std::optional<double> parsePrice(const QString& text);

// Writes the new price; throws AppError when the database fails.
void changePrice(Connection& connection, const QString& kod, double fiyat);

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList priceChangeStatements();

} // namespace mirvak
