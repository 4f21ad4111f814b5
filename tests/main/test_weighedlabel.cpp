/*
 * Tests how a scale's label barcode is read: digits of a prefix, an item code and a weight, then
 * an EAN check digit. The settings arrive as texts through Layout, are turned into a
 * WeighedLayout, and either decode a label or report the first bad field. A decoded label gives
 * the card barcode (prefix plus code) that the shop lookup then uses, and the label's amount is
 * the weight times the price, rounded to the kuruş. The same decoding is checked in the main
 * window's entry field and in the command-line lookup.
 */
#include "main/Anaform1.h"
#include "main/PriceLookup.h"
#include "main/WeighedLabel.h"
#include "support/ProgramRun.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"

#include <QtTest>
#include <optional>

using namespace mirvak;

namespace {

// The shop with weighed cards: the scale prints their barcodes (prefix + item code) on the label.
test::Shop weighedShop() {
    // Both cards are sold by the kilogram and each has price number 1 (125.00 and 380.00), so the
    // amount of a label follows from its weight alone.
    return test::lookupShop().with({
        QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKGENKDVNO) VALUES "
                       "('T001', 'KAŞAR PEYNİRİ', 'KG', 2), ('T002', 'DANA KUŞBAŞI', 'KG', 2)"),
        QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP, STKBARKATSAYI) VALUES "
                       "('2710001', 'T001', 1, 1), ('2810002', 'T002', 1, 1)"),
        QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) VALUES "
                       "('T001', 2, 1, 125.00), ('T002', 2, 1, 380.00)"),
    });
}

// The four settings are held as texts, as the parameters window holds them, so that odd inputs
// such as words, blanks or hexadecimal can reach WeighedLayout unchanged. The defaults give 2
// prefix + 5 code + 2 + 3 weight digits + 1 check digit, which is 13 digits.
struct Layout {
    QString flag = QStringLiteral("27");
    QString kod = QStringLiteral("5");
    QString miktar = QStringLiteral("2");
    QString ondalik = QStringLiteral("3");

    WeighedLayout make() const { return WeighedLayout(flag, kod, miktar, ondalik); }
};

} // namespace

// Lets Layout be used as a QTest data column.
Q_DECLARE_METATYPE(Layout)

class TestWeighedLabel : public QObject {
    Q_OBJECT

private slots:
    void checkDigitOfTheEanFamily();
    void decodes_data();
    void decodes();
    void oddSettingsDecodeNothingAndNameTheField_data();
    void oddSettingsDecodeNothingAndNameTheField();
    void amountIsRoundedToTheKurus_data();
    void amountIsRoundedToTheKurus();
    void lookUpThroughTheCardBarcode_data();
    void lookUpThroughTheCardBarcode();
    void theEntryFieldShowsWeightAndAmount();
    void theCommandLineLookUpDecodesTheSameWay();
};

// One function serves both EAN-13 and EAN-8; it is given the code without its final digit and
// returns that digit.
void TestWeighedLabel::checkDigitOfTheEanFamily() {
    QCOMPARE(eanCheckDigit(QStringLiteral("400638133393")), 1); // a known EAN-13: 4006381333931
    QCOMPARE(eanCheckDigit(QStringLiteral("9638507")), 4);      // a known EAN-8: 96385074
}

