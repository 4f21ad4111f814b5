#include "data/StoredPrice.h"
#include "main/Anaform1.h"
#include "support/TerminalFixture.h"

#include <QtTest>
#include <limits>

using namespace mirvak;

class TestStoredPrice : public QObject {
    Q_OBJECT

private slots:
    void readers_data();
    void readers();
    void anInfinityInTheDatabaseIsNoPriceOnScreen();
};

void TestStoredPrice::readers_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("price"); // -1: no price
    QTest::newRow("an amount") << QVariant(12.5) << 12.5;
    QTest::newRow("zero") << QVariant(0.0) << 0.0;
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
    QCOMPARE(storedPrice(stored).value_or(-1.0), price);
}

// "inf" written into the price table: the screen shows no price instead of "₺inf".
void TestStoredPrice::anInfinityInTheDatabaseIsNoPriceOnScreen() {
    test::TerminalFixture terminal(test::lookupShop().with(
        {QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=9e999 WHERE STKFIYSTKKOD='1001'")}));
    terminal.show();
    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.memo(), QStringLiteral("KIRMIZI ELMA"));
    QCOMPARE(terminal.price(), 0.0);
    QCOMPARE(terminal.boxes.count(), 0);
}

QTEST_MAIN(TestStoredPrice)
#include "test_storedprice.moc"
