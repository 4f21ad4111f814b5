/*
 * Drives a kiosk terminal on the look-up shop through scans, key presses and touches, then checks
 * what the main window shows: memo, unit, price field and choice list. Each test builds its own
 * Kiosk, whose settings turn kiosk mode on and set the idle seconds. The Turkish default locale
 * set in initTestCase fixes how prices such as "₺12,50" are written. Message boxes raised by the
 * window are collected in the fixture's boxes, and most tests check that none came up.
 */
#include "main/Anaform1.h"
#include "main/CurrencyEdit.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>

using namespace mirvak;

namespace {

// The memo's text after a scan that matches no card; kIdle is its text with nothing shown.
const QString kNotFound = QStringLiteral("Ürün Tanımlı Değil!");
const QString kIdle = QStringLiteral("Fiyat görmek için ürünü okutunuz");

// INI text with CRLF line endings; for example, 1 gives "BosEkranSn=1", which the idle test reads
// back as a 1000 ms timer interval.
QByteArray kioskSettings(int idleSeconds = 30) {
    return QStringLiteral("[Param]\r\nKiosk=1\r\nBosEkranSn=%1\r\n").arg(idleSeconds).toLatin1();
}

// A kiosk terminal on the look-up shop, shown.
struct Kiosk : test::TerminalFixture {
    // The window is shown first, because the isVisible and hasFocus checks on its children are
    // only true on a shown window.
    explicit Kiosk(int idleSeconds = 30) : TerminalFixture(test::lookupShop(), kioskSettings(idleSeconds)) {
        show();
    }

    // Each accessor looks its widget up by object name on every call, so it always sees the live
    // widget.
    QString priceText() const { return child<CurrencyEdit>(QStringLiteral("cxCurrencyEdit6"))->text(); }
    QTableWidget* choices() const { return child<QTableWidget>(QStringLiteral("ChoiceList1")); }
    QTimer* idleTimer() const { return child<QTimer>(QStringLiteral("IdleTimer1")); }
    bool memoShown() const { return child<QPlainTextEdit>(QStringLiteral("Memo1"))->isVisible(); }

    // A hand scanner: one key every 8 ms, then Enter.
    void scanAtScannerSpeed(const QString& code) {
        // QChar::toLatin1 gives 0 for a character outside Latin-1, so this helper suits digit
        // codes only; each key waits 8 ms before it is sent.
        for (const QChar c : code)
            QTest::keyClick(entry(), c.toLatin1(), Qt::NoModifier, 8);
        QTest::keyClick(entry(), Qt::Key_Return, Qt::NoModifier, 8);
    }

    // One string per row, its cells joined by '|', for example "ÇİKOLATA|ADET|₺12,50"; every cell
    // is expected to hold an item.
    QStringList choiceTexts() const {
        QStringList texts;
        for (int row = 0; row < choices()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < choices()->columnCount(); ++column)
                cells << choices()->item(row, column)->text();
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }
};

} // namespace

class TestKiosk : public QObject {
    Q_OBJECT

private slots:
    // Prices read as on a Turkish terminal, whatever the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void startsOnTheIdleScreen();
    void notFoundIsOnTheScreenAndThePreviousPriceIsGone();
    void aScanRightAfterANotFoundIsLookedUp();
    void theScreenReturnsToIdleAfterTheSetSeconds();
    void zeroIdleSecondsKeepTheLastProduct();
    void severalMatchesAreOfferedToChooseFrom();
    void atMostFiveMatchesAreOffered();
    void aTouchOnAChoicePicksIt();
    void aPackShowsWhatItsPriceBuys();
    void aScanReplacesTheChoices();
    void databaseErrorsStayInTheErrorBox();
};

void TestKiosk::startsOnTheIdleScreen() {
    Kiosk kiosk;
    QCOMPARE(kiosk.memo(), kIdle);
    QCOMPARE(kiosk.unit(), QString());
    QCOMPARE(kiosk.priceText(), QString());
    QCOMPARE(kiosk.boxes.count(), 0);
}