void TestWeighedLabel::decodes_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("text");
    // An empty card means decode must return nothing for this text.
    QTest::addColumn<QString>("card"); // empty: not a label
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");

    const Layout standard;
    Layout flag28 = standard;
    flag28.flag = QStringLiteral("28");
    Layout threeScales = standard;
    threeScales.flag = QStringLiteral("27,28,29");
    Layout gramsOnly = standard;
    gramsOnly.miktar = QStringLiteral("0");
    Layout wholeKilos = standard;
    wholeKilos.kod = QStringLiteral("7");
    wholeKilos.ondalik = QStringLiteral("0");

    // Trace: prefix 27, code 10001, weight 02341 read as 2341 units with 3 decimals (2.341 kg),
    // and 7 as the check digit; the card barcode is the prefix plus the code, 2710001.
    QTest::newRow("valid") << standard << "2710001023417"
                           << "2710001" << qint64(2341) << 3;
    QTest::newRow("the example of the parameters window") << standard << "2710001234103"
                                                          << "2710001" << qint64(23410) << 3;
    QTest::newRow("wrong check digit") << standard << "2710001023418"
                                       << "" << qint64(0) << 0;
    // The length has to match the layout exactly: 12 digits here and 14 on the next row are
    // refused.
    QTest::newRow("without check digit") << standard << "271000102341"
                                         << "" << qint64(0) << 0;
    QTest::newRow("one digit too many") << standard << "27100010234170"
                                        << "" << qint64(0) << 0;
    QTest::newRow("other prefix") << standard << "2810002005006"
                                  << "" << qint64(0) << 0;
    QTest::newRow("28 prefix with Flag 28") << flag28 << "2810002005006"
                                            << "2810002" << qint64(500) << 3;
    QTest::newRow("27 of three prefixes") << threeScales << "2710001023417"
                                          << "2710001" << qint64(2341) << 3;
    // The prefix setting is a comma-separated list, and any prefix in it is accepted.
    QTest::newRow("29 of three prefixes") << threeScales << "2910003007501"
                                          << "2910003" << qint64(750) << 3;
    QTest::newRow("none of three prefixes") << threeScales << "2610002005002"
                                            << "" << qint64(0) << 0;
    QTest::newRow("a letter in place of a digit") << standard << "27100O1023417"
                                                  << "" << qint64(0) << 0;
    // With no whole-kilogram digits the label is 2+5+0+3+1 = 11 digits: code 10001, weight 234,
    // check digit 4.
    QTest::newRow("grams only, a shorter label") << gramsOnly << "27100012344"
                                                 << "2710001" << qint64(234) << 3;
    // Seven code digits and no decimals: 2+7+2+0+1 = 12 digits, the card 271000100 and a weight of
    // 12 whole kilograms.
    QTest::newRow("whole kilograms") << wholeKilos << "271000100124"
                                     << "271000100" << qint64(12) << 0;
    // A zero weight still decodes; it is not taken as a missing label.
    QTest::newRow("zero weight") << standard << "2710001000005"
                                 << "2710001" << qint64(0) << 3;
}

void TestWeighedLabel::decodes() {
    QFETCH(Layout, layout);
    QFETCH(QString, text);
    QFETCH(QString, card);
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    const WeighedLayout weighed = layout.make();
    // Each layout in the table must be valid, so any refusal here comes from the text and not from
    // the settings.
    QVERIFY(!weighed.problem());
    const std::optional<WeighedLabel> label = weighed.decode(text);
    QCOMPARE(label.has_value(), !card.isEmpty());
    if (!label)
        return;
    QCOMPARE(label->cardBarcode, card);
    QCOMPARE(label->weightUnits, units);
    QCOMPARE(label->decimals, decimals);
}

void TestWeighedLabel::oddSettingsDecodeNothingAndNameTheField_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("named");
    // Copies the default layout and changes one setting, so each row fails on exactly the field it
    // names.
    const auto with = [](auto change) {
        Layout layout;
        change(layout);
        return layout;
    };
    // Held as ints, because the column type is int.
    const int flag = int(WeighedField::Flag), kod = int(WeighedField::Kod),
              miktar = int(WeighedField::Miktar), ondalik = int(WeighedField::Ondalik);
    QTest::newRow("empty prefix") << with([](Layout& l) { l.flag = ""; }) << flag << "\"Flag Tanımı:\"";
    QTest::newRow("prefix of four digits")
        << with([](Layout& l) { l.flag = "2700"; }) << flag << "\"Flag Tanımı:\"";
    QTest::newRow("prefix with a blank")
        << with([](Layout& l) { l.flag = "27 "; }) << flag << "\"Flag Tanımı:\"";
    QTest::newRow("prefixes of two lengths")
        << with([](Layout& l) { l.flag = "27,280"; }) << flag << "\"Flag Tanımı:\"";
    QTest::newRow("an empty prefix among others")
        << with([](Layout& l) { l.flag = "27,,28"; }) << flag << "\"Flag Tanımı:\"";
    QTest::newRow("code digits a word") << with([](Layout& l) { l.kod = "beş"; }) << kod << "\"Kod:\"";
    QTest::newRow("code digits empty") << with([](Layout& l) { l.kod = ""; }) << kod << "\"Kod:\"";
    QTest::newRow("no code digits") << with([](Layout& l) { l.kod = "0"; }) << kod << "\"Kod:\"";
    QTest::newRow("code digits in hexadecimal")
        << with([](Layout& l) { l.kod = "0x5"; }) << kod << "\"Kod:\"";
    QTest::newRow("weight digits negative")
        << with([](Layout& l) { l.miktar = "-2"; }) << miktar << "\"Miktar:\"";
    QTest::newRow("weight digits too many")
        << with([](Layout& l) { l.miktar = "4"; }) << miktar << "\"Miktar:\"";
    QTest::newRow("decimals too many")
        << with([](Layout& l) { l.ondalik = "4"; }) << ondalik << "\"Ondalık:\"";
    QTest::newRow("no weight digits at all")
        << with([](Layout& l) { l.miktar = l.ondalik = "0"; }) << miktar << "\"Miktar:\"";
    // Six code digits make 2+6+2+3+1 = 14 digits, one more than EAN-13, and this is reported
    // against Kod.
    QTest::newRow("label longer than 13") << with([](Layout& l) { l.kod = "6"; }) << kod << "\"Kod:\"";
}

