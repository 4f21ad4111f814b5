#include "speech/SpokenAnswer.h"

#include "data/StoredPrice.h"
#include "speech/TurkishNumbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace mirvak {

namespace {

// The Turkish locale upper-cases "i" to "İ" and lower-cases "I" to "ı", which a default locale
// would not do.
const QLocale kTurkish(QLocale::Turkish, QLocale::Turkey);

QString upper(const QString& text) {
    return kTurkish.toUpper(text);
}

QString lower(const QString& text) {
    return kTurkish.toLower(text);
}

// Units read as words wherever they stand.
const char* const kUnits[][2] = {
    {"GR", "gram"},       {"GRM", "gram"},      {"KG", "kilo"},        {"KGM", "kilo"},
    {"LT", "litre"},      {"LTR", "litre"},     {"ML", "mililitre"},   {"CL", "santilitre"},
    {"AD", "adet"},       {"ADT", "adet"},      {"ADET", "adet"},      {"PK", "paket"},
    {"PKT", "paket"},     {"MT", "metre"},      {"CM", "santim"},      {"MM", "milimetre"},
};
// Units of one letter, read as words only right after a number ("1L", "500 G"): alone they are
// more often a size or an initial.
const char* const kShortUnits[][2] = {{"G", "gram"}, {"L", "litre"}, {"M", "metre"}};

// What a price per unit is called: the price of a card sold by the kilo is its "kilosu".
const char* const kPricePerUnit[][2] = {
    {"KG", "kilosu"}, {"KGM", "kilosu"}, {"LT", "litresi"}, {"LTR", "litresi"}, {"MT", "metresi"},
};

// Letter names of the Turkish alphabet, and of the three letters it borrows.
const char* const kLetterNames[][2] = {
    {"A", "a"},  {"B", "be"}, {"C", "ce"}, {"Ç", "çe"}, {"D", "de"}, {"E", "e"},  {"F", "fe"},
    {"G", "ge"}, {"Ğ", "yumuşak ge"},      {"H", "he"}, {"I", "ı"},  {"İ", "i"},  {"J", "je"},
    {"K", "ke"}, {"L", "le"}, {"M", "me"}, {"N", "ne"}, {"O", "o"},  {"Ö", "ö"},  {"P", "pe"},
    {"R", "re"}, {"S", "se"}, {"Ş", "şe"}, {"T", "te"}, {"U", "u"},  {"Ü", "ü"},  {"V", "ve"},
    {"Y", "ye"}, {"Z", "ze"}, {"Q", "kü"}, {"W", "çift ve"},         {"X", "iks"},
};

template <std::size_t N> QString lookUpWord(const char* const (&table)[N][2], const QString& key) {
    // The key is upper-cased because every table key is upper-case; a linear scan, and an empty
    // result means "no word" to every caller.
    const QString wanted = upper(key);
    for (const auto& [name, word] : table)
        if (wanted == QString::fromUtf8(name))
            return QString::fromUtf8(word);
    return {};
}

bool hasVowel(const QString& word) {
    // Both cases are listed, so the check works on raw tokens as well as on upper-cased ones.
    static const QString vowels = QStringLiteral("AEIİOÖUÜaeıioöuü");
    for (const QChar c : word)
        if (vowels.contains(c))
            return true;
    return false;
}

QString spelled(const QString& token) {
    QStringList names;
    // Each digit is read as its own number and each letter by its name; characters with neither,
    // such as "-", are skipped.
    for (const QChar c : upper(token)) {
        if (c.isDigit())
            names << numberInWords(c.digitValue());
        else if (const QString name = lookUpWord(kLetterNames, QString(c)); !name.isEmpty())
            names << name;
    }
    return names.join(QLatin1Char(' '));
}

// "1,5" and "1.5" are one and a half; "370" is three hundred and seventy.
QString numberText(const QString& digits) {
    static const QRegularExpression decimal(QStringLiteral("^(\\d+)[.,](\\d+)$"));
    if (const QRegularExpressionMatch match = decimal.match(digits); match.hasMatch())
        return numberInWords(match.captured(1).toLongLong()) + QStringLiteral(" virgül ") +
               numberInWords(match.captured(2).toLongLong());
    return numberInWords(digits.toLongLong());
}

// "altılı", "dörtlü", "onlu", "üçlü": -lı/-li/-lu/-lü after the last vowel of the number.
QString packOf(const QString& number) {
    const QString words = numberText(number);
    QChar suffix = QLatin1Char('i');
    // Scans back from the end for the last vowel: a or ı gives ı, e or i gives i, o or u gives u,
    // ö or ü gives ü; words with none of these keep the default i.
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        const QChar c = words.at(i);
        if (QStringLiteral("aı").contains(c)) {
            suffix = QChar(0x0131);
            break;
        }
        if (QStringLiteral("ei").contains(c))
            break;
        if (QStringLiteral("ou").contains(c)) {
            suffix = QLatin1Char('u');
            break;
        }
        if (QStringLiteral("öü").contains(c)) {
            suffix = QChar(0x00fc);
            break;
        }
    }
    return words + QLatin1Char('l') + suffix;
}