// A found product comes first, so the checks below prove that its price and unit are cleared, not
// merely never set.
void TestKiosk::notFoundIsOnTheScreenAndThePreviousPriceIsGone() {
    Kiosk kiosk;
    kiosk.scan(QStringLiteral("8690000000011"));
    QCOMPARE(kiosk.memo(), QStringLiteral("KIRMIZI ELMA"));
    QCOMPARE(kiosk.price(), 24.90);

    const QStringList notFound = {QStringLiteral("8690000000099"),  // barcode of a missing card
                                  QStringLiteral("2710001023418")}; // a label with a wrong check digit
    // A missing card and a label with a bad check digit must end the same way: the notice, an
    // empty field that keeps focus, and no box.
    for (const QString& code : notFound) {
        kiosk.scan(code);
        QCOMPARE(kiosk.boxes.count(), 0);
        QCOMPARE(kiosk.memo(), kNotFound);
        QCOMPARE(kiosk.unit(), QString());
        QCOMPARE(kiosk.priceText(), QString());
        QCOMPARE(kiosk.price(), 0.0);
        QCOMPARE(kiosk.entry()->text(), QString());
        QVERIFY(kiosk.entry()->hasFocus());
    }
}

// At scanner speed, the second code comes right after the notice, and it must still be looked up
// in full.
void TestKiosk::aScanRightAfterANotFoundIsLookedUp() {
    Kiosk kiosk;
    kiosk.scanAtScannerSpeed(QStringLiteral("8690000000099"));
    QCOMPARE(kiosk.memo(), kNotFound);
    kiosk.scanAtScannerSpeed(QStringLiteral("8690000000042"));
    QCOMPARE(kiosk.memo(), QStringLiteral("O'NEIL ÇAY"));
    QCOMPARE(kiosk.unit(), QStringLiteral("1 ADET"));
    QCOMPARE(kiosk.price(), 89.75);
    QCOMPARE(kiosk.boxes.count(), 0);
}

void TestKiosk::theScreenReturnsToIdleAfterTheSetSeconds() {
    // One idle second becomes a 1000 ms interval; each wait below allows 3000 ms, three intervals.
    Kiosk kiosk(1);
    QCOMPARE(kiosk.idleTimer()->interval(), 1000);
    kiosk.scan(QStringLiteral("8690000000011"));
    QCOMPARE(kiosk.memo(), QStringLiteral("KIRMIZI ELMA"));
    QTRY_COMPARE_WITH_TIMEOUT(kiosk.memo(), kIdle, 3000);
    QCOMPARE(kiosk.priceText(), QString());
    QCOMPARE(kiosk.unit(), QString());

    // The not-found notice and the choices go the same way.
    kiosk.scan(QStringLiteral("8690000000099"));
    QCOMPARE(kiosk.memo(), kNotFound);
    QTRY_COMPARE_WITH_TIMEOUT(kiosk.memo(), kIdle, 3000);
    // The choice list also times out: it hides, and the memo comes back in its place with the idle
    // text.
    kiosk.scan(QStringLiteral("ÇİKOLATA"));
    QVERIFY(kiosk.choices()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!kiosk.choices()->isVisible(), 3000);
    QCOMPARE(kiosk.memo(), kIdle);
    QVERIFY(kiosk.memoShown());
}

void TestKiosk::zeroIdleSecondsKeepTheLastProduct() {
    // With zero seconds the timer is never started, so the product stays on screen.
    Kiosk kiosk(0);
    kiosk.scan(QStringLiteral("8690000000011"));
    QVERIFY(!kiosk.idleTimer()->isActive());
    QCOMPARE(kiosk.memo(), QStringLiteral("KIRMIZI ELMA"));
}

