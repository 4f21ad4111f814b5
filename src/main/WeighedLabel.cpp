/*
 * Reads the weight labels printed by shop scales and prices them. WeighedLayout turns the four
 * setting texts into digit counts and checks them once, at construction. decode accepts only text
 * of labelLength() digits that starts with one of the prefixes and ends with the right check
 * digit. It splits that text into the card barcode (prefix plus item code) and the weight digits.
 * weighedSale looks that barcode up for the depot, and WeighedLabel::amount turns weight and price
 * per kilogram into whole kuruş with integer arithmetic.
 */
#include "main/WeighedLabel.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mirvak {

namespace {

constexpr int kMaxFlagDigits = 3;
constexpr int kMaxKodDigits = 9;
// Up to 999 kg in grams: the amount stays exact in 64-bit integers.
constexpr int kMaxMiktarDigits = 3;
constexpr int kMaxOndalikDigits = 3;
// The price enters the amount with four decimals.
constexpr qint64 kPriceScale = 10000;

bool isAllDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // An empty text does not count as digits, so an empty prefix or an empty setting fails every
    // check that uses this.
    return !text.isEmpty();
}

// A digit count as a setting stores it: one or two decimal digits, nothing else.
int digitCount(const QString& text) {
    // "05" gives 5; "123" and "5a" give -1, which the range checks in findProblem then reject.
    return isAllDigits(text) && text.size() <= 2 ? text.toInt() : -1;
}

qint64 powerOfTen(int exponent) {
    qint64 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Rounds numerator / denominator (both not negative) half up.
qint64 roundedQuotient(qint64 numerator, qint64 denominator) {
    // Adding half the denominator before dividing rounds half up. For 7/2: (14+2)/4 = 4 (3.5 up);
    // for 5/4: (10+4)/8 = 1.
    return (2 * numerator + denominator) / (2 * denominator);
}

QString rangeMessage(const QString& caption, int low, int high, const QString& value) {
    return QStringLiteral("\"%1\" alanı %2 ile %3 arasında bir sayı olmalı (\"%4\" geçersiz).")
        .arg(caption)
        .arg(low)
        .arg(high)
        .arg(value);
}

} // namespace

double WeighedLabel::weightKg() const {
    // A weightUnits of 2341 with 3 decimals gives 2.341.
    return double(weightUnits) / double(powerOfTen(decimals));
}

std::optional<double> WeighedLabel::amount(double pricePerKg) const {
    // A price that does not fit the integers, or whose product with the weight would not, gives
    // no amount rather than a wrapped-around one.
    const double scaled = pricePerKg * double(kPriceScale);
    // !(scaled >= 0) also rejects NaN. Both limits are halved because roundedQuotient doubles the
    // product of price and weight.
    if (!(scaled >= 0) || scaled > double(std::numeric_limits<qint64>::max() / 2))
        return std::nullopt;
    const qint64 price = std::llround(scaled);
    if (weightUnits > 0 && price > std::numeric_limits<qint64>::max() / 2 / weightUnits)
        return std::nullopt;
    // For 2.341 kg at 125.00/kg: the price is 1,250,000, and 1,250,000 × 2341 / (1000 × 100) =
    // 29262.5, which rounds to 29263 kuruş, so the amount is 292.63.
    const qint64 kurus = roundedQuotient(price * weightUnits, powerOfTen(decimals) * (kPriceScale / 100));
    return double(kurus) / 100.0;
}

QString WeighedLabel::weightText() const {
    // 'f' with the label's decimals keeps the trailing zeros: 1.5 kg with 3 decimals reads
    // "1,500".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(weightKg(), 'f', decimals);
}

QString WeighedLabel::weightLine(const std::optional<double>& pricePerKg) const {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString weight = weightText() + QStringLiteral(" kg");
    if (!pricePerKg)
        return weight;
    return QStringLiteral("%1 × %2/kg").arg(weight, turkish.toCurrencyString(*pricePerKg));
}

QString WeighedSale::weightOnScreen() const {
    return label.weightText() + QLatin1Char(' ') + row.birim;
}

std::optional<double> WeighedSale::amount(double ceiling) const {
    const std::optional<double> pricePerKg = row.price(ceiling);
    return pricePerKg ? label.amount(*pricePerKg) : std::nullopt;
}

WeighedLayout::WeighedLayout(const QString& flag, const QString& kod, const QString& miktar,
                             const QString& ondalik)
    : m_flags(flag.split(QLatin1Char(','))), m_kod(digitCount(kod)), m_miktar(digitCount(miktar)),
      m_ondalik(digitCount(ondalik)) {
    // findProblem reads the members set in the initializer list, so it runs in the body. The raw
    // texts go in only so the messages can quote them. split always gives at least one item, so
    // m_flags.front() exists even for an empty Flag, whose empty prefix then fails the digit test.
    m_problem = findProblem(kod, miktar, ondalik);
}