// A layout with a problem names the bad field, and its message starts with that field's quoted
// caption from the window.
void TestWeighedLabel::oddSettingsDecodeNothingAndNameTheField() {
    QFETCH(Layout, layout);
    QFETCH(int, field);
    QFETCH(QString, named);
    const WeighedLayout weighed = layout.make();
    QVERIFY(weighed.problem());
    QCOMPARE(int(weighed.problem()->field), field);
    QVERIFY2(weighed.problem()->message.startsWith(named), qPrintable(weighed.problem()->message));
    // Not even a label that would fit a reading of the texts is decoded.
    for (const char* text : {"2710001023417", "27100010234170", "271000102340"})
        QVERIFY(!weighed.decode(QString::fromLatin1(text)));
}

// The amount is expected to two decimals, and the line is expected in Turkish number format, with
// ',' for decimals and '.' for thousands.
void TestWeighedLabel::amountIsRoundedToTheKurus_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("line");
    // 2.341 × 125 = 292.625, and the half kuruş rounds up to 292.63.
    QTest::newRow("half a kuruş goes up") << qint64(2341) << 3 << 125.0 << 292.63 << "2,341 kg × ₺125,00/kg";
    // 1.005 has no exact binary double, so a product rounded as a plain double could come out as
    // 1.00; 1.01 is required.
    QTest::newRow("binary fractions do not round down")
        << qint64(1005) << 3 << 1.0 << 1.01 << "1,005 kg × ₺1,00/kg";
    QTest::newRow("thousands keep a separator")
        << qint64(1500) << 3 << 1249.9 << 1874.85 << "1,500 kg × ₺1.249,90/kg";
    QTest::newRow("no decimals on the label") << qint64(12) << 0 << 9.99 << 119.88 << "12 kg × ₺9,99/kg";
    // 999.999 × 999999.99 = 999998990.00001, which gives 999998990.00.
    QTest::newRow("the dearest price under the default ceiling, on the heaviest label")
        << qint64(999999) << 3 << 999999.99 << 999998990.0 << "999,999 kg × ₺999.999,99/kg";
    // A price a ceiling set far higher lets through: no amount (the missing price), never a
    // wrapped-around one.
    QTest::newRow("an amount past what the terminal counts")
        << qint64(999999) << 3 << 2147483647.0 << -1.0 << "999,999 kg × ₺2.147.483.647,00/kg";
}

// A negative expected amount in the table stands for an amount() that returns no value.
void TestWeighedLabel::amountIsRoundedToTheKurus() {
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(double, price);
    QFETCH(double, amount);
    QFETCH(QString, line);
    const WeighedLabel label{QStringLiteral("2710001"), units, decimals};
    QCOMPARE(label.amount(price), amount < 0 ? std::nullopt : std::optional<double>(amount));
    QCOMPARE(label.weightLine(price), line);
}

void TestWeighedLabel::lookUpThroughTheCardBarcode_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description"); // empty: nothing found
    QTest::addColumn<double>("amount");
    Layout flag28;
    flag28.flag = QStringLiteral("28");
    Layout oddKod;
    oddKod.kod = QStringLiteral("abc");
    QTest::newRow("valid") << Layout() << "2710001023417"
                           << "KAŞAR PEYNİRİ" << 292.63;
    QTest::newRow("wrong check digit") << Layout() << "2710001023418"
                                       << "" << 0.0;
    // The check digit is right, but card 2710009 is not in the shop, so nothing is found.
    QTest::newRow("unknown item") << Layout() << "2710009999998"
                                  << "" << 0.0;
    QTest::newRow("28 prefix with Flag 27") << Layout() << "2810002005006"
                                            << "" << 0.0;
    // 0.500 kg × 380.00 = 190.00.
    QTest::newRow("28 prefix with Flag 28") << flag28 << "2810002005006"
                                            << "DANA KUŞBAŞI" << 190.0;
    // A layout with a problem decodes nothing, so weighedSale finds nothing even for a label that
    // is otherwise good.
    QTest::newRow("odd settings") << oddKod << "2710001023417"
                                  << "" << 0.0;
}