// The apple is scanned first, so the name search must clear its price and unit when it offers the
// choices.
void TestKiosk::severalMatchesAreOfferedToChooseFrom() {
    Kiosk kiosk;
    kiosk.scan(QStringLiteral("8690000000011"));
    kiosk.scan(QStringLiteral("ÇİKOLATA"));
    QCOMPARE(kiosk.boxes.count(), 0);
    QVERIFY(kiosk.choices()->isVisible());
    QVERIFY(!kiosk.memoShown());
    QCOMPARE(kiosk.choiceTexts(),
             (QStringList{QStringLiteral("ÇİKOLATA|ADET|₺12,50"), QStringLiteral("ÇİKOLATALI GOFRET|ADET|₺7,25")}));
    QCOMPARE(kiosk.priceText(), QString()); // the apple's price is gone
    QCOMPARE(kiosk.unit(), QString());
    QCOMPARE(kiosk.choices()->currentRow(), 0);

    // Keys go to the entry field but move the list's current row; Down at the last row keeps it
    // there, and the field stays empty.
    QTest::keyClick(kiosk.entry(), Qt::Key_Down);
    QTest::keyClick(kiosk.entry(), Qt::Key_Down); // stays on the last
    QCOMPARE(kiosk.choices()->currentRow(), 1);
    QTest::keyClick(kiosk.entry(), Qt::Key_Up);
    QTest::keyClick(kiosk.entry(), Qt::Key_Down);
    QCOMPARE(kiosk.entry()->text(), QString());
    // Enter picks the current row (row 1, the wafer) and hides the list.
    QTest::keyClick(kiosk.entry(), Qt::Key_Return);
    QCOMPARE(kiosk.memo(), QStringLiteral("ÇİKOLATALI GOFRET"));
    QCOMPARE(kiosk.price(), 7.25);
    QVERIFY(!kiosk.choices()->isVisible());
    QVERIFY(kiosk.memoShown());

    // Enter in an empty field with no choices on screen does nothing, as on any terminal.
    QTest::keyClick(kiosk.entry(), Qt::Key_Return);
    QCOMPARE(kiosk.memo(), QStringLiteral("ÇİKOLATALI GOFRET"));
    QCOMPARE(kiosk.boxes.count(), 0);
}

void TestKiosk::atMostFiveMatchesAreOffered() {
    Kiosk kiosk;
    // Blanks match every card, but the list is cut to five rows, the first one in stock-code
    // order.
    kiosk.scan(QStringLiteral("   ")); // blanks match every card
    const QStringList texts = kiosk.choiceTexts();
    QCOMPARE(texts.size(), 5);
    // In the order of stock codes; the barcode of a pack of six says so beside its price.
    QCOMPARE(texts.first(), QStringLiteral("KIRMIZI ELMA|KG|₺24,90"));
    QVERIFY2(texts.contains(QStringLiteral("YEŞİL ELMA|6 KG|₺27,00")), qPrintable(texts.join(QLatin1Char('\n'))));
    QCOMPARE(kiosk.boxes.count(), 0);
}

void TestKiosk::aTouchOnAChoicePicksIt() {
    Kiosk kiosk;
    kiosk.scan(QStringLiteral("ÇİKOLATA"));
    QTableWidget* choices = kiosk.choices();
    QTest::mouseClick(choices->viewport(), Qt::LeftButton, Qt::NoModifier,
                      choices->visualItemRect(choices->item(1, 0)).center());
    QCOMPARE(kiosk.memo(), QStringLiteral("ÇİKOLATALI GOFRET"));
    QCOMPARE(kiosk.price(), 7.25);
    QVERIFY(!choices->isVisible());
    QVERIFY(kiosk.entry()->hasFocus());
}