std::optional<WeighedLayoutProblem> WeighedLayout::findProblem(const QString& kod, const QString& miktar,
                                                               const QString& ondalik) const {
    for (const QString& prefix : m_flags)
        if (!isAllDigits(prefix) || prefix.size() > kMaxFlagDigits)
            return WeighedLayoutProblem{
                WeighedField::Flag,
                QStringLiteral("\"Flag Tanımı:\" alanı 1 ile %1 rakamdan oluşmalı (\"%2\" geçersiz).")
                    .arg(kMaxFlagDigits)
                    .arg(prefix)};
    // decode takes the code start from the first prefix's length, which is right only when every
    // prefix has that length.
    for (const QString& prefix : m_flags)
        if (prefix.size() != m_flags.front().size())
            return WeighedLayoutProblem{
                WeighedField::Flag,
                QStringLiteral(
                    "\"Flag Tanımı:\" alanındaki önekler aynı sayıda rakamdan oluşmalı (\"%1\" geçersiz).")
                    .arg(m_flags.join(QLatin1Char(',')))};
    if (m_kod < 1 || m_kod > kMaxKodDigits)
        return WeighedLayoutProblem{WeighedField::Kod,
                                    rangeMessage(QStringLiteral("Kod:"), 1, kMaxKodDigits, kod)};
    if (m_miktar < 0 || m_miktar > kMaxMiktarDigits)
        return WeighedLayoutProblem{WeighedField::Miktar,
                                    rangeMessage(QStringLiteral("Miktar:"), 0, kMaxMiktarDigits, miktar)};
    if (m_ondalik < 0 || m_ondalik > kMaxOndalikDigits)
        return WeighedLayoutProblem{WeighedField::Ondalik,
                                    rangeMessage(QStringLiteral("Ondalık:"), 0, kMaxOndalikDigits, ondalik)};
    // Without at least one weight digit a label would carry no weight.
    if (m_miktar + m_ondalik == 0)
        return WeighedLayoutProblem{
            WeighedField::Miktar,
            QStringLiteral("\"Miktar:\" ve \"Ondalık:\" birlikte en az bir hane olmalı.")};
    // For example, a two-digit prefix with Kod 5, Miktar 2, Ondalık 3 and the check digit makes
    // 2+5+2+3+1 = 13, the longest allowed.
    if (labelLength() > kMaxLabelLength)
        return WeighedLayoutProblem{
            WeighedField::Kod,
            QStringLiteral("\"Kod:\" alanı fazla: etiket en çok %1 hane olabilir; Flag, Kod, "
                           "Miktar, Ondalık ve kontrol hanesi birlikte %2 hane.")
                .arg(kMaxLabelLength)
                .arg(labelLength())};
    return std::nullopt;
}

int WeighedLayout::labelLength() const {
    return int(m_flags.front().size()) + m_kod + m_miktar + m_ondalik + 1;
}

std::optional<WeighedLabel> WeighedLayout::decode(const QString& text) const {
    // A layout with a problem refuses every text, whatever its digits.
    if (m_problem || text.size() != labelLength() || !isAllDigits(text))
        return std::nullopt;
    if (std::none_of(m_flags.begin(), m_flags.end(),
                     [&](const QString& prefix) { return text.startsWith(prefix); }))
        return std::nullopt;
    const qsizetype checkPosition = text.size() - 1;
    // The check digit is worked out over every digit before it, the prefix included.
    if (eanCheckDigit(text.left(checkPosition)) != text.at(checkPosition).digitValue())
        return std::nullopt;
    const qsizetype codeStart = m_flags.front().size();
    const qsizetype weightStart = codeStart + m_kod;
    WeighedLabel label;
    label.cardBarcode = text.left(weightStart);
    // With the example layout, the five digits after the code, "02341", give weightUnits 2341 and
    // decimals 3: 2.341 kg.
    label.weightUnits = text.mid(weightStart, m_miktar + m_ondalik).toLongLong();
    label.decimals = m_ondalik;
    return label;
}

// The weights run from the rightmost digit: 3, 1, 3, …. For "123" the sum is 3×3 + 2×1 + 1×3 = 14,
// so the check digit is (10 − 4) % 10 = 6. The outer % 10 turns a sum that is a multiple of 10
// into 0; an empty text gives 0.
int eanCheckDigit(const QString& digits) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += weight * digits.at(i).digitValue();
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

std::optional<WeighedSale> weighedSale(PriceLookup& lookup, const WeighedLayout& layout, const QString& text,
                                       const QString& depot) {
    const std::optional<WeighedLabel> label = layout.decode(text);
    if (!label)
        return std::nullopt;
    std::optional<StockRow> card = lookup.singleProduct(label->cardBarcode, depot);
    // When the look-up returns no card for the barcode, the label gives no sale.
    if (!card)
        return std::nullopt;
    return WeighedSale{std::move(*card), *label};
}

} // namespace mirvak