QString spokenToken(const QString& token) {
    static const QRegularExpression number(QStringLiteral("^\\d+([.,]\\d+)?$"));
    static const QRegularExpression numberAndUnit(QStringLiteral("^(\\d+(?:[.,]\\d+)?)(\\p{L}+)$"));
    static const QRegularExpression pack(QStringLiteral("^(\\d+)'?(LI|LU|LÜ|Lİ|lı|li|lu|lü)$"));
    static const QRegularExpression percent(QStringLiteral("^%(\\d+(?:[.,]\\d+)?)$"));
    // The order matters: pack must be tried before numberAndUnit, since "6LI" would otherwise
    // match as a number with an unknown unit and end up spelled. For example, "500GR" gives the
    // number plus " gram", "1L" falls through to the short units, and "%18" gives "yüzde" plus the
    // number.
    if (number.match(token).hasMatch())
        return numberText(token);
    if (const QRegularExpressionMatch match = percent.match(token); match.hasMatch())
        return QStringLiteral("yüzde ") + numberText(match.captured(1));
    if (const QRegularExpressionMatch match = pack.match(token); match.hasMatch())
        return packOf(match.captured(1));
    if (const QRegularExpressionMatch match = numberAndUnit.match(token); match.hasMatch()) {
        QString unit = lookUpWord(kUnits, match.captured(2));
        if (unit.isEmpty())
            unit = lookUpWord(kShortUnits, match.captured(2));
        if (!unit.isEmpty())
            return numberText(match.captured(1)) + QLatin1Char(' ') + unit;
    }
    // A unit standing alone, such as "KG", is read as its word.
    if (const QString unit = lookUpWord(kUnits, token); !unit.isEmpty())
        return unit;
    const bool hasDigit = std::any_of(token.begin(), token.end(), [](QChar c) { return c.isDigit(); });
    const bool hasLetter = std::any_of(token.begin(), token.end(), [](QChar c) { return c.isLetter(); });
    // Mixed tokens like "A4" and vowel-less ones like "XL" are spelled out; a single letter such
    // as "A" falls through and is read lower-cased.
    if ((hasDigit && hasLetter) || (hasLetter && token.size() > 1 && !hasVowel(token)))
        return spelled(token);
    return lower(token);
}

QString withCapital(const QString& text) {
    // Only the first character is raised; an empty text stays empty.
    if (text.isEmpty())
        return text;
    return upper(text.left(1)) + text.mid(1);
}

QString sentence(const QString& text) {
    return withCapital(text) + QLatin1Char('.');
}

// The unit as the screen shows it beside the price, when the customer needs to hear it: a pack's
// size ("altı adet"), or what a price per measure buys ("kilosu").
QString spokenUnit(const StockRow& row) {
    const double units = row.katSayi.toDouble();
    // A multiple other than 1 is a pack size: 6 is read as a whole number, while 1.5 goes through
    // the Turkish format "1,5" and numberText. Otherwise, only units listed in kPricePerUnit say
    // anything, and all others give an empty string.
    if (units > 0 && units != 1) {
        const QString count = std::floor(units) == units ? numberInWords(qint64(units))
                                                          : numberText(kTurkish.toString(units));
        const QString unit = lookUpWord(kUnits, row.birim);
        return count + QLatin1Char(' ') + (unit.isEmpty() ? lower(row.birim) : unit);
    }
    return lookUpWord(kPricePerUnit, row.birim.trimmed());
}

