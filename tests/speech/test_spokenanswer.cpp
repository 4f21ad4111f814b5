/*
 * Pins down the exact Turkish sentences built from a look-up result. spokenAnswer covers a
 * product, a weighed label, no match and a list of choices, and spokenDescription turns a stock
 * description into speakable words. spokenChoice reads one numbered entry of a list, while
 * spokenProduct and spokenPrice are checked against unusable prices. The helpers build StockRow
 * and LookupDecision values by hand, so no shop is involved, and every call gets the same ceiling
 * kCeiling. The data-driven slots compare whole sentences, so a change in spacing or punctuation
 * also fails.
 */
#include "speech/SpokenAnswer.h"

#include <QtTest>
#include <limits>

using namespace mirvak;

namespace {

// Only description, unit, first price and pack count are set; a count of 1.0 is said as no count
// at all, while 6.0 adds "altı adet".
StockRow row(const QString& description, const QString& unit, const QVariant& price, const QVariant& units = 1.0) {
    StockRow r;
    r.aciklama = description;
    r.birim = unit;
    r.fiyat1 = price;
    r.katSayi = units;
    return r;
}

// A product decision carries its row as the only element of rows.
LookupDecision product(const StockRow& r) {
    LookupDecision d;
    d.kind = LookupDecision::Kind::Product;
    d.rows = {r};
    return d;
}

// weightUnits is read with decimals places: 1234 with 3 is 1.234 kg, and 50 with 2 is 0.50 kg.
LookupDecision weighed(const StockRow& r, qint64 weightUnits, int decimals) {
    LookupDecision d;
    d.kind = LookupDecision::Kind::Weighed;
    d.sale = WeighedSale{r, WeighedLabel{QStringLiteral("2719017"), weightUnits, decimals}};
    return d;
}

// matches is the count said aloud, independent of rows.size(); more marks that the count was
// capped.
LookupDecision choices(std::vector<StockRow> rows, int matches, bool more = false) {
    LookupDecision d;
    d.kind = LookupDecision::Kind::Choices;
    d.rows = std::move(rows);
    d.matches = matches;
    d.moreMatches = more;
    return d;
}

// The spoken missing-price sentence, ending in a full stop.
const QString kMissing = QStringLiteral("Fiyat bilgisi yok, lütfen görevliye sorunuz.");
// AzamiFiyat's default: a price at or above it is no price a till charges.
constexpr double kCeiling = 1000000;

} // namespace

// Registers LookupDecision so a QTest data column can hold it.
Q_DECLARE_METATYPE(LookupDecision)

class TestSpokenAnswer : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void descriptions_data();
    void descriptions();
    void choiceRows();
    void missingPriceIsTheScreensWords();
};

