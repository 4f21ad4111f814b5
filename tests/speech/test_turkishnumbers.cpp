/*
 * Checks the Turkish number words that the spoken answers are built from: money from kuruş,
 * weights from grams, whole numbers and ordinals. Each pair of slots is a table of inputs with
 * their exact expected words, run through one function. These are moneyInWords after kurusOf, then
 * weightInWords, numberInWords and ordinalInWords.
 */
#include "speech/TurkishNumbers.h"

#include <QtTest>

using namespace mirvak;

class TestTurkishNumbers : public QObject {
    Q_OBJECT

private slots:
    void money_data();
    void money();
    void weights_data();
    void weights();
    void numbers_data();
    void numbers();
    void ordinals_data();
    void ordinals();
};

void TestTurkishNumbers::money_data() {
    QTest::addColumn<double>("liras");
    QTest::addColumn<QString>("words");
    // Zero liras are left out when only kuruş remain.
    QTest::newRow("0,50") << 0.50 << QStringLiteral("elli kuruş");
    QTest::newRow("0,01") << 0.01 << QStringLiteral("bir kuruş");
    // Zero kuruş are left out, so whole liras end at "lira".
    QTest::newRow("1,00") << 1.00 << QStringLiteral("bir lira");
    QTest::newRow("10,05") << 10.05 << QStringLiteral("on lira beş kuruş");
    QTest::newRow("84,50") << 84.50 << QStringLiteral("seksen dört lira elli kuruş");
    QTest::newRow("100,00") << 100.00 << QStringLiteral("yüz lira");
    QTest::newRow("101,10") << 101.10 << QStringLiteral("yüz bir lira on kuruş");
    // A thousand is "bin" with no "bir" before it, while 2000 is "iki bin".
    QTest::newRow("1.000,00") << 1000.00 << QStringLiteral("bin lira");
    QTest::newRow("1.465,90") << 1465.90 << QStringLiteral("bin dört yüz altmış beş lira doksan kuruş");
    QTest::newRow("2.000,00") << 2000.00 << QStringLiteral("iki bin lira");
    QTest::newRow("11.111,11") << 11111.11 << QStringLiteral("on bir bin yüz on bir lira on bir kuruş");
    QTest::newRow("999.999,99") << 999999.99
                                << QStringLiteral("dokuz yüz doksan dokuz bin dokuz yüz doksan dokuz lira doksan "
                                                  "dokuz kuruş");
    // A million does take "bir".
    QTest::newRow("1.000.000,00") << 1000000.00 << QStringLiteral("bir milyon lira");
    // Zero is said as "sıfır lira", the only case with no part above zero.
    QTest::newRow("0,00") << 0.0 << QStringLiteral("sıfır lira");
    // Rounded to the kuruş as the display rounds it.
    QTest::newRow("19,999") << 19.999 << QStringLiteral("yirmi lira");
    // 24.904999 is 2490.4999 kuruş, which rounds down to 2490, so less than half a kuruş is
    // dropped.
    QTest::newRow("24,904999") << 24.904999 << QStringLiteral("yirmi dört lira doksan kuruş");
}

void TestTurkishNumbers::money() {
    QFETCH(double, liras);
    QFETCH(QString, words);
    // kurusOf turns liras into whole kuruş, so rounding happens there and moneyInWords works on an
    // integer.
    QCOMPARE(moneyInWords(kurusOf(liras)), words);
}

