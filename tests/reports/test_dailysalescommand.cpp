/*
 * Exercises the daily sales command-line report from end to end. Each test builds a
 * DailySalesFixture shop in a scratch directory and calls runDailySalesCommand through the local
 * run helper with an argument list. It then checks the exit code, the error text and the file
 * written into the fixture directory: PDF text, CSV bytes or an XLSX container. The cases cover
 * the three output formats, the transaction type filter and its closing totals, argument and
 * environment failures, and a missing report template.
 */
#include "DailySalesFixture.h"
#include "engine/EngineFixture.h"

#include "reports/DailySalesCommand.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

using namespace mirvak;
using namespace mirvak::test;

namespace {

using Outcome = CommandOutcome;

// Adapts runDailySalesCommand to the callable runCommand takes, which hands it an output and an
// error stream; the tests read the resulting code and err from the Outcome.
Outcome run(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err) { return runDailySalesCommand(arguments, out, err); });
}

} // namespace

class TestDailySalesCommand : public QObject {
    Q_OBJECT

private slots:
    // Pins the default locale to C so that any locale-dependent formatting gives the same text on
    // every machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // One shop and one date range feed three runs, one per output format, and each run writes its
    // file into the fixture directory.
    void rendersPdfAndCsv() {
        DailySalesFixture shop;
        const QStringList range = {QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                   QStringLiteral("2026-03-03")};
        // The type value follows as a separate argument; the PDF must list the return receipts
        // F003 and F004 and leave out the sale F001.
        const Outcome pdf = run(range + QStringList{QStringLiteral("--type"), QStringLiteral("İADE"),
                                                    QStringLiteral("--pdf"), QStringLiteral("r.pdf")});
        QCOMPARE(pdf.err, QString());
        QCOMPARE(pdf.code, 0);
        const QString text = pdfText(shop.dir.filePath(QStringLiteral("r.pdf")));
        QVERIFY(text.contains(QStringLiteral("Fiş: F003")) && text.contains(QStringLiteral("Fiş: F004")));
        QVERIFY(!text.contains(QStringLiteral("Fiş: F001")));

        // Here the options use the --name=value form. Salesperson AH and the description text Ekm
        // narrow the lines, and hepsi admits every type.
        const Outcome csv = run(range + QStringList{QStringLiteral("--salesperson=AH"), QStringLiteral("--type=hepsi"),
                                                    QStringLiteral("--description"), QStringLiteral("Ekm"),
                                                    QStringLiteral("--csv"), QStringLiteral("r.csv")});
        QCOMPARE(csv.code, 0);
        const QByteArray bytes = shop.dir.readFile(QStringLiteral("r.csv"));
        // The CSV opens with the UTF-8 byte order mark, which the comparison below skips with
        // mid(3).
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Only the receipts with a matching line, one row per line, as a spreadsheet takes them.
        QCOMPARE(QString::fromUtf8(bytes.mid(3)), QStringLiteral("Fiş No;Tarih;Saat;Satıcı;Cari Kod;Kod;Açıklama;Miktar;Birim;Fiyat;Tutar;KDV %;KDV\r\n"
                                      "F001;01.03.2026;09:30;AHMET;;E1;Ekmek;1,000;ADET;10,00;10,00;1;0,10\r\n"));

        // An XLSX file is a zip container, so only its "PK" signature is checked, not its sheets.
        const Outcome xlsx = run(range + QStringList{QStringLiteral("--xlsx"), QStringLiteral("r.xlsx")});
        QCOMPARE(xlsx.code, 0);
        QVERIFY(shop.dir.readFile(QStringLiteral("r.xlsx")).startsWith("PK"));
    }

    // The three transaction types in any letter case by the Turkish rules; with both, each return
    // receipt is marked and the closing totals keep sales and returns apart.
    void transactionTypes() {
        DailySalesFixture shop;
        const QStringList range = {QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                   QStringLiteral("2026-03-03")};
        // Lower-case "iade" and "İade" with the dotted capital both select returns, because
        // Turkish İ lowers to i.
        for (const QString& returns : {QStringLiteral("iade"), QStringLiteral("İade")}) {
            const Outcome outcome = run(range + QStringList{QStringLiteral("--type"), returns, QStringLiteral("--pdf"),
                                                            QStringLiteral("r.pdf")});
            QCOMPARE(outcome.code, 0);
            const QString text = pdfText(shop.dir.filePath(QStringLiteral("r.pdf")));
            QVERIFY(text.contains(QStringLiteral("Fiş: F004")) && !text.contains(QStringLiteral("Fiş: F001")));
        }
        // "HEPSİ" with the dotted capital is taken as hepsi.
        const Outcome both = run(range + QStringList{QStringLiteral("--type"), QStringLiteral("HEPSİ"),
                                                     QStringLiteral("--pdf"), QStringLiteral("b.pdf")});
        QCOMPARE(both.err, QString());
        QCOMPARE(both.code, 0);
        const QString text = pdfText(shop.dir.filePath(QStringLiteral("b.pdf")));
        // F003 and F004 are returns, F001 and F002 sales.
        QCOMPARE(text.count(QStringLiteral("İADE")), 2);
        // Sales and returns are totalled apart, 80 and 32, and the grand total is their
        // difference, 80 - 32 = 48.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Satışlar:\\s+80.00"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("İadeler:\\s+32.00"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Genel toplam \\(fark\\):\\s+48.00"))), qPrintable(text));
        // Adding the two kinds, 80 + 32 = 112, must not show up as the grand total.
        QVERIFY(!text.contains(QStringLiteral("Genel toplam: 112")));
        // With a line filter the printed lines are totalled by type: GIDA sold 20 + 30, returned 20.
        const Outcome filtered = run(range + QStringList{QStringLiteral("--type=hepsi"), QStringLiteral("--group=GIDA"),
                                                         QStringLiteral("--pdf"), QStringLiteral("g.pdf")});
        QCOMPARE(filtered.code, 0);
        const QString lines = pdfText(shop.dir.filePath(QStringLiteral("g.pdf")));
        // GIDA lines give sales 20 + 30 = 50, returns 20 and a difference of 50 - 20 = 30.
        QVERIFY2(lines.contains(QRegularExpression(QStringLiteral("Satışlar:\\s+50.00"))), qPrintable(lines));
        QVERIFY2(lines.contains(QRegularExpression(QStringLiteral("İadeler:\\s+20.00"))), qPrintable(lines));
        QVERIFY2(lines.contains(QRegularExpression(QStringLiteral("Genel toplam \\(fark\\):\\s+30.00"))), qPrintable(lines));
    }

