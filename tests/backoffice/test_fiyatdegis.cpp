/*
 * Tests the price change dialog TFiyatDegis1 and its helpers: the update statement and bindings,
 * checkPrice's parsing and refusals, priceTargetOf, and the PriceLog of changes. Most tests build
 * a Dialog, which fills the dialog with CY200 under the Turkish locale, and read back the stored
 * prices through price(). Others drive a whole terminal through F8, or a RecordingTdsServer over
 * ODBC. The update names the price it replaces, so a price changed in between is not overwritten;
 * such a failure is not logged. Refusals and failures show one box and leave the dialog open.
 */
#include "backoffice/CalcEdit.h"
#include "backoffice/Fiyatdegis.h"
#include "backoffice/Mesajform.h"
#include "backoffice/PriceChange.h"
#include "backoffice/PriceLog.h"
#include "config/ConnectionSettings.h"
#include "main/Anaform1.h"
#include "support/RecordingTdsServer.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QSqlQuery>

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace mirvak;
using mirvak::test::BoxRecorder;
using mirvak::test::ShopFixture;
using mirvak::test::TerminalFixture;

namespace {

// Its sixth field is empty, unlike the product built in
// statementsReachSqlServerWithTheirValuesBound, which carries a barcode there.
const PriceChangeProduct kCay{QStringLiteral("CY200"), QStringLiteral("Çay Rize 500 g"), QStringLiteral("18"),
                              QStringLiteral("12"),    QStringLiteral("PAKET"),          QString()};

struct Dialog {
    // The Turkish locale is set before fill so the price shows as 55,00; the destructor puts C
    // back for the other tests.
    Dialog() {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        dialog.fill(kCay);
        dialog.show();
    }
    ~Dialog() { QLocale::setDefault(QLocale::c()); }

    // Returns CY200's prices in price-number order, joined by commas: "40,55" means price 1 is 40
    // and price 2 is 55.
    QString price() {
        return shop.column(QStringLiteral("SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD='CY200' "
                                          "ORDER BY STKFIYNO"));
    }
    QLineEdit* field(const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); }

    ShopFixture shop;
    PriceLog log{shop.dir.filePath(QStringLiteral("log.db"))};
    TMesajForm1 notice;
    // 1000000 is the ceiling the price must stay below, the same figure kAtTheCeiling shows as
    // ₺1.000.000,00.
    TFiyatDegis1 dialog{shop.connection, log, 1000000, &notice};
    QLineEdit* currency = field("cxCurrencyEdit1");
    QPushButton* ok = dialog.findChild<QPushButton*>(QStringLiteral("RzDialogButtons1Ok"));
};

} // namespace

class TestFiyatDegis : public QObject {
    Q_OBJECT

private slots:
    void statement();
    void parsesPrices_data();
    void parsesPrices();
    void opensFilledWithTheCardAndItsPrice();
    void noProductOnScreenSaysSo();
    void openForShowsTheDialogModally();
    void enterAndButtonWriteTheSamePrice_data();
    void enterAndButtonWriteTheSamePrice();
    void refusesAnEmptyOrUnreadablePrice_data();
    void refusesAnEmptyOrUnreadablePrice();
    void calculatorResultIsWhatIsWritten();
    void cardWithoutThatPriceSaysSoAndStaysOpen();
    void databaseErrorKeepsTheDialogOpen();
    void typoGuardAsksOnceBeforeAFarPrice_data();
    void typoGuardAsksOnceBeforeAFarPrice();
    void changeIsLogged();
    void unwritableLogIsSaidAndThePriceStays();
    void f8ChangesThePriceTheScreenShows_data();
    void f8ChangesThePriceTheScreenShows();
    void statementsReachSqlServerWithTheirValuesBound();
    void aPriceChangedMeanwhileIsNotOverwritten();
    void aDamagedLogIsFoundAndNotWritten();
};

