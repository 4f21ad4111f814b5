#pragma once

#include "data/Sql.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace mirvak {

class Connection;

// The product the price change dialog is opened for, as the look-up screen shows it. The barcode
// names the price the screen shows (its price number); a card shown without barcode has none.
struct PriceChangeProduct {
    QString kod;
    QString aciklama;
    QString kdv;
    QString miktar;
    QString birim;
    QString barkod;
};

// The price number of the sales price, changed when the product names no price of its own.
constexpr int kSalesPriceNumber = 2;

// The price a change writes: the card's price of one price number, and its current amount.
struct PriceTarget {
    int fiyatNo = kSalesPriceNumber;
    bool pack = false; // the barcode sells a pack (a multiplier above 1)
    bool hasRow = false; // the card has a row of that price number
    QVariant stored;     // the amount that row holds, as read: what a change may replace
    std::optional<double> current; // the amount as a price; none without a row or a usable amount

    // What the dialog calls it: "Satış fiyatı 2", "Paket fiyatı 1".
    QString name() const;
};

// Sets the price of one price number of a stock card, only while it still holds the amount the
// change was made against (another manager may have changed it since).
const SqlText& priceChangeSql();
SqlBindings priceChangeBindings(const QString& kod, int fiyatNo, double fiyat, const QVariant& replaced);

// The price number and multiplier of the barcode the screen shows.
const SqlText& barcodePriceNumberSql();
// The card's price of a price number.
const SqlText& currentPriceSql();

// The price the screen shows for the product: its barcode's price number (the sales price when
// it has no barcode), with the amount the database holds for it.
PriceTarget priceTargetOf(Connection& connection, const PriceChangeProduct& product);

// A typed price, checked as a till may charge it: regional format ("1.234,56" in Turkey) or a
// plain point ("12.5"), a whole number of kuruş, which rounded to the kuruş is above 0 and below
// the ceiling.
struct PriceInput {
    std::optional<double> price; // set when the text is such a price
    QString problem;             // otherwise what is wrong with it, as the dialog says it
};
PriceInput checkPrice(const QString& text, double ceiling);

// The typo guard: a new price that differs from the old by more than half is asked about once.
bool differsByMoreThanHalf(double oldPrice, double newPrice);

// Writes the new price over the target's stored amount; returns the number of price rows changed
// (0 when the card has no row of that price number, or its amount is no longer the one read).
// Throws AppError when the database fails.
int changePrice(Connection& connection, const QString& kod, const PriceTarget& target, double fiyat);

// What the dialog says when the price was changed by someone else since it was read.
QString changedMeanwhileText(const std::optional<double>& now);

// What the dialog says when the card has no row of the price number: nothing was changed.
QString noPriceRowText(int fiyatNo);

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList priceChangeStatements();

} // namespace mirvak
