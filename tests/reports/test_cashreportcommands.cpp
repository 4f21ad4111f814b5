#include "reports/CashReportCommands.h"
#include "support/ShopFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>

using namespace mirvak;
using namespace mirvak::test;

namespace {

struct Outcome {
    int code;
    QString out;
    QString err;
};

const TerminalContext kTerminal{QStringLiteral("Merkez Depo"), QStringLiteral("PESIN"), QStringLiteral("Merkez Kasa")};

Outcome run(const std::function<int(QTextStream&, QTextStream&)>& command) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = command(outStream, errStream);
    return {code, out, err};
}

Outcome cashSummary(const QStringList& arguments) {
    return run([&](QTextStream& out, QTextStream& err) { return runCashSummaryCommand(arguments, kTerminal, out, err); });
}
Outcome department(const QStringList& arguments) {
    return run([&](QTextStream& out, QTextStream& err) { return runDepartmentCommand(arguments, out, err); });
}
Outcome cashRegister(const QStringList& arguments) {
    return run([&](QTextStream& out, QTextStream& err) { return runCashRegisterCommand(arguments, kTerminal, out, err); });
}

// One cash sale, one card sale and one sale on account on 2026-03-01, their lines in VAT groups 1
// and 2, and the movements of "Merkez Kasa" around that day.
Shop smallShop() {
    Shop shop = emptyShop().with({
        QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKGENKDVNO) VALUES ('A1', 'Un', 1), ('B1', 'Sabun', 2)"),
        QStringLiteral("INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, FATFISCARKOD, "
                       "FATFISOZKOD2, FATFISANADEPO, FATFISGENTOPLAM) VALUES "
                       "(1, '2026-03-01', '09:00:00', 11, 2, '', '', 'Merkez Depo', 11),"
                       "(2, '2026-03-01', '10:00:00', 11, 2, '', 'POS', 'Merkez Depo', 22),"
                       "(3, '2026-03-01', '11:00:00', 11, 2, 'C1', '', 'Şube Depo', 44)"),
        QStringLiteral("INSERT INTO FATHAR (FATHARREFNO, FATHARSTKKOD, FATHARTAR, FATHARTIPI, FATHARKDVTUTAR, "
                       "FATHARTOPLAMTUT) VALUES (1, 'A1', '2026-03-01', 11, 1, 11), (2, 'B1', '2026-03-01', 11, 2, 22)"),
        QStringLiteral("INSERT INTO Kasa (Id, Tarih, Aciklama, KasaAdi, Gelir, Gider, KaynakId) VALUES "
                       "(1, '2026-02-28 18:00:00', 'önce', 'Merkez Kasa', 100, 0, 99),"
                       "(2, '2026-03-01 12:00:00', 'öğle', 'Merkez Kasa', 0, 30, 99),"
                       "(3, '2026-03-01 12:00:00', 'şube', 'Şube Kasa', 5, 0, 99)"),
    });
    shop.masterRows << QStringLiteral("INSERT INTO KDVKISIM (KDVKISNO, KDVKISORAN, KDVKISACIKLAMA) VALUES "
                                      "(1, 1, 'TEMEL GIDA'), (2, 18, 'TEMİZLİK')");
    return shop;
}

void copyTemplates(const WorkingDir& dir) {
    QDir(dir.path()).mkdir(QStringLiteral("FRF"));
    for (const char* name : {"FRF/HesapRap.frf", "FRF/DepartmanRap.frf", "KasaRap.frf"})
        QVERIFY(QFile::copy(QStringLiteral(MIRVAK_SOURCE_DIR "/assets/") + QLatin1String(name),
                            dir.filePath(QLatin1String(name))));
}

const QStringList kDay{QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                       QStringLiteral("2026-03-01")};

} // namespace

class TestCashReportCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void rendersEachReportWithTheDialogsFilters() {
        ShopFixture shop(smallShop());
        copyTemplates(shop.dir);