void TestTurkishNumbers::weights_data() {
    QTest::addColumn<qint64>("grams");
    QTest::addColumn<QString>("words");
    // Below a kilo only grams are said; an exact 1000 grams is "bir kilo" with no gram part.
    QTest::newRow("0,005 kg") << qint64(5) << QStringLiteral("beş gram");
    QTest::newRow("0,100 kg") << qint64(100) << QStringLiteral("yüz gram");
    QTest::newRow("0,250 kg") << qint64(250) << QStringLiteral("iki yüz elli gram");
    QTest::newRow("1,000 kg") << qint64(1000) << QStringLiteral("bir kilo");
    QTest::newRow("1,234 kg") << qint64(1234) << QStringLiteral("bir kilo iki yüz otuz dört gram");
    // Kilos and grams are separate number words: 2005 is two kilos and five grams, with no zero
    // padding.
    QTest::newRow("2,005 kg") << qint64(2005) << QStringLiteral("iki kilo beş gram");
    QTest::newRow("10,010 kg") << qint64(10010) << QStringLiteral("on kilo on gram");
    QTest::newRow("99,999 kg") << qint64(99999) << QStringLiteral("doksan dokuz kilo dokuz yüz doksan dokuz gram");
}

void TestTurkishNumbers::weights() {
    QFETCH(qint64, grams);
    QFETCH(QString, words);
    QCOMPARE(weightInWords(grams), words);
}

void TestTurkishNumbers::numbers_data() {
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("words");
    // Zero alone is "sıfır"; larger numbers never contain it.
    QTest::newRow("0") << qint64(0) << QStringLiteral("sıfır");
    QTest::newRow("7") << qint64(7) << QStringLiteral("yedi");
    QTest::newRow("40") << qint64(40) << QStringLiteral("kırk");
    QTest::newRow("100") << qint64(100) << QStringLiteral("yüz");
    QTest::newRow("370") << qint64(370) << QStringLiteral("üç yüz yetmiş");
    // "bin" keeps no "bir" inside a larger number too.
    QTest::newRow("1001") << qint64(1001) << QStringLiteral("bin bir");
    QTest::newRow("100000") << qint64(100000) << QStringLiteral("yüz bin");
    // 101000: the thousands group 101 is read as its own number, then "bin".
    QTest::newRow("101000") << qint64(101000) << QStringLiteral("yüz bir bin");
    QTest::newRow("1000000") << qint64(1000000) << QStringLiteral("bir milyon");
    // 2001000: a thousands group of 1 is again plain "bin" after the millions.
    QTest::newRow("2001000") << qint64(2001000) << QStringLiteral("iki milyon bin");
    QTest::newRow("1000000000") << qint64(1000000000) << QStringLiteral("bir milyar");
    // Beyond the words a shop needs, the digits are read one by one rather than wrongly.
    QTest::newRow("1000000000000") << qint64(1000000000000)
                                   << QStringLiteral("bir sıfır sıfır sıfır sıfır sıfır sıfır sıfır sıfır sıfır "
                                                     "sıfır sıfır sıfır");
}

void TestTurkishNumbers::numbers() {
    QFETCH(qint64, number);
    QFETCH(QString, words);
    QCOMPARE(numberInWords(number), words);
}

void TestTurkishNumbers::ordinals_data() {
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("words");
    // The ordinal suffix follows vowel harmony, with a consonant suffix after a final vowel.
    QTest::newRow("1") << qint64(1) << QStringLiteral("birinci");
    QTest::newRow("2") << qint64(2) << QStringLiteral("ikinci");
    QTest::newRow("3") << qint64(3) << QStringLiteral("üçüncü");
    // dört changes its final consonant before the suffix: dördüncü.
    QTest::newRow("4") << qint64(4) << QStringLiteral("dördüncü");
    QTest::newRow("5") << qint64(5) << QStringLiteral("beşinci");
    QTest::newRow("6") << qint64(6) << QStringLiteral("altıncı");
    QTest::newRow("9") << qint64(9) << QStringLiteral("dokuzuncu");
    QTest::newRow("10") << qint64(10) << QStringLiteral("onuncu");
    QTest::newRow("20") << qint64(20) << QStringLiteral("yirminci");
}

void TestTurkishNumbers::ordinals() {
    QFETCH(qint64, number);
    QFETCH(QString, words);
    // Every ordinal here ends in -inci, -ıncı, -üncü or -uncu, chosen by the number word's last
    // vowel.
    QCOMPARE(ordinalInWords(number), words);
}

QTEST_GUILESS_MAIN(TestTurkishNumbers)
#include "test_turkishnumbers.moc"
