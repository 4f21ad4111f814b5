#pragma once

#include "main/PriceLookup.h"
#include "main/WeighedLabel.h"

#include <QString>
#include <optional>
#include <vector>

namespace mirvak {

// What a look-up puts on the screen, decided without drawing anything, so that the terminal and
// `mirvak-cli lookup` say the same. One row shows the product; a scale's label shows the weighed
// sale; several rows are offered as choices on a kiosk and are "not found" on an attended
// terminal; nothing found is "not found".
struct LookupDecision {
    enum class Kind { Product, Weighed, Choices, NotFound };

    Kind kind = Kind::NotFound;
    std::vector<StockRow> rows; // Product: the one row; Choices: the rows offered
    std::optional<WeighedSale> sale;
    int matches = 0;          // Choices: rows found, counted up to kCountedMatches
    bool moreMatches = false; // Choices: more than kCountedMatches rows match

    static constexpr int kCountedMatches = 500;

    // Choices only: what the list leaves out, for example "37 üründen 5'i gösteriliyor"; empty
    // when every match is offered.
    QString choicesNote() const;
};

// choicesOffered: how many rows a kiosk offers when an entry matches several; 0 on an attended
// terminal, where several matches are "not found".
LookupDecision decideLookup(PriceLookup& lookup, const WeighedLayout& layout, const QString& text,
                            const QString& depot, int choicesOffered);

// The unit as the screen shows it beside the price: a barcode of a pack says how many units its
// price buys ("6 ADET"), so that the pack's price is not read as the price of one.
QString unitOnScreen(const StockRow& row);
// What the price buys, the count always said: "1 KG", "1 ADET", "6 ADET".
QString quantityOnScreen(const StockRow& row);

} // namespace mirvak