        Outcome outcome = cashSummary(kDay + QStringList{QStringLiteral("--csv"), QStringLiteral("h.csv")});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.code, 0);
        QCOMPARE(outcome.out, QStringLiteral("h.csv\n"));
        QString csv = QString::fromUtf8(shop.dir.readFile(QStringLiteral("h.csv")));
        QVERIFY2(csv.contains(QStringLiteral("11,00")) && csv.contains(QStringLiteral("22,00")), qPrintable(csv));
        QVERIFY(!csv.contains(QStringLiteral("44,00")));
        outcome = cashSummary(kDay + QStringList{QStringLiteral("--depot=Şube Depo"), QStringLiteral("--csv"),
                                                 QStringLiteral("s.csv")});
        QCOMPARE(outcome.code, 0);
        QVERIFY(QString::fromUtf8(shop.dir.readFile(QStringLiteral("s.csv"))).contains(QStringLiteral("44,00")));

        outcome = department(kDay + QStringList{QStringLiteral("--group"), QStringLiteral("2"), QStringLiteral("--csv"),
                                                QStringLiteral("d.csv")});
        QCOMPARE(outcome.code, 0);
        csv = QString::fromUtf8(shop.dir.readFile(QStringLiteral("d.csv")));
        QVERIFY2(csv.contains(QStringLiteral("TEMİZLİK")) && !csv.contains(QStringLiteral("TEMEL GIDA")), qPrintable(csv));

        outcome = cashRegister({QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                QStringLiteral("2026-03-01T23:59"), QStringLiteral("--balance"), QStringLiteral("--csv"),
                                QStringLiteral("k.csv")});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.code, 0);
        csv = QString::fromUtf8(shop.dir.readFile(QStringLiteral("k.csv")));
        QVERIFY2(csv.contains(QStringLiteral("Devir Bakiye")) && csv.contains(QStringLiteral("öğle")), qPrintable(csv));
        QVERIFY(!csv.contains(QStringLiteral("şube")));
    }

    void noRowsAndWrongCommandLines() {
        ShopFixture shop(smallShop());
        copyTemplates(shop.dir);
        const QStringList csv{QStringLiteral("--csv"), QStringLiteral("x.csv")};
        Outcome outcome = department(kDay + QStringList{QStringLiteral("--group"), QStringLiteral("9")} + csv);
        QCOMPARE(outcome.code, 1);
        QCOMPARE(outcome.err, QStringLiteral("Hareket Bulunamadı!\n"));
        outcome = cashRegister(QStringList{QStringLiteral("--from"), QStringLiteral("2026-04-01"), QStringLiteral("--to"),
                                           QStringLiteral("2026-04-02")} +
                               csv);
        QCOMPARE(outcome.code, 1);
        QCOMPARE(outcome.err, QStringLiteral("İşlem Bulunamadı\n"));
        QVERIFY(!QFile::exists(shop.dir.filePath(QStringLiteral("x.csv"))));

        outcome = cashSummary(kDay);
        QCOMPARE(outcome.code, 2);
        QVERIFY(outcome.err.contains(QStringLiteral("give exactly one of --pdf, --csv and --xlsx")));
        outcome = cashSummary(kDay + QStringList{QStringLiteral("--start"), QStringLiteral("9")} + csv);
        QCOMPARE(outcome.code, 2);
        outcome = department(QStringList{QStringLiteral("--from"), QStringLiteral("dün")} + csv);
        QCOMPARE(outcome.code, 2);
        outcome = cashRegister(kDay + QStringList{QStringLiteral("--kasa"), QStringLiteral("x")} + csv);
        QCOMPARE(outcome.code, 2);
        QVERIFY(outcome.err.contains(QStringLiteral("unknown option --kasa")));
    }
};

QTEST_MAIN(TestCashReportCommands)
#include "test_cashreportcommands.moc"
