/*
 * Reads the price a product's screen shows, checks a typed replacement and writes it only over the
 * amount that was read. priceTargetOf picks the price number from the barcode, then reads the
 * stored amount, and checkPrice turns text into a price or a message. changePrice writes against
 * the stored amount, so a row changed in between yields 0 rows affected.
 */
#include "backoffice/PriceChange.h"

#include "backoffice/ChangeCalculator.h"
#include "data/Connection.h"
#include "data/StoredPrice.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

namespace mirvak {

namespace {

// Rounds half away from zero at the kuruş: 12.3456 becomes 1234.56, rounds to 1235, and gives
// 12.35.
double roundedToKurus(double price) {
    return std::round(price * 100) / 100;
}

// A price in kuruş differs from its value rounded to two decimals by float noise at most.
bool isWholeKurus(double price) {
    // For 12.5 the gap is 0; for 12.3456 it is about 0.44, so that price is refused.
    return std::abs(price * 100 - std::round(price * 100)) < 1e-6;
}

} // namespace

QString PriceTarget::name() const {
    return (pack ? QStringLiteral("Paket fiyatı %1") : QStringLiteral("Satış fiyatı %1")).arg(fiyatNo);
}

PriceTarget priceTargetOf(Connection& connection, const PriceChangeProduct& product) {
    PriceTarget target;
    // Without a barcode, or when its row is missing or its price number is null, the target keeps
    // the sales price number and is not a pack.
    if (!product.barkod.isEmpty()) {
        QSqlQuery barcode = connection.exec(barcodePriceNumberSql(), {{QStringLiteral(":pBarkod"), product.barkod},
                                                                      {QStringLiteral(":pKod"), product.kod}});
        if (barcode.next() && !barcode.value(0).isNull()) {
            target.fiyatNo = barcode.value(0).toInt();
            target.pack = barcode.value(1).toDouble() > 1;
        }
    }
    QSqlQuery price = connection.exec(currentPriceSql(), {{QStringLiteral(":pKod"), product.kod},
                                                          {QStringLiteral(":pFiyatNo"), target.fiyatNo}});
    // No row leaves hasRow false, stored invalid and current empty.
    if (price.next()) {
        target.hasRow = true;
        target.stored = price.value(0);
        target.current = storedPrice(target.stored);
    }
    return target;
}

PriceInput checkPrice(const QString& text, double ceiling) {
    const QString notAPrice = QStringLiteral("Geçerli bir fiyat girin: fiyat boş ya da sayı dışı olamaz.");
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) // which amountFromText reads as 0
        return {std::nullopt, notAPrice};
    const std::optional<double> value = amountFromText(trimmed);
    const QLocale locale;
    if (!value || !std::isfinite(*value))
        return {std::nullopt, notAPrice};
    // What is checked is what would be written: the amount rounded to the kuruş, so that a
    // "0,000000001" is the zero it would become and a "999.999,999999999" the million.
    const double price = roundedToKurus(*value);
    // A "0,001" rounds to 0 and gets this message rather than the decimals one, because the
    // decimals are judged last, on the typed value.
    if (!(price > 0))
        return {std::nullopt, QStringLiteral("Fiyat sıfırdan büyük olmalı.")};
    if (price >= ceiling)
        return {std::nullopt, QStringLiteral("Fiyat %1 altında olmalı: okutulan bir barkod ya da fazladan "
                                             "yazılmış bir rakam olabilir.")
                                  .arg(locale.toCurrencyString(ceiling))};
    if (!isWholeKurus(*value))
        return {std::nullopt, QStringLiteral("Fiyat en çok iki ondalık hane (kuruş) taşıyabilir.")};
    return {price, QString()};
}

bool differsByMoreThanHalf(double oldPrice, double newPrice) {
    // Half of the old price is itself the bound: from 20, a new 30 passes (10 is not above 10),
    // but 31 or 9 is asked about.
    return std::abs(newPrice - oldPrice) > oldPrice / 2;
}

int changePrice(Connection& connection, const QString& kod, const PriceTarget& target, double fiyat) {
    // The stored amount is bound as the old value, so the update matches only while the row still
    // holds it.
    return connection.exec(priceChangeSql(), priceChangeBindings(kod, target.fiyatNo, fiyat, target.stored))
        .numRowsAffected();
}

QString changedMeanwhileText(const std::optional<double>& now) {
    return QStringLiteral("Fiyat bu arada değişti: %1").arg(priceOrMissingText(now));
}

QString noPriceRowText(int fiyatNo) {
    return QStringLiteral("Bu ürünün %1 numaralı fiyatı yok; fiyat değişmedi.").arg(fiyatNo);
}

} // namespace mirvak
