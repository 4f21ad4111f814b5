#pragma once

#include "data/StoredPrice.h"
#include "main/LookupDecision.h"

#include <QString>

namespace mirvak {

// What the terminal says when no single product matches.
inline const QString kSpokenNotFound = QStringLiteral("Ürün tanımlı değil.");
// Said once to the first customer after the idle screen, when the terminal speaks.
inline const QString kSpeechNotice =
    QStringLiteral("Sesli fiyat açık. Fiyatı yeniden dinlemek için Enter tuşuna basınız.");

// A product description as a person reads it aloud: words in lower case, numbers in words, units
// (GR, KG, LT, ML, AD, PK, ...) as words, a pack size ("6'LI") as "altılı", a code-like token
// (letters and digits mixed, or letters without a vowel) spelled letter by letter.
QString spokenDescription(const QString& description);

// Every sentence says a price as the screen shows it: the stored price as a customer may be shown
// it below `ceiling` (AzamiFiyat), or the screen's missing-price words (kMissingPriceText).

// The price of a row in words, or the missing-price words.
QString spokenPrice(const StockRow& row, double ceiling);

// One product: its description, a pack's size as the screen shows it ("altı adet"), then the
// price: "Torku banada kakaolu fındık kreması üç yüz yetmiş gram: seksen dört lira elli kuruş."
QString spokenProduct(const StockRow& row, double ceiling);

// A scale's label: the description, the weight, then the amount to pay.
QString spokenWeighedSale(const WeighedSale& sale, double ceiling);

// A kiosk's choice as the customer moves onto it: "İkinci ürün, ...".
QString spokenChoice(const StockRow& row, int position, double ceiling);

// The whole answer of a look-up, as the terminal says it after drawing it.
QString spokenAnswer(const LookupDecision& decision, double ceiling);

} // namespace mirvak