QString withPrice(const QString& what, const std::optional<double>& price) {
    // Without a price: "Description." followed by the missing-price text and a full stop; with
    // one: "Description: amount in words."
    if (!price)
        return sentence(what) + QLatin1Char(' ') + kMissingPriceText + QLatin1Char('.');
    return sentence(what + QStringLiteral(": ") + moneyInWords(kurusOf(*price)));
}

QString productWords(const StockRow& row) {
    const QString description = spokenDescription(row.aciklama);
    const QString unit = spokenUnit(row);
    return unit.isEmpty() ? description : description + QStringLiteral(", ") + unit;
}

QString choicesIntroduction(const LookupDecision& decision) {
    // Past the counted limit, "den fazla" is attached straight to the number's words.
    const QString found = decision.moreMatches
                              ? numberInWords(LookupDecision::kCountedMatches) + QStringLiteral("den fazla")
                              : numberInWords(decision.matches);
    return sentence(found + QStringLiteral(" ürün bulundu; oklarla dinleyip Enter ile seçiniz"));
}

} // namespace

QString spokenDescription(const QString& description) {
    QString text = description;
    text.replace(QLatin1Char('+'), QStringLiteral(" artı "));
    text.replace(QLatin1Char('&'), QStringLiteral(" ve "));
    // Marks that are not read aloud separate words; a comma or a full stop between digits is a
    // decimal sign.
    static const QRegularExpression silent(QStringLiteral("[^\\p{L}\\p{N}%',.]+|(?<!\\d)[,.]|[,.](?!\\d)"));
    text.replace(silent, QStringLiteral(" "));
    QStringList words;
    for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString bare = token;
        // A quote is read only inside a pack's "6'LI"; elsewhere it is dropped.
        static const QRegularExpression packQuote(QStringLiteral("^\\d+'\\p{L}+$"));
        // "6'LI" keeps its quote for the pack reading, while a quote anywhere else, as in
        // "D'ARTAGNAN", is removed.
        if (!packQuote.match(bare).hasMatch())
            bare.remove(QLatin1Char('\''));
        if (!bare.isEmpty())
            words << spokenToken(bare);
    }
    return words.join(QLatin1Char(' '));
}

QString spokenPrice(const StockRow& row, double ceiling) {
    const std::optional<double> price = row.price(ceiling);
    return price ? moneyInWords(kurusOf(*price)) : kMissingPriceText;
}

QString spokenProduct(const StockRow& row, double ceiling) {
    return withPrice(productWords(row), row.price(ceiling));
}

QString spokenWeighedSale(const WeighedSale& sale, double ceiling) {
    qint64 grams = sale.label.weightUnits;
    // Scales the label's weight to grams by padding it to three decimals: weightUnits 125 with 2
    // decimals becomes 1250 grams, and 3 decimals are left as they are.
    for (int i = sale.label.decimals; i < 3; ++i)
        grams *= 10;
    const QString what = spokenDescription(sale.row.aciklama) + QStringLiteral(", ") + weightInWords(grams);
    return withPrice(what, sale.amount(ceiling));
}

QString spokenChoice(const StockRow& row, int position, double ceiling) {
    // Position is read as an ordinal, so the list introduced by choicesIntroduction starts at 1.
    return withPrice(ordinalInWords(position) + QStringLiteral(" ürün, ") + productWords(row), row.price(ceiling));
}

QString spokenAnswer(const LookupDecision& decision, double ceiling) {
    // Product and Choices read rows.front(), so they expect at least one row, and Weighed expects
    // a sale. NotFound, like any kind the switch does not name, falls through to the not-found
    // sentence.
    switch (decision.kind) {
    case LookupDecision::Kind::Product:
        return spokenProduct(decision.rows.front(), ceiling);
    case LookupDecision::Kind::Weighed:
        return spokenWeighedSale(*decision.sale, ceiling);
    case LookupDecision::Kind::Choices:
        return choicesIntroduction(decision) + QLatin1Char(' ') + spokenChoice(decision.rows.front(), 1, ceiling);
    case LookupDecision::Kind::NotFound:
        break;
    }
    return kSpokenNotFound;
}

} // namespace mirvak