// The WHERE names the old price, so the update changes no row if the price moved after it was
// read.
void TestFiyatDegis::statement() {
    // The terminal's statement with the price number bound where it wrote 2.
    QCOMPARE(
        priceChangeSql().sqlServer,
        QStringLiteral(
            "UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=:pFiyatNo AND "
            "STKFIYTUTAR=:pEski  "));
    // The old price is passed as the decimal text "11.250000000" and must come out bound as the
    // number 11.25.
    const SqlBindings bindings = priceChangeBindings(QStringLiteral("AB100"), 1, 12.5, QStringLiteral("11.250000000"));
    QCOMPARE(bindings.size(), std::size_t(4));
    QCOMPARE(bindings.at(0).first, QStringLiteral(":pFiyat"));
    QCOMPARE(bindings.at(0).second.toDouble(), 12.5);
    QCOMPARE(bindings.at(1).first, QStringLiteral(":pKod"));
    QCOMPARE(bindings.at(1).second.toString(), QStringLiteral("AB100"));
    QCOMPARE(bindings.at(2).first, QStringLiteral(":pFiyatNo"));
    QCOMPARE(bindings.at(2).second.toInt(), 1);
    QCOMPARE(bindings.at(3).first, QStringLiteral(":pEski"));
    QCOMPARE(bindings.at(3).second, QVariant(11.25)); // a number, as ODBC's decimal text reads
}

namespace {
// How the price check's refusals begin: why the price cannot be written.
const QString kNotAPrice = QStringLiteral("Geçerli bir fiyat girin");
// Refusal when the price, rounded to the kuruş, is zero or below.
const QString kNotAboveZero = QStringLiteral("Fiyat sıfırdan büyük olmalı");
// Refusal when the rounded price reaches the ceiling.
const QString kAtTheCeiling = QStringLiteral("Fiyat ₺1.000.000,00 altında olmalı");
// Refusal when more than two decimals carry a real value.
const QString kBelowAKurus = QStringLiteral("Fiyat en çok iki ondalık hane");
} // namespace

void TestFiyatDegis::parsesPrices_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("price"); // 0: refused
    QTest::addColumn<QString>("refusal"); // how the refusal begins
    QTest::newRow("regional decimals") << "12,50" << 12.5 << QString();
    // Turkish grouping dot and decimal comma: 1.234,56 is 1234.56.
    QTest::newRow("regional thousands") << "1.234,56" << 1234.56 << QString();
    // A point alone is still read as a decimal point: 12.5 is 12.5, not 125.
    QTest::newRow("plain point") << "12.5" << 12.5 << QString();
    QTest::newRow("blanks around") << "  7 " << 7.0 << QString();
    QTest::newRow("empty") << "" << 0.0 << kNotAPrice;
    QTest::newRow("not a number") << "on iki" << 0.0 << kNotAPrice;
    QTest::newRow("zero") << "0,00" << 0.0 << kNotAboveZero;
    QTest::newRow("negative") << "-5" << 0.0 << kNotAboveZero;
    QTest::newRow("infinity") << "inf" << 0.0 << kNotAPrice;
    QTest::newRow("not a number: nan") << "nan" << 0.0 << kNotAPrice;
    // 1e308 is a finite number but far above the ceiling.
    QTest::newRow("1e308") << "1e308" << 0.0 << kAtTheCeiling;
    // A 13-digit barcode typed into the price is far over a million.
    QTest::newRow("a scanned barcode") << "8690000000011" << 0.0 << kAtTheCeiling;
    // The ceiling itself is refused; 999.999,99 just under it is accepted.
    QTest::newRow("at the ceiling") << "1.000.000" << 0.0 << kAtTheCeiling;
    QTest::newRow("just below the ceiling") << "999.999,99" << 999999.99 << QString();
    // 0,004 rounds to 0,00, so it is refused as not above zero before its decimals count; 12,345
    // below is refused for its third decimal.
    QTest::newRow("below a kuruş") << "0,004" << 0.0 << kNotAboveZero;
    QTest::newRow("a fraction of a kuruş") << "12,345" << 0.0 << kBelowAKurus;
    QTest::newRow("one kuruş") << "0,01" << 0.01 << QString();
    // Checked as it would be written, rounded to the kuruş: none of these may write 0,00 or a
    // million.
    QTest::newRow("a billionth") << "0,000000001" << 0.0 << kNotAboveZero;
    QTest::newRow("a billionth as an exponent") << "1E-9" << 0.0 << kNotAboveZero;
    // Rounded to the kuruş, 999.999,999999999 reaches 1.000.000,00 and so the ceiling.
    QTest::newRow("rounds up to the ceiling") << "999.999,999999999" << 0.0 << kAtTheCeiling;
    // 0,005 does not round to zero, so its refusal is for the extra decimal.
    QTest::newRow("half a kuruş") << "0,005" << 0.0 << kBelowAKurus;
    // A tail far below a kuruş counts as float noise, and 12,34 is accepted.
    QTest::newRow("float noise of a whole kuruş") << "12,3400000000001" << 12.34 << QString();
}

