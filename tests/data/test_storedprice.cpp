/*
 * Checks how a stored price becomes either an amount or the missing-price words, from the raw
 * value up to every screen that shows it. Table-driven cases pass QVariant values through
 * storedPrice alone, then through priceToShow with kCeiling and priceOrMissingText. The last two
 * cases change the fixture shop's price rows with SQL and check the attended terminal, the kiosk's
 * choice list and the command-line program's screen line. The Turkish default locale set in
 * initTestCase is what gives the expected strings their "₺24,90" form.
 */
#include "data/StoredPrice.h"
#include "main/Anaform1.h"
#include "main/CurrencyEdit.h"
#include "support/ProgramRun.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>
#include <limits>

using namespace mirvak;

namespace {

// The ceiling given to priceToShow; the rows show that 999999.99 is shown while a value equal to
// it is missing, so the bound is exclusive.
constexpr double kCeiling = 1000000;

// The look-up shop with a weighed card (2710001, 125,00 ₺/kg); a case sets the price of
// ÇİKOLATA (1005, 8690000000066) and of the weighed card to one no customer may be shown.
test::Shop shopWhere(const QString& priceChange) {
    // priceChange is appended after the three inserts, so it runs last and can update or delete
    // the new T001 price row as well as the row for 1005.
    return test::lookupShop().with({
        QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKGENKDVNO) VALUES "
                       "('T001', 'KAŞAR PEYNİRİ', 'KG', 2)"),
        QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP, STKBARKATSAYI) VALUES "
                       "('2710001', 'T001', 1, 1)"),
        QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) VALUES "
                       "('T001', 2, 1, 125.00)"),
        priceChange,
    });
}

// Begins with the weighed card's barcode 2710001; the tests expect the memo to carry 2,341 kg for
// this label.
const QString kWeighedLabel = QStringLiteral("2710001023417"); // 2,341 kg of T001

// Finds the price box by its object name through the fixture; each shown-price check in this file
// reads it through here.
CurrencyEdit* priceBox(const test::TerminalFixture& terminal) {
    return terminal.child<CurrencyEdit>(QStringLiteral("cxCurrencyEdit6"));
}

} // namespace

class TestStoredPrice : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any case; the expected "₺24,90" and "₺999.999,99" depend on the Turkish
    // thousands and decimal separators.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void readers_data();
    void readers();
    void shownToACustomer_data();
    void shownToACustomer();
    void aMissingPriceIsSaidWhereverAPriceStands_data();
    void aMissingPriceIsSaidWhereverAPriceStands();
    void aKioskShowsNoPriceBeforeTheFirstScan();
};

void TestStoredPrice::readers_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("price"); // -1: no price
    QTest::newRow("an amount") << QVariant(12.5) << 12.5;
    // storedPrice accepts zero as a price, while the display path in shownToACustomer turns the
    // same zero into the missing text.
    QTest::newRow("zero") << QVariant(0.0) << 0.0;
    // The text uses a dot and still reads as 1649 under the Turkish default locale, whose decimal
    // separator is a comma.
    QTest::newRow("a decimal from ODBC as text") << QVariant(QStringLiteral("1649.00")) << 1649.0;
    QTest::newRow("empty") << QVariant() << -1.0;
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << -1.0;
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << -1.0;
    QTest::newRow("negative") << QVariant(-3.5) << -1.0;
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << -1.0;
}

void TestStoredPrice::readers() {
    QFETCH(QVariant, stored);
    QFETCH(double, price);
    // value_or(-1.0) folds an empty result into -1 so one double column covers both outcomes; no
    // accepted value can be -1, since negatives are refused.
    QCOMPARE(storedPrice(stored).value_or(-1.0), price);
}

void TestStoredPrice::shownToACustomer_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    const QString missing = kMissingPriceText;
    QTest::newRow("an amount") << QVariant(24.9) << QStringLiteral("₺24,90");
    QTest::newRow("one kuruş") << QVariant(0.01) << QStringLiteral("₺0,01");
    QTest::newRow("just below the ceiling") << QVariant(999999.99) << QStringLiteral("₺999.999,99");
    QTest::newRow("empty") << QVariant() << missing;
    QTest::newRow("zero") << QVariant(0.0) << missing;
    // 0.004 rounds to 0,00 at two decimals and is refused, while 0.005 rounds up to ₺0,01 and is
    // shown, so the cut is made on the rounded amount.
    QTest::newRow("under half a kuruş, which shows as 0,00") << QVariant(0.004) << missing;
    QTest::newRow("half a kuruş") << QVariant(0.005) << QStringLiteral("₺0,01");
    QTest::newRow("negative") << QVariant(-3.5) << missing;
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << missing;
    QTest::newRow("minus infinity") << QVariant(-std::numeric_limits<double>::infinity()) << missing;
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << missing;
    QTest::newRow("at the ceiling") << QVariant(kCeiling) << missing;
    // A 13-digit barcode in the price column is far above kCeiling and is refused like any value
    // at or over it.
    QTest::newRow("a barcode in the price column") << QVariant(8690000000011.0) << missing;
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << missing;
}

void TestStoredPrice::shownToACustomer() {
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    // Chains the two steps the screens use: priceToShow applies the checks and the ceiling, then
    // priceOrMissingText turns an empty result into kMissingPriceText.
    QCOMPARE(priceOrMissingText(priceToShow(stored, kCeiling)), shown);
}