// Scanning the pack's own barcode shows "6 KG" at the pack price; the single item's barcode of the
// same card shows "1 KG".
void TestKiosk::aPackShowsWhatItsPriceBuys() {
    Kiosk kiosk;
    kiosk.scan(QStringLiteral("8690000000035")); // YEŞİL ELMA, the barcode of a pack of six at 27,00
    QCOMPARE(kiosk.unit(), QStringLiteral("6 KG"));
    QCOMPARE(kiosk.price(), 27.0);
    kiosk.scan(QStringLiteral("8690000000028")); // the same card's single item
    QCOMPARE(kiosk.unit(), QStringLiteral("1 KG"));

    // The list says what it leaves out, shows each pack size whole, and a pack picked keeps it.
    auto* note = kiosk.child<QLabel>(QStringLiteral("ChoiceNote1"));
    kiosk.scan(QStringLiteral("ÇİKOLATA"));
    QVERIFY(note->isHidden()); // both matches are offered
    // Blanks match all 8 cards; only 5 fit, so the note appears.
    kiosk.scan(QStringLiteral("   "));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("8 üründen 5'i gösteriliyor"));
    QTableWidget* list = kiosk.choices();
    // The unit and price columns must be wider than every cell's text, measured in the list's own
    // font.
    const QFontMetrics metrics(list->font());
    int pack = -1;
    for (int row = 0; row < list->rowCount(); ++row) {
        for (int column : {1, 2})
            QVERIFY2(list->columnWidth(column) > metrics.horizontalAdvance(list->item(row, column)->text()),
                     qPrintable(list->item(row, column)->text()));
        if (list->item(row, 1)->text() == QStringLiteral("6 KG"))
            pack = row;
    }
    // pack > 0 means the pack is not the first row, so at least one Down press is needed to reach
    // it.
    QVERIFY(pack > 0);
    // The current row starts at 0, so pressing Down pack times lands on the pack row.
    for (int row = 0; row < pack; ++row)
        QTest::keyClick(kiosk.entry(), Qt::Key_Down);
    QTest::keyClick(kiosk.entry(), Qt::Key_Return);
    QCOMPARE(kiosk.memo(), QStringLiteral("YEŞİL ELMA"));
    QCOMPARE(kiosk.unit(), QStringLiteral("6 KG"));
    QCOMPARE(kiosk.price(), 27.0);
}

// A scan while the choices are shown replaces them with its own result, whether that is a product
// or the notice.
void TestKiosk::aScanReplacesTheChoices() {
    Kiosk kiosk;
    kiosk.scan(QStringLiteral("ÇİKOLATA"));
    QVERIFY(kiosk.choices()->isVisible());
    kiosk.scanAtScannerSpeed(QStringLiteral("8690000000011"));
    QVERIFY(!kiosk.choices()->isVisible());
    QCOMPARE(kiosk.memo(), QStringLiteral("KIRMIZI ELMA"));
    QCOMPARE(kiosk.price(), 24.90);

    kiosk.scan(QStringLiteral("ÇİKOLATA"));
    kiosk.scan(QStringLiteral("8690000000099"));
    QVERIFY(!kiosk.choices()->isVisible());
    QCOMPARE(kiosk.memo(), kNotFound);
}

void TestKiosk::databaseErrorsStayInTheErrorBox() {
    Kiosk kiosk;
    kiosk.scan(QStringLiteral("8690000000011"));
    // With STKBARKOD dropped, the next lookup fails in the database: exactly one Error box comes
    // up, and the memo keeps the apple.
    test::runOnFile(test::kShopCompanyFile, {QStringLiteral("DROP TABLE STKBARKOD")});
    kiosk.scan(QStringLiteral("1004"));
    QCOMPARE(kiosk.boxes.count(), 1);
    QCOMPARE(kiosk.boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QCOMPARE(kiosk.memo(), QStringLiteral("KIRMIZI ELMA"));
}

// The .moc include builds the meta-object code that Q_OBJECT in this .cpp needs.
QTEST_MAIN(TestKiosk)
#include "test_kiosk.moc"
