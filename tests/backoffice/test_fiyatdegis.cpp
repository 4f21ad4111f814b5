#include "backoffice/CalcEdit.h"
#include "backoffice/Fiyatdegis.h"
#include "backoffice/Mesajform.h"
#include "backoffice/PriceChange.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace mirvak;
using mirvak::test::BoxRecorder;
using mirvak::test::ShopFixture;

namespace {

const PriceChangeProduct kCay{QStringLiteral("CY200"), QStringLiteral("Çay Rize 500 g"), QStringLiteral("18"),
                              QStringLiteral("12"), QStringLiteral("PAKET")};

struct Dialog {
    Dialog() {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        dialog.fill(kCay);
        dialog.show();
    }
    ~Dialog() { QLocale::setDefault(QLocale::c()); }

    QString price() {
        return shop.column(QStringLiteral("SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD='CY200' "
                                          "ORDER BY STKFIYNO"));
    }
    QLineEdit* field(const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); }

    ShopFixture shop;
    TMesajForm1 notice;
    TFiyatDegis1 dialog{shop.connection, &notice};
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
    void unknownCodeClosesWithoutChange();
    void databaseErrorKeepsTheDialogOpen();
};

void TestFiyatDegis::statement() {
    QCOMPARE(
        priceChangeSql().sqlServer,
        QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=2  "));
    const SqlBindings bindings = priceChangeBindings(QStringLiteral("AB100"), 12.5);
    QCOMPARE(bindings.at(0).first, QStringLiteral(":pFiyat"));
    QCOMPARE(bindings.at(0).second.toDouble(), 12.5);
    QCOMPARE(bindings.at(1).first, QStringLiteral(":pKod"));
    QCOMPARE(bindings.at(1).second.toString(), QStringLiteral("AB100"));
}

void TestFiyatDegis::parsesPrices_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("price"); // 0: refused
    QTest::newRow("regional decimals") << "12,50" << 12.5;
    QTest::newRow("regional thousands") << "1.234,56" << 1234.56;
    QTest::newRow("plain point") << "12.5" << 12.5;
    QTest::newRow("blanks around") << "  7 " << 7.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("not a number") << "on iki" << 0.0;
    QTest::newRow("zero") << "0,00" << 0.0;
    QTest::newRow("negative") << "-5" << 0.0;
}

void TestFiyatDegis::parsesPrices() {
    QFETCH(QString, text);
    QFETCH(double, price);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const std::optional<double> parsed = parsePrice(text);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(parsed.value_or(0.0), price);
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
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Fiyat Değiştir"));
    QCOMPARE(d.ok->text(), QStringLiteral("Değiştir"));
}

void TestFiyatDegis::noProductOnScreenSaysSo() {
    ShopFixture shop;
    TFiyatDegis1 dialog(shop.connection, nullptr);
    BoxRecorder boxes;
    QVERIFY(!dialog.openFor(std::nullopt));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastText(), TFiyatDegis1::noProductText());
    QVERIFY(!dialog.isVisible());
}

void TestFiyatDegis::openForShowsTheDialogModally() {
    Dialog d;
    d.dialog.hide();
    QTimer::singleShot(0, [&] {
        QVERIFY(d.dialog.isVisible());
        QCOMPARE(d.currency->text(), QStringLiteral("55,00"));
        d.currency->setText(QStringLiteral("57,50"));
        QTest::mouseClick(d.ok, Qt::LeftButton);
    });
    QVERIFY(d.dialog.openFor(kCay));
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
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!d.notice.isVisible());
}

void TestFiyatDegis::refusesAnEmptyOrUnreadablePrice_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("not a number") << "abc";
    QTest::newRow("zero") << "0";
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
    QCOMPARE(d.price(), QStringLiteral("40,55"));
}

void TestFiyatDegis::calculatorResultIsWhatIsWritten() {
    Dialog d;
    auto* calc = d.dialog.findChild<CalcEdit*>(QStringLiteral("cxCalcEdit1"));
    calc->dropDownAction()->trigger();
    QVERIFY(calc->calculator()->isVisible());
    for (const char* key : {"key1", "key2", "key*", "key3", "key="})
        QTest::mouseClick(calc->calculator()->findChild<QToolButton*>(QString::fromLatin1(key)),
                          Qt::LeftButton);
    QCOMPARE(d.currency->text(), QStringLiteral("36,00"));
    // Typing a sum into the calculator editor and committing it does the same.
    calc->setFocus();
    calc->selectAll();
    QTest::keyClicks(calc, "20+10+10");
    QTest::keyClick(calc, Qt::Key_Return);
    QCOMPARE(d.currency->text(), QStringLiteral("40,00"));
    QTest::mouseClick(d.ok, Qt::LeftButton);
    QCOMPARE(d.price(), QStringLiteral("40,40"));
}

void TestFiyatDegis::unknownCodeClosesWithoutChange() {
    Dialog d;
    d.dialog.fill({QStringLiteral("YOK999"), {}, {}, {}, {}});
    QCOMPARE(d.currency->text(), QString());
    QTest::keyClicks(d.currency, "5");
    BoxRecorder boxes;
    QTest::keyClick(d.currency, Qt::Key_Return);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.price(), QStringLiteral("40,55"));
}

void TestFiyatDegis::databaseErrorKeepsTheDialogOpen() {
    Dialog d;
    d.shop.connection.exec({QStringLiteral("DROP TABLE STKFIYAT"), QStringLiteral("DROP TABLE STKFIYAT")});
    BoxRecorder boxes;
    QTest::keyClick(d.currency, Qt::Key_Return);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(d.field("cxTextEdit1")->text(), QStringLiteral("CY200"));
    QVERIFY(!d.notice.isVisible());
}

QTEST_MAIN(TestFiyatDegis)
#include "test_fiyatdegis.moc"
