#pragma once

#include "main/PriceLookup.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace mirvak {

// The label a shop scale prints on a weighed item: the prefix, the item code, the whole
// kilograms, the decimals of the weight and a check digit of the EAN kind. The card of the item
// carries the barcode prefix + item code.
struct WeighedLabel {
    QString cardBarcode;
    qint64 weightUnits = 0; // the weight in units of 10^-decimals kg
    int decimals = 0;

    double weightKg() const;
    // "2,341": the weight in Turkish number format with the label's decimals.
    QString weightText() const;
    // What the customer pays for the weight at a price per kilogram, rounded to the kuruş
    // (half up); none when the product of the two is more than the terminal counts.
    std::optional<double> amount(double pricePerKg) const;
    // "2,341 kg × ₺125,00/kg", or "2,341 kg" without a price: always in Turkish number format,
    // whatever the system's locale.
    QString weightLine(const std::optional<double>& pricePerKg) const;
};

// The four fields of the "Tartılı Ürünler" tab that describe a label.
enum class WeighedField { Flag, Kod, Miktar, Ondalik };

struct WeighedLayoutProblem {
    WeighedField field;
    QString message; // names the field by its caption
};

// The label layout as the settings store it (texts). A layout with a problem decodes nothing.
// `Flag` may name several prefixes of one length, for a shop whose scales print more than one
// ("27,28,29").
class WeighedLayout {
public:
    static constexpr int kMaxLabelLength = 13; // EAN-13, the longest label a scale prints

    WeighedLayout(const QString& flag, const QString& kod, const QString& miktar, const QString& ondalik);

    const std::optional<WeighedLayoutProblem>& problem() const { return m_problem; }
    // Digits of a label, check digit included.
    int labelLength() const;

    // The label in the text, when the text has the layout's length, starts with the prefix, holds
    // only digits and ends with the right check digit.
    std::optional<WeighedLabel> decode(const QString& text) const;

private:
    std::optional<WeighedLayoutProblem> findProblem(const QString& kod, const QString& miktar,
                                                    const QString& ondalik) const;

    QStringList m_flags; // the prefixes, all of one length
    int m_kod = -1;
    int m_miktar = -1;
    int m_ondalik = -1;
    std::optional<WeighedLayoutProblem> m_problem;
};

// The check digit of the EAN/UPC family over the given digits: weights 3 and 1 from the right.
int eanCheckDigit(const QString& digits);

// A weighed label whose card the look-up found.
struct WeighedSale {
    StockRow row;
    WeighedLabel label;

    // The amount to pay; none when the card's price is one no customer may be shown (ceiling:
    // `AzamiFiyat`).
    std::optional<double> amount(double ceiling) const;
    QString weightLine(double ceiling) const { return label.weightLine(row.price(ceiling)); }
    // The weight in the card's unit, as the screen shows it beside the amount: "2,341 KG".
    QString weightOnScreen() const;
};

// The look-up of a weighed label: when the text is a label of the layout, its card barcode looked
// up by the same rule as an entry, and the one card it finds. Throws AppError when the database
// fails.
std::optional<WeighedSale> weighedSale(PriceLookup& lookup, const WeighedLayout& layout, const QString& text,
                                       const QString& depot);

} // namespace mirvak