void TestFiyatDegis::parsesPrices() {
    QFETCH(QString, text);
    QFETCH(double, price);
    QFETCH(QString, refusal);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The locale is set only around the call, so C is back before any comparison can fail.
    const PriceInput parsed = checkPrice(text, 1000000);
    QLocale::setDefault(QLocale::c());
    // A refused text has no price; value_or(0.0) turns that into the table's 0.
    QCOMPARE(parsed.price.value_or(0.0), price);
    QVERIFY2(refusal.isEmpty() ? parsed.problem.isEmpty() : parsed.problem.startsWith(refusal),
             qPrintable(parsed.problem));
}

void TestFiyatDegis::opensFilledWithTheCardAndItsPrice() {
    Dialog d;
    QCOMPARE(d.field("cxTextEdit1")->text(), QStringLiteral("CY200"));
    QVERIFY(d.field("cxTextEdit1")->isReadOnly());
    QCOMPARE(d.field("cxTextEdit2")->text(), QStringLiteral("Çay Rize 500 g"));
    QCOMPARE(d.field("cxTextEdit3")->text(), QStringLiteral("18"));
    QCOMPARE(d.field("cxTextEdit4")->text(), QStringLiteral("12"));
    QCOMPARE(d.field("cxTextEdit5")->text(), QStringLiteral("PAKET"));
    QVERIFY(d.field("cxTextEdit5")->isReadOnly());
    QCOMPARE(d.currency->text(), QStringLiteral("55,00")); // price number 2
    QCOMPARE(d.dialog.findChild<QLabel*>(QStringLiteral("FiyatAdi1"))->text(),
             QStringLiteral("Satış fiyatı 2"));
    // Editing the price updates the old-to-new label at once, formatting 57,5 as ₺57,50.
    d.currency->setText(QStringLiteral("57,5"));
    QCOMPARE(d.dialog.findChild<QLabel*>(QStringLiteral("EskiYeni1"))->text(),
             QStringLiteral("Eski: ₺55,00  →  Yeni: ₺57,50"));
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Fiyat Değiştir"));
    QCOMPARE(d.ok->text(), QStringLiteral("Değiştir"));
}

void TestFiyatDegis::noProductOnScreenSaysSo() {
    ShopFixture shop;
    PriceLog log(shop.dir.filePath(QStringLiteral("log.db")));
    TFiyatDegis1 dialog(shop.connection, log, 1000000, nullptr);
    BoxRecorder boxes;
    // With no product, openFor returns false, shows noProductText once and never shows the dialog.
    QVERIFY(!dialog.openFor(std::nullopt));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastText(), TFiyatDegis1::noProductText());
    QVERIFY(!dialog.isVisible());
}

