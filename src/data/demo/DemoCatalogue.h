/*
 * Derives every demo stock card from the seed and the card's index alone. Catalogue fixes at
 * construction how many cards are weighed and caches each packaged category's sizes. card() then
 * seeds a Random for that one index and picks a signature, weighed or packaged description through
 * m_positions. It adds department, prices and barcodes in that fixed order, so asking for an index
 * twice gives the same card. That is how receipts and vouchers can name cards again without a
 * stored catalogue. The free helpers round amounts, shape shelf prices and build EAN-13 codes.
 */
#pragma once

#include "data/demo/DemoRandom.h"
#include "data/demo/DemoWords.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mirvak::demo {

// ------------------------------------------------------------------------------------------------
// Stock cards, each computed from the seed and its number alone, so that the receipts can name
// any card again without the catalogue being held in memory.

struct BarcodeSpec {
    // Price number 2 is the sales slot addPrices fills. multiplier is how many units one scan
    // sells: 6, 12 or 24 for a multipack, otherwise 1.
    std::string code;
    int priceNo = 2;
    double multiplier = 1;
};

struct PriceSpec {
    int slot;   // STKFIYITEMNO
    int number; // STKFIYNO
    double amount;
};

// One stock card with its price rows and barcodes. The char pointers hold literals or table
// entries rather than owned text, and the defaults are what a card keeps when no describe step
// sets the field.
struct Card {
    std::string code;
    std::string name;
    const char* unit = "ADET";
    const char* group = "";
    const char* department = "";
    const char* scalePrefix = ""; // weighed products only
    int vatGroup = 3;
    bool weighed = false;
    double salesPrice = 0;
    std::vector<PriceSpec> prices;
    std::vector<BarcodeSpec> barcodes;
};

// Rounds to cents half away from zero: 12.345678 becomes 1234.5678 cents, rounds to 1235 and gives
// 12.35.
inline double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Shelf prices end in ,00 ,50 ,90 or ,95.
inline double shelfPrice(double value, Random& random) {
    // The result keeps the whole part of value and takes one of four endings, never going below
    // 0.50. So 12.37 may give 12.00, 12.50, 12.90 or 12.95, and 0.30 gives 0.50, 0.90 or 0.95.
    static constexpr double kEndings[] = {0.00, 0.50, 0.90, 0.95};
    const double whole = std::floor(value);
    return std::max(0.5, whole + kEndings[random.below(4)]);
}

inline double priceBetween(double low, double high, Random& random) {
    // Interpolates in the exponent, so prices spread evenly by ratio rather than by amount: with
    // low 10 and high 40, unit() 0.5 gives 10 · 4^0.5 = 20. low must be above zero.
    return low * std::pow(high / low, random.unit());
}

// A pack of some kilograms, litres or pieces costs a little less than that many times the price
// of one, and a small pack a little more.
inline double packPrice(double unitPrice, double amount) {
    // The exponent below 1 makes big packs cheaper per unit and small ones dearer: 6 pieces cost
    // about 5.2 times one, and half a kilogram about 0.53 times the kilogram price.
    return unitPrice * std::pow(amount, 0.92);
}

// EAN-13 weighting reads the first 12 characters, which must be ASCII digits; positions 0, 2, 4…
// weigh 1 and the others 3. For 869000000000 the sum is 8 + 6·3 + 9 = 35, giving (10 − 5) % 10 =
// 5.
inline int ean13CheckDigit(const std::string& first12) {
    int sum = 0;
    for (size_t i = 0; i < 12; ++i)
        sum += (first12[i] - '0') * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a sum already ending in 0 into check digit 0 instead of 10.
    return (10 - sum % 10) % 10;
}

inline std::string withCheckDigit(std::string first12) {
    // Appends the thirteenth digit to the twelve it was computed from.
    first12 += char('0' + ean13CheckDigit(first12));
    return first12;
}