void TestSpokenAnswer::answers_data() {
    QTest::addColumn<LookupDecision>("decision");
    QTest::addColumn<QString>("sentence");
    // The name keeps only its first capital, "370 GR" becomes words, and 84.5 is said as liras and
    // kuruş.
    const StockRow torku = row(QStringLiteral("TORKU BANADA KAKAOLU FINDIK KREMASI 370 GR"), QStringLiteral("ADET"), 84.5);
    QTest::newRow("product") << product(torku)
                             << QStringLiteral("Torku banada kakaolu fındık kreması üç yüz yetmiş gram: seksen dört "
                                               "lira elli kuruş.");
    QTest::newRow("product, liras only") << product(row(QStringLiteral("ÇAYKUR RİZE ÇAYI 1000 GR"), QStringLiteral("AD"), 100.0))
                                         << QStringLiteral("Çaykur rize çayı bin gram: yüz lira.");
    QTest::newRow("product, kuruş only") << product(row(QStringLiteral("SAKIZ"), QStringLiteral("ADET"), 0.5))
                                         << QStringLiteral("Sakız: elli kuruş.");
    // KG as the unit adds ", kilosu" after the name.
    QTest::newRow("sold by the kilo") << product(row(QStringLiteral("DANA KIYMA"), QStringLiteral("KG"), 465.9))
                                      << QStringLiteral("Dana kıyma, kilosu: dört yüz altmış beş lira doksan kuruş.");
    // A pack count of 6 follows the name; the price said is the row's price, 60, not a price per
    // piece.
    QTest::newRow("pack by its barcode") << product(row(QStringLiteral("AYRAN 200 ML"), QStringLiteral("ADET"), 60.0, 6.0))
                                         << QStringLiteral("Ayran iki yüz mililitre, altı adet: altmış lira.");
    QTest::newRow("pack in the name") << product(row(QStringLiteral("SU 6'LI PAKET 1,5 LT"), QStringLiteral("PK"), 45.0))
                                      << QStringLiteral("Su altılı paket bir virgül beş litre: kırk beş lira.");
    // The price said is the unit price times the weight: 400 × 1.234 = 493.60.
    QTest::newRow("weighed label") << weighed(row(QStringLiteral("KAŞAR PEYNİRİ"), QStringLiteral("KG"), 400.0), 1234, 3)
                                   << QStringLiteral("Kaşar peyniri, bir kilo iki yüz otuz dört gram: dört yüz doksan "
                                                     "üç lira altmış kuruş.");
    // 30 × 0.50 = 15.00; with no kuruş left only liras are said.
    QTest::newRow("weighed, two decimals") << weighed(row(QStringLiteral("ELMA"), QStringLiteral("KG"), 30.0), 50, 2)
                                           << QStringLiteral("Elma, beş yüz gram: on beş lira.");
    // With no price the weight is still said, then a full stop and the missing-price sentence.
    QTest::newRow("weighed, no price") << weighed(row(QStringLiteral("ELMA"), QStringLiteral("KG"), QVariant()), 50, 2)
                                       << QStringLiteral("Elma, beş yüz gram. ") + kMissing;
    // A default-constructed decision is the not-found case.
    QTest::newRow("not found") << LookupDecision{} << QStringLiteral("Ürün tanımlı değil.");
    // The count comes first, then only the first row with its ordinal; the second row is not part
    // of the sentence.
    QTest::newRow("several")
        << choices({row(QStringLiteral("NESCAFE GOLD 100 GR"), QStringLiteral("ADET"), 129.9),
                    row(QStringLiteral("NESCAFE GOLD 200 GR"), QStringLiteral("ADET"), 239.9)},
                   2)
        << QStringLiteral("İki ürün bulundu; oklarla dinleyip Enter ile seçiniz. Birinci ürün, nescafe gold yüz "
                          "gram: yüz yirmi dokuz lira doksan kuruş.");
    // With more set, the capped count is said as "more than" it; this expectation makes
    // kCountedMatches five hundred.
    QTest::newRow("more than counted")
        << choices({row(QStringLiteral("SU"), QStringLiteral("ADET"), 5.0)}, LookupDecision::kCountedMatches, true)
        << QStringLiteral("Beş yüzden fazla ürün bulundu; oklarla dinleyip Enter ile seçiniz. Birinci ürün, su: "
                          "beş lira.");
}

void TestSpokenAnswer::answers() {
    QFETCH(LookupDecision, decision);
    QFETCH(QString, sentence);
    QCOMPARE(spokenAnswer(decision, kCeiling), sentence);
}