    // Each row gives the arguments, whether the fixture keeps its connection file, the exit code
    // and a text the error output must contain. Code 1 marks failures found while running and code
    // 2 marks rejected arguments.
    void failuresExitNonZeroWithTheReason_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withConnection");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // A range in which the fixture has no receipts, with a PDF output, so argument errors are
        // the only thing the rows below change.
        const QStringList may = {QStringLiteral("--from"), QStringLiteral("2026-05-01"), QStringLiteral("--to"),
                                 QStringLiteral("2026-05-31"), QStringLiteral("--pdf"), QStringLiteral("r.pdf")};
        QTest::newRow("no receipt") << may << true << 1 << QStringLiteral("Hareket Bulunamadı!\n");
        QTest::newRow("no connection file") << may << false << 1 << QStringLiteral("no DBConfig.INI in");
        // mid(0, 4) keeps only the range and drops --pdf r.pdf, so no output option is left.
        QTest::newRow("no output") << may.mid(0, 4) << true << 2 << QStringLiteral("give exactly one of --pdf, --csv and --xlsx");
        QTest::newRow("bad date") << QStringList{QStringLiteral("--from"), QStringLiteral("yarın")} << true << 2
                                  << QStringLiteral("--from expects a date");
        QTest::newRow("unknown type") << may + QStringList{QStringLiteral("--type=x")} << true << 2
                                      << QStringLiteral("--type expects perakende, iade or hepsi, not \"x\"");
        QTest::newRow("IADE is no İADE") << may + QStringList{QStringLiteral("--type=IADE")} << true << 2
                                         << QStringLiteral("--type expects perakende, iade or hepsi");
        // The message lists the salespeople the shop does have.
        QTest::newRow("unknown salesperson") << may + QStringList{QStringLiteral("--salesperson=ZZ")} << true << 2
                                             << QStringLiteral("Satıcı bulunamadı: ZZ (olanlar: AHMET, AYSE, MEHMET)");
        // A start after the end is an error and not an empty time window.
        QTest::newRow("reversed time window")
            << may + QStringList{QStringLiteral("--start=14:00"), QStringLiteral("--end=10:00")} << true << 2
            << QStringLiteral("--start (14:00) is after --end (10:00)");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--kasa"), QStringLiteral("1")} << true << 2
                                        << QStringLiteral("unknown option --kasa");
    }

    void failuresExitNonZeroWithTheReason() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withConnection);
        QFETCH(int, code);
        QFETCH(QString, message);
        DailySalesFixture shop; // its DBConfig.INI names its databases, as the terminal has it
        // Without DBConfig.INI in the fixture directory, the command has no settings naming the
        // databases.
        if (!withConnection)
            QVERIFY(QFile::remove(shop.dir.filePath(ConnectionSettings::filePath())));
        const Outcome outcome = run(arguments);
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        // No failing run may leave r.pdf behind, including the rows whose arguments ask for it.
        QVERIFY(!QFile::exists(shop.dir.filePath(QStringLiteral("r.pdf"))));
    }

    void aMissingTemplateIsAnError() {
        DailySalesFixture shop;
        // The template is looked up at FRF/SatisRap.frf under the fixture directory. Its absence
        // fails with code 1 even when only CSV is asked for.
        QFile::remove(shop.dir.filePath(QStringLiteral("FRF/SatisRap.frf")));
        const Outcome outcome = run({QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                     QStringLiteral("2026-03-01"), QStringLiteral("--csv"), QStringLiteral("r.csv")});
        QCOMPARE(outcome.code, 1);
        // The error line carries the "mirvak-cli report:" prefix and the template's relative path.
        QCOMPARE(outcome.err, QStringLiteral("mirvak-cli report: Rapor şablonu bulunamadı: FRF/SatisRap.frf\n"));
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDailySalesCommand)
#include "test_dailysalescommand.moc"