void TestFiyatDegis::openForShowsTheDialogModally() {
    Dialog d;
    d.dialog.hide();
    // openFor runs the dialog modally, so the edit and the click are queued to run inside its
    // event loop; openFor then returns true.
    QTimer::singleShot(0, [&] {
        QVERIFY(d.dialog.isVisible());
        QCOMPARE(d.currency->text(), QStringLiteral("55,00"));
        d.currency->setText(QStringLiteral("57,50"));
        QTest::mouseClick(d.ok, Qt::LeftButton);
    });
    QVERIFY(d.dialog.openFor(kCay));
    // Price 1 stays 40, price 2 becomes 57.5.
    QCOMPARE(d.price(), QStringLiteral("40,57.5"));
}

void TestFiyatDegis::enterAndButtonWriteTheSamePrice_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Enter in the price") << true;
    QTest::newRow("Değiştir") << false;
}

void TestFiyatDegis::enterAndButtonWriteTheSamePrice() {
    QFETCH(bool, byEnter);
    Dialog d;
    QSignalSpy changed(&d.dialog, &TFiyatDegis1::priceChanged);
    d.currency->clear();
    QTest::keyClicks(d.currency, "62,75");
    if (byEnter)
        QTest::keyClick(d.currency, Qt::Key_Return);
    else
        QTest::mouseClick(d.ok, Qt::LeftButton);
    QCOMPARE(d.price(), QStringLiteral("40,62.75")); // price number 1 untouched
    QVERIFY(!d.dialog.isVisible());
    // Both ways accept the dialog, closing it with QDialog::Accepted.
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(changed.count(), 1);
    // The notice window is never shown for a successful change.
    QVERIFY(!d.notice.isVisible());
}

void TestFiyatDegis::refusesAnEmptyOrUnreadablePrice_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("not a number") << "abc";
    QTest::newRow("zero") << "0";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("a scanned barcode") << "8690000000011";
    QTest::newRow("below a kuruş") << "0,004";
}

void TestFiyatDegis::refusesAnEmptyOrUnreadablePrice() {
    QFETCH(QString, typed);
    Dialog d;
    BoxRecorder boxes;
    d.currency->clear();
    QTest::keyClicks(d.currency, typed);
    QTest::keyClick(d.currency, Qt::Key_Return);
    QCOMPARE(boxes.count(), 1);
    QVERIFY(d.dialog.isVisible());
    // Each refusal shows one box, keeps the dialog open and leaves both prices at 40 and 55.
    QCOMPARE(d.price(), QStringLiteral("40,55"));
}

void TestFiyatDegis::calculatorResultIsWhatIsWritten() {
    Dialog d;
    auto* calc = d.dialog.findChild<CalcEdit*>(QStringLiteral("cxCalcEdit1"));
    // The drop-down opens the calculator; 12 * 3 = gives 36, written into the price as 36,00.
    calc->dropDownAction()->trigger();
    QVERIFY(calc->calculator()->isVisible());
    for (const char* key : {"key1", "key2", "key*", "key3", "key="})
        QTest::mouseClick(calc->calculator()->findChild<QToolButton*>(QString::fromLatin1(key)),
                          Qt::LeftButton);
    QCOMPARE(d.currency->text(), QStringLiteral("36,00"));
    // Typing a sum into the calculator editor and committing it does the same.
    calc->setFocus();
    // The calculator editor's text is replaced, and 20+10+10 committed with Return evaluates to
    // 40.
    calc->selectAll();
    QTest::keyClicks(calc, "20+10+10");
    QTest::keyClick(calc, Qt::Key_Return);
    QCOMPARE(d.currency->text(), QStringLiteral("40,00"));
    QTest::mouseClick(d.ok, Qt::LeftButton);
    // OK writes the calculator's 40 as price 2.
    QCOMPARE(d.price(), QStringLiteral("40,40"));
}