// Skips empty words, so optional parts leave no double spaces: {"ÇAY", "", "1 KG"} gives "ÇAY 1
// KG". An all-empty list gives an empty text.
inline std::string joinWords(std::initializer_list<const char*> words) {
    std::string text;
    for (const char* word : words) {
        if (*word == '\0')
            continue;
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

inline bool endsWith(const char* text, const char* suffix) {
    const std::string_view t(text), s(suffix);
    // The size test comes first so substr never starts past the end of a shorter text.
    return t.size() >= s.size() && t.substr(t.size() - s.size()) == s;
}

class Catalogue {
public:
    // The initialisers read members declared earlier, so the field order below must stay.
    // m_weighedCount is 3 % of the cards rounded up, capped by the weighed name space: 1000 cards
    // give (3000 + 99) / 100 = 30, and one card gives 1.
    Catalogue(qint64 cards, quint64 seed)
        : m_cards(quint64(cards)), m_seed(seed), m_positions(m_cards, streamSeed(seed, Stream::Positions)),
          m_weighedSpace(weighedSpace()),
          m_weighedCount(std::min<quint64>((m_cards * 3 + 99) / 100, m_weighedSpace)),
          m_packagedSpace(packagedSpace()),
          m_packagedNames(std::max(m_packagedSpace, m_cards - m_weighedCount),
                          streamSeed(seed, Stream::PackagedNames)),
          m_weighedNames(m_weighedSpace, streamSeed(seed, Stream::WeighedNames)),
          m_eanOffset(streamSeed(seed, Stream::Barcodes) % 1000000000ull) {
        for (size_t c = 0; c < kCategories.size(); ++c) {
            m_kindSizes[c] = kCategories[c].kindSizes();
            m_combinations[c] = kCategories[c].combinations();
        }
        // Counts the decimal digits of the card count, with a width of at least 6: 1 000 000 cards
        // have 7 digits, so codes run from STK0000001 to STK1000000.
        int digits = 1;
        for (quint64 n = m_cards; n >= 10; n /= 10)
            ++digits;
        m_codeWidth = std::max(6, digits);
    }

    // Zero-padded to one width and numbered from 1, so codes all have the same length and their
    // byte order equals their index order. For example, index 0 of 500 cards is STK000001.
    std::string stockCode(quint64 index) const {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "STK%0*llu", m_codeWidth,
                      static_cast<unsigned long long>(index + 1));
        return buffer;
    }

    Card card(quint64 index) const {
        // The order of draws on random is part of the output: moving or adding a call changes
        // every card a given seed produces.
        Random random(streamSeed(m_seed, Stream::Cards, index));
        Card card;
        card.code = stockCode(index);
        const quint64 position = m_positions(index);
        // The first std::size(kSignatures) indices are the fixed signature cards. Only they get no
        // department, and a non-weighed one gets just the barcode from serial 3·index.
        const bool signature = index < std::size(kSignatures);
        if (signature)
            describeSignature(card, kSignatures[index]);
        else if (position < m_weighedCount)
            describeWeighed(card, position, random);
        else
            describePackaged(card, position - m_weighedCount, random);
        card.department = signature ? "" : department(random);
        addPrices(card, random);
        if (card.weighed)
            addWeighedBarcode(card, signature ? kSignatureItemCodes + index : kFirstItemCode + position);
        else if (signature)
            card.barcodes.push_back({eanCode(index * 3), 2, 1});
        else
            addBarcodes(card, index, random);
        return card;
    }

private:
    // Sum of every weighed category's combinations: the count of distinct weighed names, and the
    // cap on m_weighedCount.
    static quint64 weighedSpace() {
        quint64 total = 0;
        for (const WeighedCategory& category : kWeighedCategories)
            total += category.combinations();
        return total;
    }

    static quint64 packagedSpace() {
        quint64 total = 0;
        for (const Category& category : kCategories)
            total += category.combinations();
        return total;
    }

    // Scale item codes: the weighed cards count from here in catalogue order (at most a few
    // thousand of them), the weighed signatures from 19001, so that the last four digits, the
    // scale's own item number, stay unique too.
    static constexpr quint64 kFirstItemCode = 10001;
    static constexpr quint64 kSignatureItemCodes = 19001;

    // A signature is weighed exactly when it has a scale prefix.
    static void describeSignature(Card& card, const Signature& signature) {
        card.name = signature.name;
        card.group = signature.group;
        card.vatGroup = signature.vatGroup;
        card.unit = signature.unit;
        card.salesPrice = signature.price;
        card.scalePrefix = signature.scalePrefix;
        card.weighed = *signature.scalePrefix != '\0';
    }

    void describeWeighed(Card& card, quint64 position, Random& random) const {
        // Subtracts each category's combinations until n falls inside one. The variant is the
        // fast-changing digit of what remains and the kind the slow one.
        quint64 n = m_weighedNames(position);
        const WeighedCategory* category = &kWeighedCategories.front();
        for (const WeighedCategory& candidate : kWeighedCategories) {
            category = &candidate;
            if (n < candidate.combinations())
                break;
            n -= candidate.combinations();
        }
        const char* variant = category->variants[n % category->variants.size()];
        const Kind& kind = category->kinds[n / category->variants.size()];
        card.name = joinWords({kind.name, variant});
        card.group = category->group;
        card.vatGroup = category->vatGroup;
        card.unit = "KG";
        card.weighed = true;
        card.scalePrefix = category->prefix;
        card.salesPrice = shelfPrice(priceBetween(kind.lowPrice, kind.highPrice, random), random);
    }

    void describePackaged(Card& card, quint64 rank, Random& random) const {
        const quint64 packs = std::size(kPacks);
        // The pack is the highest digit of the name number. Ranks beyond m_packagedSpace · packs
        // wrap round and repeat names.
        quint64 n = m_packagedNames(rank) % (m_packagedSpace * packs);
        const Pack& pack = kPacks[n / m_packagedSpace];
        n %= m_packagedSpace;
        size_t c = 0;
        // The last category takes whatever remains, so the walk never runs past the table.
        while (c + 1 < kCategories.size() && n >= m_combinations[c])
            n -= m_combinations[c++];
        const Category& category = kCategories[c];
        // The lowest digit picks one size among all sizes of all kinds in the category, found by
        // walking the kinds. Next come the variant digit and then the brand.
        quint64 kindSize = n % m_kindSizes[c];
        n /= m_kindSizes[c];
        const Kind* kind = &category.kinds.front();
        for (const Kind& candidate : category.kinds) {
            kind = &candidate;
            if (kindSize < candidate.sizes.size())
                break;
            kindSize -= candidate.sizes.size();
        }
        const Size& size = kind->sizes[kindSize];
        const char* variant = category.variants[n % category.variants.size()];
        n /= category.variants.size();
        const char* brand = category.brands[n % category.brands.size()];
        card.name = joinWords({brand, variant, kind->name, size.text, pack.text});
        card.group = category.group;
        card.vatGroup = category.vatGroup;
        // A pack text or a size with an apostrophe makes the card a PAKET. Otherwise a litre size
        // in a by-litre category sells by LT, and anything else by ADET.
        if (*pack.text != '\0' || std::string_view(size.text).find('\'') != std::string_view::npos)
            card.unit = "PAKET";
        else if (category.byLitre && endsWith(size.text, " LT"))
            card.unit = "LT";
        else
            card.unit = "ADET";
        const double unitPrice = priceBetween(kind->lowPrice, kind->highPrice, random);
        // The price is taken per unit and scaled by the total amount in the pack, before the shelf
        // ending is applied.
        card.salesPrice = shelfPrice(packPrice(unitPrice, size.amount * pack.packs), random);
    }

    // Most cards belong to no department (the terminal's default); a few to one of the depots,
    // which the parameters window offers as departments.
    static const char* department(Random& random) {
        // 84 of 100 rolls give no department, 8 give kDepots[1], and 4 each give kDepots[2] and
        // kDepots[0].
        const quint64 roll = random.below(100);
        if (roll < 84)
            return "";
        if (roll < 92)
            return kDepots[1];
        if (roll < 96)
            return kDepots[2];
        return kDepots[0];
    }

    // Slots 1 to 4 (purchase, sales, wholesale, previous sales) under the same price numbers.
    static void addPrices(Card& card, Random& random) {
        const double sales = card.salesPrice;
        // Purchase falls at 62–82 % of the sales price, wholesale at 90 % and previous sales at 95
        // %: a sales price of 10.00 gives 9.00 and 9.50. Slot 1 comes first, which writeVoucher
        // relies on.
        card.prices = {{1, 1, round2(sales * (0.62 + 0.2 * random.unit()))},
                       {2, 2, sales},
                       {3, 3, round2(sales * 0.9)},
                       {4, 4, round2(sales * 0.95)}};
    }

    std::string eanCode(quint64 serial) const {
        // 3^18 is prime to 10^9, so the serials map one to one onto nine-digit numbers.
        const quint64 body = (serial * 387420489ull + m_eanOffset) % 1000000000ull;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "869%09llu", static_cast<unsigned long long>(body));
        return withCheckDigit(buffer);
    }

    // A weighed card's barcode as label scales expect it: the prefix and the five-digit item
    // code. The label adds the weight and a check digit, which the card does not hold.
    static void addWeighedBarcode(Card& card, quint64 itemCode) {
        // The prefix is followed by the item code zero-padded to five digits: prefix 27 and item
        // 10005 give 2710005.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s%05llu", card.scalePrefix,
                      static_cast<unsigned long long>(itemCode));
        card.barcodes.push_back({buffer, 2, 1});
    }

    // Most cards have one barcode, some none, some a second or third one for another pack or a
    // campaign, each with a price number of its own.
    void addBarcodes(Card& card, quint64 index, Random& random) const {
        const quint64 roll = random.below(100);
        // Of 100 rolls, 8 give no barcode, 60 give one, 26 give two and 6 give three.
        const int count = roll < 8 ? 0 : roll < 68 ? 1 : roll < 94 ? 2 : 3;
        for (int k = 0; k < count; ++k) {
            const std::string code = eanCode(index * 3 + quint64(k));
            if (k == 0) {
                card.barcodes.push_back({code, 2, 1});
                continue;
            }
            // Extra barcodes get price numbers 5 and 6, each with a matching price row appended
            // below.
            const int priceNo = 4 + k;
            double multiplier = 1;
            double amount = 0;
            if (random.chance(0.5)) {
                static constexpr double kPackSizes[] = {6, 12, 24};
                // Multipacks are 6 or 12 units, with 24 possible only in group ICEC. They are
                // priced at about 93 % of that many single units.
                multiplier = kPackSizes[random.below(card.group == std::string_view("ICEC") ? 3 : 2)];
                amount = shelfPrice(card.salesPrice * multiplier * 0.93, random);
            } else {
                amount = shelfPrice(card.salesPrice * (0.85 + 0.1 * random.unit()), random);
            }
            card.barcodes.push_back({code, priceNo, multiplier});
            card.prices.push_back({priceNo, priceNo, amount});
        }
    }

    quint64 m_cards;
    quint64 m_seed;
    // Maps each card index to its place in the weighed-then-packaged order.
    Permutation m_positions;
    quint64 m_weighedSpace;
    quint64 m_weighedCount;
    quint64 m_packagedSpace;
    Permutation m_packagedNames;
    Permutation m_weighedNames;
    quint64 m_eanOffset;
    // Per packaged category: the total of its kinds' sizes, and its name combinations, cached for
    // describePackaged.
    std::array<quint64, kCategories.size()> m_kindSizes{};
    std::array<quint64, kCategories.size()> m_combinations{};
    int m_codeWidth = 6;
};

} // namespace mirvak::demo