// The same words on the attended screen, for a weighed label, in a kiosk's list of choices and in
// the command line's screen line; never ₺0,00.
void TestStoredPrice::aMissingPriceIsSaidWhereverAPriceStands_data() {
    QTest::addColumn<QString>("change");
    // The WHERE limits each change to ÇİKOLATA and the weighed card, so 1006 keeps 7,25 for the
    // kiosk list check below.
    const QString set = QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=%1 WHERE STKFIYSTKKOD IN ('1005', 'T001')");
    QTest::newRow("no price row")
        << QStringLiteral("DELETE FROM STKFIYAT WHERE STKFIYSTKKOD IN ('1005', 'T001')");
    QTest::newRow("empty price") << set.arg(QStringLiteral("NULL"));
    QTest::newRow("zero") << set.arg(0);
    QTest::newRow("negative") << set.arg(QStringLiteral("-12.5"));
    // A literal beyond the range of a double, stored for the infinity case; its negation follows.
    QTest::newRow("infinity") << set.arg(QStringLiteral("9e999"));
    QTest::newRow("minus infinity") << set.arg(QStringLiteral("-9e999"));
    // The same value as kCeiling in the unit rows, so the terminal must refuse it just as
    // priceToShow does.
    QTest::newRow("at AzamiFiyat") << set.arg(QStringLiteral("1000000"));
    QTest::newRow("a barcode typed as the price") << set.arg(QStringLiteral("8690000000066"));
}

void TestStoredPrice::aMissingPriceIsSaidWhereverAPriceStands() {
    QFETCH(QString, change);
    const test::Shop shop = shopWhere(change);
    {
        // Each fixture lives in its own block, so the attended terminal is gone before the kiosk
        // opens the same shop.
        test::TerminalFixture terminal(shop);
        terminal.show();
        terminal.scan(QStringLiteral("8690000000066"));
        QCOMPARE(terminal.memo(), QStringLiteral("ÇİKOLATA"));
        QCOMPARE(priceBox(terminal)->text(), kMissingPriceText);
        // Checks the state as well as the text, so a price that merely prints like the missing
        // words would not pass.
        QVERIFY(priceBox(terminal)->showsMissingPrice());
        terminal.scan(kWeighedLabel);
        QCOMPARE(terminal.memo(), QStringLiteral("KAŞAR PEYNİRİ\n2,341 kg"));
        QCOMPARE(priceBox(terminal)->text(), kMissingPriceText);
        // A missing price raises no message box; it is shown in the price box only.
        QCOMPARE(terminal.boxes.count(), 0);
    }
    {
        test::TerminalFixture kiosk(shop, "[Param]\r\nKiosk=1\r\n");
        kiosk.show();
        // The text is a prefix of both 1005 and 1006, so the kiosk offers a list of two; 1005 with
        // no price comes first.
        kiosk.scan(QStringLiteral("ÇİKOLATA")); // 1005 and 1006
        auto* list = kiosk.child<QTableWidget>(QStringLiteral("ChoiceList1"));
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 2)->text(), kMissingPriceText);
        QCOMPARE(list->item(1, 2)->text(), QStringLiteral("₺7,25"));
        // Offering the choice shows no product yet, so the price box stays empty rather than
        // showing a price.
        QCOMPARE(priceBox(kiosk)->text(), QString());
        kiosk.scan(kWeighedLabel);
        QCOMPARE(priceBox(kiosk)->text(), kMissingPriceText);
    }
    // A fresh working directory holds the shop files that the command-line program opens.
    test::WorkingDir dir;
    test::writeShop(shop);
    // Keeps only the text from the last "screen: " onward, so earlier output lines do not affect
    // the comparison.
    const auto screenLine = [](const QString& text) {
        const QString out = test::runProgram(QStringLiteral(MIRVAK_CLI), {QStringLiteral("lookup"), text}).out;
        return out.mid(out.lastIndexOf(QStringLiteral("screen: ")));
    };
    QCOMPARE(screenLine(QStringLiteral("8690000000066")),
             QStringLiteral("screen: ÇİKOLATA | ADET | %1\n").arg(kMissingPriceText));
    QCOMPARE(screenLine(kWeighedLabel),
             QStringLiteral("screen: KAŞAR PEYNİRİ / 2,341 kg | KG | %1\n").arg(kMissingPriceText));
}

// An attended terminal's price box starts at 0 as it always did; a kiosk's shows no price at all
// until a product is scanned, so no customer reads ₺0,00 as a price.
void TestStoredPrice::aKioskShowsNoPriceBeforeTheFirstScan() {
    test::TerminalFixture attended;
    attended.show();
    QCOMPARE(priceBox(attended)->value(), 0.0);
    // The same Kiosk=1 setting as above, over the unchanged look-up shop.
    test::TerminalFixture kiosk(test::lookupShop(), "[Param]\r\nKiosk=1\r\n");
    kiosk.show();
    QCOMPARE(priceBox(kiosk)->text(), QString());
    QCOMPARE(kiosk.unit(), QString());
    // KIRMIZI ELMA's barcode, whose fixture price is 24.90.
    kiosk.scan(QStringLiteral("8690000000011"));
    QCOMPARE(priceBox(kiosk)->text(), QStringLiteral("₺24,90"));
}

QTEST_MAIN(TestStoredPrice)
#include "test_storedprice.moc"