// Nothing is written for a card without a row of that price number, and the manager is told so
// instead of the dialog closing as if saved.
void TestFiyatDegis::cardWithoutThatPriceSaysSoAndStaysOpen() {
    Dialog d;
    // With price row 2 deleted before fill, the price edit starts empty.
    d.shop.runOnCompany({QStringLiteral("DELETE FROM STKFIYAT WHERE STKFIYSTKKOD='CY200' AND STKFIYNO=2")});
    d.dialog.fill(kCay);
    QCOMPARE(d.currency->text(), QString());
    QTest::keyClicks(d.currency, "5");
    BoxRecorder boxes;
    QTest::keyClick(d.currency, Qt::Key_Return);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Bu ürünün 2 numaralı fiyatı yok; fiyat değişmedi."));
    QVERIFY(d.dialog.isVisible());
    // Only price 1 (40) remains, and the log holds no entry for today.
    QCOMPARE(d.price(), QStringLiteral("40"));
    QVERIFY(d.log.entries(QDate::currentDate(), QDate::currentDate()).empty());
}

void TestFiyatDegis::databaseErrorKeepsTheDialogOpen() {
    Dialog d;
    // With STKFIYAT gone, the update fails with an error box.
    d.shop.connection.exec({QStringLiteral("DROP TABLE STKFIYAT"), QStringLiteral("DROP TABLE STKFIYAT")});
    BoxRecorder boxes;
    QTest::keyClick(d.currency, Qt::Key_Return);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QVERIFY(d.dialog.isVisible());
    // The card's fields are kept for another try.
    QCOMPARE(d.field("cxTextEdit1")->text(), QStringLiteral("CY200"));
    QVERIFY(!d.notice.isVisible());
}

void TestFiyatDegis::typoGuardAsksOnceBeforeAFarPrice_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answer"); // Yes
    QTest::addColumn<QString>("stored");
    // 80 and 27,50 are near enough to 55 to be written without a question.
    QTest::newRow("a little dearer: no question") << "80" << false << false << "40,80";
    QTest::newRow("a little cheaper: no question") << "27,50" << false << false << "40,27.5";
    // 550 is ten times 55 and 5,5 a tenth of it; both ask first.
    QTest::newRow("a digit too many, answered No") << "550" << true << false << "40,55";
    QTest::newRow("a digit too many, answered Yes") << "550" << true << true << "40,550";
    QTest::newRow("a digit lost, answered No") << "5,5" << true << false << "40,55";
}

void TestFiyatDegis::typoGuardAsksOnceBeforeAFarPrice() {
    QFETCH(QString, typed);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    QFETCH(QString, stored);
    Dialog d;
    // The recorder answers the question with Yes or No as the row says.
    BoxRecorder boxes(answer ? QMessageBox::Yes : QMessageBox::No);
    d.currency->setText(typed);
    QTest::keyClick(d.currency, Qt::Key_Return);
    QCOMPARE(boxes.count(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Question);
        // Enter, Enter writes nothing: the question's default is "Hayır".
        QCOMPARE(boxes.boxes().front().defaultButton, QMessageBox::No);
        // The question shows the current price and the one it would become.
        QVERIFY2(boxes.lastText().contains(QStringLiteral("₺55,00 → ")), qPrintable(boxes.lastText()));
    }
    QCOMPARE(d.price(), stored);
    // The dialog stays open only when the question was asked and answered No.
    QCOMPARE(d.dialog.isVisible(), asked && !answer);
}

void TestFiyatDegis::changeIsLogged() {
    Dialog d;
    // Starts a second early so that the entry's time falls between before and now.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    d.currency->setText(QStringLiteral("57,50"));
    QTest::keyClick(d.currency, Qt::Key_Return);
    const std::vector<PriceLogEntry> entries = d.log.entries(QDate::currentDate(), QDate::currentDate());
    QCOMPARE(entries.size(), std::size_t(1));
    const PriceLogEntry& entry = entries.front();
    QVERIFY(entry.at >= before && entry.at <= QDateTime::currentDateTime());
    // The entry records this terminal, the card, price number 2, and 55 replaced by 57.5.
    QCOMPARE(entry.terminal, thisTerminal());
    QCOMPARE(entry.kod, QStringLiteral("CY200"));
    QCOMPARE(entry.fiyatNo, 2);
    QCOMPARE(entry.oldPrice, std::optional<double>(55.0));
    QCOMPARE(entry.newPrice, 57.5);
}