void TestSpokenAnswer::descriptions_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("spoken");
    // Numbers become words, the unit after each is expanded, and the whole is lower-cased.
    QTest::newRow("units as words") << QStringLiteral("SÜT 1 LT YOĞURT 500 GR AYRAN 250 ML ŞEKER 2 KG")
                                    << QStringLiteral("süt bir litre yoğurt beş yüz gram ayran iki yüz elli mililitre "
                                                      "şeker iki kilo");
    // A unit glued to its number is split off and expanded as well.
    QTest::newRow("unit stuck to the number") << QStringLiteral("KOLA 330ML 1L 500G")
                                              << QStringLiteral("kola üç yüz otuz mililitre bir litre beş yüz gram");
    QTest::newRow("pieces and packs") << QStringLiteral("PİL 4 AD PEÇETE 10 PK")
                                      << QStringLiteral("pil dört adet peçete on paket");
    // A lone one-letter token stays a letter and is not read as a litre.
    QTest::newRow("a lone short unit is a letter") << QStringLiteral("TİŞÖRT L")
                                                   << QStringLiteral("tişört l");
    // Tokens mixing letters and digits, and all-consonant abbreviations, are spelled letter by
    // letter.
    QTest::newRow("code-like tokens spelled") << QStringLiteral("DETERJAN X5 PVC BORU")
                                              << QStringLiteral("deterjan iks beş pe ve ce boru");
    QTest::newRow("dotted capitals") << QStringLiteral("İNCİR IRMAK") << QStringLiteral("incir ırmak");
    // A pack suffix after a number, with or without an apostrophe, joins the number word in that
    // word's own vowel-harmony form.
    QTest::newRow("pack words by harmony") << QStringLiteral("4'LÜ 10'LU 3LÜ 6'LI 2Lİ")
                                           << QStringLiteral("dörtlü onlu üçlü altılı ikili");
    QTest::newRow("percent") << QStringLiteral("%20 YAĞLI") << QStringLiteral("yüzde yirmi yağlı");
    // Apostrophes join the parts of a word, parentheses and slash vanish, and plus and ampersand
    // become words.
    QTest::newRow("marks between words") << QStringLiteral("O'NEIL ÇAY (YEŞİL) / LİMON+NANE & BAL")
                                         << QStringLiteral("oneıl çay yeşil limon artı nane ve bal");
    // Comma and point both mark a decimal; the fraction 75 is read as one number, not digit by
    // digit.
    QTest::newRow("decimal comma and point") << QStringLiteral("SU 1,5 LT 0.75 LT")
                                             << QStringLiteral("su bir virgül beş litre sıfır virgül yetmiş beş litre");
    // Commas and full stops are dropped, so a description cannot break the sentence around it.
    QTest::newRow("sentence marks dropped") << QStringLiteral("ÇAY, ŞEKER.") << QStringLiteral("çay şeker");
}

void TestSpokenAnswer::descriptions() {
    QFETCH(QString, description);
    QFETCH(QString, spoken);
    // spokenDescription stays lower-case; the answers above begin with a capital, which
    // spokenDescription itself does not add.
    QCOMPARE(spokenDescription(description), spoken);
}

void TestSpokenAnswer::choiceRows() {
    // The ordinal comes first; a pack count follows the name after its own comma.
    QCOMPARE(spokenChoice(row(QStringLiteral("NESCAFE GOLD 200 GR"), QStringLiteral("ADET"), 239.9), 2, kCeiling),
             QStringLiteral("İkinci ürün, nescafe gold iki yüz gram: iki yüz otuz dokuz lira doksan kuruş."));
    QCOMPARE(spokenChoice(row(QStringLiteral("AYRAN"), QStringLiteral("ADET"), 60.0, 6.0), 4, kCeiling),
             QStringLiteral("Dördüncü ürün, ayran, altı adet: altmış lira."));
    // A missing price turns the colon into a full stop followed by the missing-price sentence, as
    // in a product answer.
    QCOMPARE(spokenChoice(row(QStringLiteral("AYRAN"), QStringLiteral("ADET"), QVariant()), 5, kCeiling),
             QStringLiteral("Beşinci ürün, ayran. ") + kMissing);
}

// A price that no till could charge is never read out as a price: empty, zero, negative, not a
// number, endless, or at the ceiling.
void TestSpokenAnswer::missingPriceIsTheScreensWords() {
    // Each value is one kind of unusable price; "abc" is no number, and the ceiling itself is
    // rejected, not only what lies above it.
    const QVariantList unusable = {QVariant(), 0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(), QStringLiteral("abc"), kCeiling};
    for (const QVariant& price : unusable) {
        const StockRow r = row(QStringLiteral("DANA KIYMA"), QStringLiteral("ADET"), price);
        QCOMPARE(spokenProduct(r, kCeiling), QStringLiteral("Dana kıyma. ") + kMissing);
        // spokenPrice gives the missing-price text without its final full stop.
        QCOMPARE(spokenPrice(r, kCeiling) + QLatin1Char('.'), kMissing);
    }
    // kMissingPriceText is the screen's wording, so screen and voice say the same words.
    QCOMPARE(kMissingPriceText + QLatin1Char('.'), kMissing);
}

QTEST_GUILESS_MAIN(TestSpokenAnswer)
#include "test_spokenanswer.moc"
