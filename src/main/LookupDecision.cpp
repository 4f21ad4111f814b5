#include "main/LookupDecision.h"

#include <QLocale>

namespace mirvak {

namespace {

// The Turkish accusative suffix after a number as it is read aloud ("5'i", "3'ü", "6'sı").
QString withAccusative(int number) {
    static const char* const byLastDigit[] = {"'ı", "'i", "'si", "'ü", "'ü", "'i", "'sı", "'si", "'i", "'u"};
    const int tens = number % 100;
    if (number % 10 == 0 && tens != 0) {
        static const char* const byTens[] = {"", "'u", "'yi", "'u", "'ı", "'yi", "'ı", "'i", "'i", "'ı"};
        return QString::number(number) + QString::fromUtf8(byTens[tens / 10]);
    }
    if (number % 100 == 0)
        return QString::number(number) + QStringLiteral("'ü");
    return QString::number(number) + QString::fromUtf8(byLastDigit[number % 10]);
}

} // namespace

QString LookupDecision::choicesNote() const {
    if (kind != Kind::Choices || (!moreMatches && matches <= int(rows.size())))
        return {};
    const QString found =
        moreMatches ? QStringLiteral("%1'den fazla").arg(kCountedMatches) : QString::number(matches);
    return QStringLiteral("%1 üründen %2 gösteriliyor").arg(found, withAccusative(int(rows.size())));
}

LookupDecision decideLookup(PriceLookup& lookup, const WeighedLayout& layout, const QString& text,
                            const QString& depot, int choicesOffered) {
    LookupDecision decision;
    // An attended terminal only needs to know whether there is more than one; a kiosk counts
    // the matches so that its list can say how many it leaves out.
    const int wanted = choicesOffered > 0 ? LookupDecision::kCountedMatches + 1 : 2;
    std::vector<StockRow> found = lookup.rows(text, depot, wanted);
    if (found.size() == 1) {
        decision.kind = LookupDecision::Kind::Product;
        decision.rows = std::move(found);
    } else if (found.empty()) {
        decision.sale = weighedSale(lookup, layout, text, depot);
        decision.kind = decision.sale ? LookupDecision::Kind::Weighed : LookupDecision::Kind::NotFound;
    } else if (choicesOffered > 0) {
        decision.kind = LookupDecision::Kind::Choices;
        decision.moreMatches = int(found.size()) > LookupDecision::kCountedMatches;
        decision.matches = std::min(int(found.size()), LookupDecision::kCountedMatches);
        found.resize(std::min(found.size(), std::size_t(choicesOffered)));
        decision.rows = std::move(found);
    }
    return decision;
}

namespace {

// The units a barcode's price buys: its multiplier, one when it names none.
double unitsOf(const StockRow& row) {
    const double units = row.katSayi.toDouble();
    return units > 0 ? units : 1;
}

} // namespace

QString unitOnScreen(const StockRow& row) {
    return unitsOf(row) == 1 ? row.birim : quantityOnScreen(row);
}

QString quantityOnScreen(const StockRow& row) {
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(unitsOf(row)) + QLatin1Char(' ') + row.birim;
}

} // namespace mirvak