void TestFiyatDegis::unwritableLogIsSaidAndThePriceStays() {
    Dialog d;
    // A folder at the log's path keeps the log from being written.
    QVERIFY(QDir().mkdir(d.log.path())); // a folder where the log file goes
    BoxRecorder boxes;
    d.currency->setText(QStringLiteral("57,50"));
    QTest::keyClick(d.currency, Qt::Key_Return);
    // The price is written even though the log is not, and the dialog closes after one error box.
    QCOMPARE(d.price(), QStringLiteral("40,57.5"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QVERIFY2(
        boxes.lastText().startsWith(QStringLiteral("Fiyat değişti, ancak değişiklik kaydına yazılamadı")),
        qPrintable(boxes.lastText()));
    QVERIFY(!d.dialog.isVisible());
}

// The look-up shop's YEŞİL ELMA (1002) has two barcodes: ...028 of price number 1 (29,50) and
// the pack ...035 of price number 2 (27,00, six to a pack). F8 changes the price on screen.
void TestFiyatDegis::f8ChangesThePriceTheScreenShows_data() {
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prices"); // of 1002 by price number after the change
    // ...028 shows 29,50 under price number 1; changing it to 31 leaves 1002's prices stored as 31
    // and 27.
    QTest::newRow("second barcode, price number 1") << "8690000000028" << 29.5 << "Satış fiyatı 1"
                                                    << "31,27";
    // ...035 shows 27,00 under price number 2; changing it to 31 leaves 29.5 and 31.
    QTest::newRow("pack barcode, price number 2") << "8690000000035" << 27.0 << "Paket fiyatı 2"
                                                  << "29.5,31";
}

void TestFiyatDegis::f8ChangesThePriceTheScreenShows() {
    QFETCH(QString, scanned);
    QFETCH(double, shown);
    QFETCH(QString, name);
    QFETCH(QString, prices);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TerminalFixture terminal;
    terminal.show();
    // The scan puts 1002 on screen at the price of the scanned barcode.
    terminal.scan(scanned);
    QCOMPARE(terminal.price(), shown);
    auto* dialog = terminal.windows->FiyatDegis1();
    QString named;
    // F8 opens the dialog modally, so reading its label and pressing Return are queued to run once
    // it is up.
    QTimer::singleShot(0, dialog, [dialog, &named] {
        named = dialog->findChild<QLabel*>(QStringLiteral("FiyatAdi1"))->text();
        auto* price = dialog->findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit1"));
        price->setText(QStringLiteral("31"));
        QTest::keyClick(price, Qt::Key_Return);
    });
    QTest::keyClick(terminal.form(), Qt::Key_F8);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(named, name);
    QCOMPARE(terminal.price(), 31.0); // the screen reads the new price
    const QString sql =
        QStringLiteral("SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD='1002' ORDER BY STKFIYNO");
    // Reads the stored prices through the terminal's own connection.
    QSqlQuery query = terminal.windows->connection.exec({sql, sql});
    QStringList stored;
    while (query.next())
        stored << query.value(0).toString();
    QCOMPARE(stored.join(QLatin1Char(',')), prices);
}

// Through QODBC and FreeTDS: the price number of the barcode, the current price and the update
// each go as one statement with every value bound, the price number as a number and the price it
// replaces as the number read. The stand-in changes no row, as a server does whose price another
// manager changed in between: the dialog says so with the price as it is now and stays open.
void TestFiyatDegis::statementsReachSqlServerWithTheirValuesBound() {
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    test::RecordingTdsServer server;
    // Answers the barcode query with price number 1 and STKBARKATSAYI 6, and the price query with
    // the given decimal text; clearAnswers first, so a second call replaces the earlier answers.
    const auto answerPriceNumberAndPrice = [&server](const char* price) {
        server.clearAnswers();
        server.answer(QStringLiteral("STKBARFIYTIP"),
                      test::TdsRows{{{QStringLiteral("STKBARFIYTIP"), 5}, {QStringLiteral("STKBARKATSAYI"), 10}},
                                    {{QStringLiteral("1"), QStringLiteral("6")}}});
        server.answer(QStringLiteral("SELECT TOP 1 STKFIYTUTAR"),
                      test::TdsRows{{{QStringLiteral("STKFIYTUTAR"), 20}}, {{QString::fromLatin1(price)}}});
    };
    answerPriceNumberAndPrice("29.500000000");
    Connection connection(QStringLiteral("stand-in"));
    connection.open(server.settings());
    const PriceChangeProduct pack{QStringLiteral("1002"), {}, {}, {}, {}, QStringLiteral("8690000000035")};
    // The barcode gives price number 1 and marks it a pack; the text 29.500000000 reads as 29.5.
    const PriceTarget target = priceTargetOf(connection, pack);
    QCOMPARE(target.fiyatNo, 1);
    QVERIFY(target.pack);
    QCOMPARE(target.current, std::optional<double>(29.5));

    test::WorkingDir dir;
    PriceLog log(dir.filePath(QStringLiteral("log.db")));
    TFiyatDegis1 dialog(connection, log, 1000000, nullptr);
    dialog.fill(pack);
    dialog.show();
    // After fill the answers change: the price query now gives 30, and the update reports no row
    // changed.
    answerPriceNumberAndPrice("30.000000000"); // another manager's change
    test::TdsRows noRowChanged;
    noRowChanged.rowsChanged = 0;
    server.answer(QStringLiteral("UPDATE STKFIYAT"), noRowChanged);
    BoxRecorder boxes;
    auto* price = dialog.findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit1"));
    price->setText(QStringLiteral("31,25"));
    QTest::keyClick(price, Qt::Key_Return);
    QLocale::setDefault(QLocale::c());

    const QList<test::TdsRequest> barcode = server.requestsFor(QStringLiteral("STKBARFIYTIP"));
    QVERIFY(!barcode.isEmpty());
    // The barcode query binds both its values, as @P1 and @P2.
    QCOMPARE(barcode.back().statement.count(QStringLiteral("@P")), 2);
    const QList<test::TdsRequest> update = server.requestsFor(QStringLiteral("UPDATE STKFIYAT"));
    QCOMPARE(update.size(), 1);
    const test::TdsRequest& sent = update.front();
    // Exactly one update was sent, and the price number and old price are its third and fourth
    // parameters.
    QVERIFY2(sent.statement.contains(QStringLiteral("STKFIYNO=@P3 AND STKFIYTUTAR=@P4")), qPrintable(sent.statement));
    QCOMPARE(sent.parameters.size(), 4);
    // The new and old prices go as floats and the price number as an int, not as text.
    QCOMPARE(sent.parameters[0].type, test::tdstype::FloatN);
    QCOMPARE(sent.parameters[1].text(), QStringLiteral("1002"));
    QCOMPARE(sent.parameters[2].type, test::tdstype::IntN);
    QCOMPARE(sent.parameters[3].type, test::tdstype::FloatN);

    QCOMPARE(boxes.count(), 1);
    // After an update that changes no row, the dialog reads the price again and shows it as 30,00.
    QCOMPARE(boxes.lastText(), QStringLiteral("Fiyat bu arada değişti: ₺30,00"));
    QVERIFY(dialog.isVisible());
    // The label now starts from the price read again, 30,00.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("EskiYeni1"))->text(),
             QStringLiteral("Eski: ₺30,00  →  Yeni: ₺31,25"));
    // A change that wrote nothing adds nothing to the log.
    QVERIFY(log.entries(QDate::currentDate(), QDate::currentDate()).empty());
}

// Two managers open the dialog on the same price: the second does not overwrite the first unseen,
// and the log's old price is always the price a change replaced.
void TestFiyatDegis::aPriceChangedMeanwhileIsNotOverwritten() {
    Dialog first;
    // A second dialog on the same connection and log, filled while price 2 is still 55.
    TFiyatDegis1 second{first.shop.connection, first.log, 1000000, nullptr};
    second.fill(kCay);
    second.show();
    first.currency->setText(QStringLiteral("57,50"));
    QTest::keyClick(first.currency, Qt::Key_Return);
    QCOMPARE(first.price(), QStringLiteral("40,57.5"));

    BoxRecorder boxes;
    auto* secondPrice = second.findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit1"));
    secondPrice->setText(QStringLiteral("58"));
    // Its update still names 55 as the old price, so it changes nothing; the box shows the 57,50
    // now stored.
    QTest::keyClick(secondPrice, Qt::Key_Return);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Fiyat bu arada değişti: ₺57,50"));
    QVERIFY(second.isVisible());
    // The first manager's 57,50 stays stored.
    QCOMPARE(first.price(), QStringLiteral("40,57.5"));
    QCOMPARE(second.findChild<QLabel*>(QStringLiteral("EskiYeni1"))->text(),
             QStringLiteral("Eski: ₺57,50  →  Yeni: ₺58,00"));

    // Seen, and confirmed again: now it replaces 57,50.
    QTest::keyClick(secondPrice, Qt::Key_Return);
    // Confirmed again, the update names 57,50 and writes 58.
    QCOMPARE(first.price(), QStringLiteral("40,58"));
    const std::vector<PriceLogEntry> entries = first.log.entries(QDate::currentDate(), QDate::currentDate());
    QCOMPARE(entries.size(), std::size_t(2));
    QCOMPARE(entries[0].oldPrice, std::optional<double>(55.0));
    // Each entry's old price is the price its change replaced: 55 for the first, 57,5 for the
    // second.
    QCOMPARE(entries[1].oldPrice, std::optional<double>(57.5));
    QCOMPARE(entries[1].newPrice, 58.0);
}

// A log damaged on disk is found when it is opened, before anything is read from or added to it.
void TestFiyatDegis::aDamagedLogIsFoundAndNotWritten() {
    Dialog d;
    d.currency->setText(QStringLiteral("57,50"));
    QTest::keyClick(d.currency, Qt::Key_Return);
    QCOMPARE(d.log.entries(QDate::currentDate(), QDate::currentDate()).size(), std::size_t(1));
    // The table's page (the file's second) overwritten, as a failing disk might leave it.
    QFile file(d.log.path());
    // The file is written in place, so the log keeps the same path.
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    // pageSize + 8 is 4104, 8 bytes into the second 4096-byte page, where 64 bytes are
    // overwritten.
    QVERIFY(file.seek(pageSize + 8));
    file.write(QByteArray(64, '\x5a'));
    file.close();
    // The damaged bytes are kept so the end of the test can show that neither call below writes to
    // the file.
    const QByteArray damaged = d.shop.dir.readFile(QStringLiteral("log.db"));

    // Both a read and a write must throw an AppError whose message contains "bozuk"; if nothing
    // throws, the message stays empty and the check fails.
    for (const bool reading : {true, false}) {
        QString message;
        try {
            if (reading)
                d.log.entries(QDate::currentDate(), QDate::currentDate());
            else
                d.log.record({QDateTime::currentDateTime(), thisTerminal(), QStringLiteral("CY200"), 2, 57.5, 60});
        } catch (const AppError& error) {
            message = error.message();
        }
        QVERIFY2(message.contains(QStringLiteral("bozuk")), qPrintable(message));
    }
    // The file is byte for byte as damaged, so neither the read nor the write changed it.
    QCOMPARE(d.shop.dir.readFile(QStringLiteral("log.db")), damaged);
}

QTEST_MAIN(TestFiyatDegis)
#include "test_fiyatdegis.moc"