void TestWeighedLabel::lookUpThroughTheCardBarcode() {
    QFETCH(Layout, layout);
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(double, amount);
    test::ShopFixture shop(weighedShop());
    PriceLookup lookup(shop.connection);
    // The label itself matches no row; only its card barcode does.
    QVERIFY(lookup.rows(text, QStringLiteral("Merkez Depo"), -1).empty());
    const std::optional<WeighedSale> sale =
        weighedSale(lookup, layout.make(), text, QStringLiteral("Merkez Depo"));
    QCOMPARE(sale.has_value(), !description.isEmpty());
    if (!sale)
        return;
    QCOMPARE(sale->row.aciklama, description);
    QCOMPARE(sale->row.birim, QStringLiteral("KG"));
    // Uses the same price argument of 1000000 as the other price calls in the suite.
    QCOMPARE(sale->amount(1000000), std::optional<double>(amount));
}

void TestWeighedLabel::theEntryFieldShowsWeightAndAmount() {
    test::TerminalFixture terminal(weighedShop());
    terminal.show();
    terminal.scan(QStringLiteral("2710001023417"));
    // A decoded label shows no error box; the memo adds the weight line, the unit shows the
    // weight, and the price is the label's amount.
    QCOMPARE(terminal.boxes.count(), 0);
    QCOMPARE(terminal.memo(), QStringLiteral("KAŞAR PEYNİRİ\n2,341 kg × ₺125,00/kg"));
    QCOMPARE(terminal.unit(), QStringLiteral("2,341 KG"));
    QCOMPARE(terminal.price(), 292.63);
    QCOMPARE(terminal.entry()->text(), QString());

    // A card barcode typed by hand is an ordinary look-up: the price per kilogram.
    terminal.scan(QStringLiteral("2710001"));
    QCOMPARE(terminal.memo(), QStringLiteral("KAŞAR PEYNİRİ"));
    QCOMPARE(terminal.price(), 125.0);

    // A wrong check digit is not decoded: the old not-found, the last product stays.
    terminal.scan(QStringLiteral("2710001023418"));
    // The text is neither a valid label nor a barcode, so the not-found box appears and the screen
    // keeps the product shown before it.
    QCOMPARE(terminal.boxes.count(), 1);
    QCOMPARE(terminal.boxes.lastText(), QStringLiteral("Ürün Tanımlı Değil!"));
    QCOMPARE(terminal.memo(), QStringLiteral("KAŞAR PEYNİRİ"));
    QCOMPARE(terminal.price(), 125.0);
}

// Runs the built command-line program with "lookup" and the text, and keeps its standard output.
void TestWeighedLabel::theCommandLineLookUpDecodesTheSameWay() {
    test::WorkingDir dir;
    test::writeShop(weighedShop());
    const auto lookUp = [](const QString& text) {
        return test::runProgram(QStringLiteral(MIRVAK_CLI), {QStringLiteral("lookup"), text}).out;
    };
    const QString weighed = lookUp(QStringLiteral("2710001023417"));
    // The weighed path prints its card barcode first; the screen line repeats the memo, unit and
    // price with " | " between them.
    QVERIFY2(weighed.contains(QStringLiteral("weighed label: card 2710001\n")), qPrintable(weighed));
    QVERIFY2(weighed.contains(QStringLiteral("screen: KAŞAR PEYNİRİ / 2,341 kg × ₺125,00/kg | KG | ")),
             qPrintable(weighed));
    const QString wrongCheckDigit = lookUp(QStringLiteral("2710001023418"));
    QVERIFY2(wrongCheckDigit.endsWith(QStringLiteral("screen: \"Ürün Tanımlı Değil!\"\n")),
             qPrintable(wrongCheckDigit));
}

QTEST_MAIN(TestWeighedLabel)
#include "test_weighedlabel.moc"
