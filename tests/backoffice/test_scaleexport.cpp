/*
 * Tests the export of weighed products to a scale file. It covers the SQL that selects cards whose
 * barcodes start with 27, 28 or 29, the fixed 97-byte record built from barcode, description and
 * price, and the check of whether a price fits the scale. It also runs the whole export against a
 * shop database. exportScaleFile writes the records in stock code order and reports how many were
 * written and which products were left out. scaleExportMessage, scalePriceWarning and
 * exportScaleFileWithBoxes turn that result into texts and message boxes, and the command-line
 * export-plu reports the same list on standard error. Several tests make writing or reading fail
 * and check that the previous file stays as it was.
 */
#include "backoffice/ScaleExport.h"
#include "backoffice/ScaleExportBoxes.h"
#include "support/ProgramRun.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSqlDriver>
#include <QtTest>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mirvak;
using mirvak::test::BoxRecorder;
using mirvak::test::FileSizeLimit;
using mirvak::test::ShopFixture;

namespace {

// A run of count spaces, the padding of the fixed-width fields.
QByteArray sp(int count) {
    return QByteArray(count, ' ');
}

// The record's columns after the description, from the price field on.
QByteArray tail(const QByteArray& price, const QByteArray& code6, const QByteArray& prefix) {
    // The price is written in hundredths as five digits. Then come code6 (up to six barcode
    // characters from the third one on, left-aligned) and the two-character barcode prefix, with
    // fixed filler between the tabs.
    return "\t" + price + "   \t   \t    \t" + code6 + "\t" + prefix + "\t   \t\r\n";
}

// Weighed cards of the export tests (the search shop's cards have no 27/28/29 barcodes):
//   W100 two barcodes, 12.50; W200 a 60-character description, 1,234.56; W300 0.05;
//   W400 1,234,567.89; W500 empty description; N600 27 inside its barcode only;
//   N700 price only in slot 1; N800 price 0.
QStringList weighedRows() {
    // The export joins only price item 2, so N700's price under item 1 counts as none. N600's
    // barcode starts with 86, so it is not selected at all.
    return {
        QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM) VALUES "
                       "('W100', 'Kaşar Peyniri', 'KG'),"
                       "('W200', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwx', 'KG'),"
                       "('W300', 'Maydanoz', 'KG'), ('W400', 'Havyar', 'KG'), ('W500', '', 'KG'),"
                       "('N600', 'Ekmek', 'ADET'), ('N700', 'Pastırma', 'KG'), ('N800', 'Sucuk', 'KG')"),
        QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP) VALUES "
                       "('2812345', 'W100', 2), ('2800007', 'W100', 2), ('2912345678901', 'W200', 2),"
                       "('2700001', 'W300', 2), ('2900002', 'W400', 2), ('2800003', 'W500', 2),"
                       "('8627000000001', 'N600', 2), ('2800005', 'N700', 2), ('2800006', 'N800', 2)"),
        QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) VALUES "
                       "('W100', 2, 2, 12.5), ('W200', 2, 2, 1234.56), ('W300', 2, 2, 0.05),"
                       "('W400', 2, 2, 1234567.89), ('W500', 2, 2, 7), ('N600', 2, 2, 3),"
                       "('N700', 1, 1, 50), ('N800', 2, 2, 0)"),
    };
}

// Expected records of the cards above. The description is written in code page 1254, one byte per
// letter. The first field is the fourth to seventh barcode characters: 2812345 gives 2345.
const QByteArray kW100First = "2345\tKa\xFE"
                              "ar Peyniri" +
                              sp(15) + "\t" + sp(27) + " " + tail("01250", "12345 ", "28");
const QByteArray kW100Second = "0007\tKa\xFE"
                               "ar Peyniri" +
                               sp(15) + "\t" + sp(27) + " " + tail("01250", "00007 ", "28");
// A 60-character description fills the 28- and 27-character columns and loses its last five
// characters.
const QByteArray kW200 =
    "2345\tABCDEFGHIJKLMNOPQRSTUVWXYZ01\t23456789abcdefghijklmnopqrs " + tail("23456", "123456", "29");
const QByteArray kW300 = "0001\tMaydanoz" + sp(20) + "\t" + sp(27) + " " + tail("00005", "00001 ", "27");
const QByteArray kW400 = "0002\tHavyar" + sp(22) + "\t" + sp(27) + " " + tail("456,8", "00002 ", "29");
// An empty description is 28 spaces, followed by the empty second column.
const QByteArray kW500 = "0003\t" + sp(28) + "\t" + sp(27) + " " + tail("00700", "00003 ", "28");

// The limit 1000000 is the price at or above which a left-out product is named without its price,
// as the CLI and box tests show.
ScaleExportResult runExport(ShopFixture& shop) {
    return exportScaleFile(shop.connection, scaleFileName(), ',', 1000000);
}

// Files are checked against an ordinary user while it lives, also for root, whom permissions do
// not stop (the file-system user of this thread only; the real one stays).
class AsOrdinaryUser {
public:
    // setfsuid returns the previous file-system user id, which is kept to restore it. Only file
    // access checks change, and only for this thread.
    AsOrdinaryUser() : m_previous(setfsuid(geteuid() == 0 ? 65534 : geteuid())) {}
    ~AsOrdinaryUser() { setfsuid(m_previous); }

private:
    int m_previous;
};

// Ends every statement of the connection with an interrupt once it has run `steps` more virtual
// machine steps: a read that stops half way, as a lost server does.
struct Interrupt {
    // With steps = 3, the first three calls return 0, and the fourth, where steps falls to -1,
    // returns 1 and aborts the running statement.
    static int handler(void* self) { return --static_cast<Interrupt*>(self)->steps < 0 ? 1 : 0; }
    long steps = 0;
};

sqlite3* handleOf(Connection& connection) {
    // The QSQLITE driver's handle() holds the sqlite3 pointer in a QVariant, and data() points at
    // that pointer.
    return *static_cast<sqlite3* const*>(connection.database().driver()->handle().data());
}

} // namespace

class TestScaleExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void statementText();
    void records_data();
    void records();
    void priceFit_data();
    void priceFit();
    void writesWeighedProductsInCodeOrder();
    void emptyExportReplacesTheOldFile();
    void secondRunReplacesTheFile();
    void failedWriteKeepsTheOldFile();
    void unwritableFileSaysSo();
    void boxesTellTheOutcomeAndTheUnfitPrices();
    void readErrorHalfWayKeepsTheOldFile();
    void readOnlyFolderWithWritableFileIsWrittenInPlace();
    void priceThatIsNoNumberIsLeftOut();
    void cliNamesTheLeftOutProductsWithExitCode3();
};

void TestScaleExport::statementText() {
    // The exact text sent to SQL Server. Text columns are cast to varchar, and the price is joined
    // as item 2 with LEFT JOIN, so a card without that price still comes back. Only 27, 28 and 29
    // barcodes are selected.
    QCOMPARE(
        scaleExportSql().sqlServer,
        QStringLiteral("SELECT CAST(STKKOD AS varchar(8000)) AS STKKOD,CAST(STKBARKOD AS varchar(8000)) AS "
                       "STKBARKOD,CAST(STKCINSI AS varchar(8000)) AS STKCINSI,STKFIYTUTAR FROM STKKART JOIN "
                       "STKBARKOD ON STKBARSTKKOD=STKKOD LEFT JOIN STKFIYAT ON STKFIYSTKKOD = STKKOD AND "
                       "STKFIYITEMNO=2 WHERE (STKBARKOD LIKE '27%' OR STKBARKOD LIKE '28%' OR "
                       "STKBARKOD LIKE '29%') Order By STKKART.STKKOD"));
}

void TestScaleExport::records_data() {
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("cinsi");
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<QByteArray>("expected");

    // The price is kept in hundredths: 12.50 becomes 1250, written as 01250.
    QTest::newRow("seven-character barcode, 10-character description, 12.5")
        << "2812345"
        << "Beyaz Peyn" << 12.5
        << QByteArray("2345\tBeyaz Peyn" + sp(18) + "\t" + sp(27) + " " + tail("01250", "12345 ", "28"));
    QTest::newRow("long barcode, 60-character description, 1,234.56")
        << "2912345678901"
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwx" << 1234.56 << kW200;
    // 0.004 rounds to 0 hundredths, and empty barcode fields become spaces of their width.
    QTest::newRow("empty barcode and description, 0.004")
        << ""
        << "" << 0.004
        << QByteArray(sp(4) + "\t" + sp(28) + "\t" + sp(27) + " " + tail("00000", sp(6), sp(2)));
    QTest::newRow("1,234,567.89 keeps the separator") << "2900002"
                                                      << "Havyar" << 1234567.89 << kW400;
    QTest::newRow("Turkish letters one byte each in code page 1254")
        << "2700009"
        << "ÇĞİÖŞÜçğıöşü Yağlı" << 999.99
        << QByteArray("0009\t\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC Ya\xF0l\xFD" + sp(10) + "\t" +
                      sp(27) + " " + tail("99999", "00009 ", "27"));
    // Each control character is replaced one for one so the column width holds: CR and LF make two
    // spaces.
    QTest::newRow("TAB, CR and LF in the description become spaces")
        << "2800001"
        << "Ka\tb\r\nc" << 1.0
        << QByteArray("0001\tKa b  c" + sp(21) + "\t" + sp(27) + " " + tail("00100", "00001 ", "28"));
    QTest::newRow("characters outside code page 1254 become ?")
        << "2800001" << QString::fromUtf8("Çay \xCE\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC") << 1.0
        << QByteArray("0001\t\xC7"
                      "ay ? ? \x80" +
                      sp(19) + "\t" + sp(27) + " " + tail("00100", "00001 ", "28"));
    // The TAB at the barcode's third place becomes the space that opens code6.
    QTest::newRow("a TAB in the barcode")
        << "28\t1234"
        << "Peynir" << 1.0
        << QByteArray("1234\tPeynir" + sp(22) + "\t" + sp(27) + " " + tail("00100", " 1234 ", "28"));
    // 55 characters fill both description columns exactly, with nothing cut.
    QTest::newRow("description of exactly 55 characters")
        << "2800001" << QString(28, 'a') + QString(27, 'b') << 1.0
        << QByteArray("0001\t" + QByteArray(28, 'a') + "\t" + QByteArray(27, 'b') + " " +
                      tail("00100", "00001 ", "28"));
}

void TestScaleExport::records() {
    QFETCH(QString, barkod);
    QFETCH(QString, cinsi);
    QFETCH(double, fiyat);
    QFETCH(QByteArray, expected);
    const QByteArray record = scaleRecord({barkod, cinsi, fiyat}, ',');
    // Every record is 97 bytes, whatever its input.
    QCOMPARE(record.size(), 97);
    QCOMPARE(record, expected);
}

void TestScaleExport::priceFit_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("fits");
    QTest::newRow("0.004") << 0.004 << true;
    QTest::newRow("999.99") << 999.99 << true;
    // The fit is decided after rounding to hundredths: 999.996 becomes 1000.00, which needs six
    // digits.
    QTest::newRow("999.996 rounds to 1,000.00") << 999.996 << false;
    QTest::newRow("1,000") << 1000.0 << false;
    QTest::newRow("1,234,567.89") << 1234567.89 << false;
}

void TestScaleExport::priceFit() {
    QFETCH(double, price);
    QFETCH(bool, fits);
    QCOMPARE(priceFitsScale(price), fits);
}

void TestScaleExport::writesWeighedProductsInCodeOrder() {
    ShopFixture shop(test::searchShop().with(weighedRows()));
    const ScaleExportResult result = runExport(shop);
    QVERIFY(result.written);
    // W200 (1.234,56) and W400 (1.234.567,89) would print as 234,56 and 456,8: they are left out.
    // So are N700 (no sales price) and N800 (0,00), named, so that someone gives them a price.
    QCOMPARE(result.records, 4);
    QCOMPARE(shop.dir.readFile(scaleFileName()), kW100First + kW100Second + kW300 + kW500);
    QCOMPARE(result.unfitProducts, 4);
    QCOMPARE(result.unfit.size(), std::size_t(4));
    QCOMPARE(result.unfit[0].kod, QStringLiteral("N700"));
    // N800's price of 0 is reported the same way as N700's missing price: as no price.
    QCOMPARE(result.unfit[0].fiyat, std::nullopt);
    QCOMPARE(result.unfit[1].kod, QStringLiteral("N800"));
    QCOMPARE(result.unfit[1].fiyat, std::nullopt);
    QCOMPARE(result.unfit[2].kod, QStringLiteral("W200"));
    QCOMPARE(result.unfit[2].cinsi,
             QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwx"));
    // W200 is below the price limit, so its price is kept for the warning.
    QCOMPARE(result.unfit[2].fiyat, std::optional<double>(1234.56));
    QCOMPARE(result.unfit[3].kod, QStringLiteral("W400"));
}

void TestScaleExport::emptyExportReplacesTheOldFile() {
    ShopFixture shop;
    // The shop without weighed cards yields no records at all.
    shop.dir.writeFile(scaleFileName(), "old records\r\n");
    const ScaleExportResult result = runExport(shop);
    QVERIFY(result.written);
    QCOMPARE(result.records, 0);
    QVERIFY(QFileInfo::exists(shop.dir.filePath(scaleFileName())));
    // The old content is not kept: the file exists and is empty.
    QCOMPARE(shop.dir.readFile(scaleFileName()), QByteArray());
    QCOMPARE(scaleExportMessage(result), QStringLiteral("Dosya Oluşturuldu"));
    // There is no warning when nothing was left out.
    QVERIFY(!scalePriceWarning(result));
}

void TestScaleExport::secondRunReplacesTheFile() {
    ShopFixture shop(test::searchShop().with(weighedRows()));
    runExport(shop);
    const QByteArray first = shop.dir.readFile(scaleFileName());
    shop.connection.exec({QStringLiteral("DELETE FROM STKBARKOD WHERE STKBARSTKKOD <> 'W300'"),
                          QStringLiteral("DELETE FROM STKBARKOD WHERE STKBARSTKKOD <> 'W300'")});
    // The first file holds four records of 97 bytes.
    QCOMPARE(first.size(), 4 * 97);
    QVERIFY(runExport(shop).written);
    // The second run rewrites the whole file with only W300's record, and nothing is appended to
    // the first run's content.
    QCOMPARE(shop.dir.readFile(scaleFileName()), kW300);
}

void TestScaleExport::readErrorHalfWayKeepsTheOldFile() {
    ShopFixture shop(test::searchShop().with(weighedRows()));
    const QByteArray old = "the scale's previous file\r\n";
    // How many steps a whole export takes; the next one stops one step before its end, after
    // every row has been handed over but before the statement has finished.
    Interrupt counter{1L << 40};
    // The handler is called at every step. The first export runs to its end with a counter too
    // large to reach zero, and the difference gives the number of steps it used.
    sqlite3_progress_handler(handleOf(shop.connection), 1, &Interrupt::handler, &counter);
    QVERIFY(runExport(shop).written);
    const long steps = (1L << 40) - counter.steps;
    shop.dir.writeFile(scaleFileName(), old);
    // Starting at steps - 2, the handler interrupts on call steps - 1, one short of the count the
    // whole export needed.
    Interrupt interrupt{steps - 2};
    sqlite3_progress_handler(handleOf(shop.connection), 1, &Interrupt::handler, &interrupt);
    bool failed = false;
    try {
        runExport(shop);
    } catch (const AppError&) {
        failed = true;
    }
    // The handler is removed before the checks so no later statement on this connection is cut
    // short.
    sqlite3_progress_handler(handleOf(shop.connection), 0, nullptr, nullptr);
    QVERIFY(failed);
    // The export throws AppError and the previous file is untouched.
    QCOMPARE(shop.dir.readFile(scaleFileName()), old);
}

// A shop's shared folder often lets the file be written but nothing be made beside it.
void TestScaleExport::readOnlyFolderWithWritableFileIsWrittenInPlace() {
    ShopFixture shop(test::searchShop().with(weighedRows()));
    const QString folder = shop.dir.filePath(QStringLiteral("terazi"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/") + scaleFileName();
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The file stays writable for everyone while the folder allows no new entry, so the export
    // cannot create a file beside it.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    QVERIFY(::chmod(QFile::encodeName(shop.dir.path()).constData(), 0755) == 0); // the user reaches the shop
    ScaleExportResult result;
    {
        // Scoped so the file-system user is restored before the folder's mode is reset and the
        // checks run.
        const AsOrdinaryUser user;
        result = exportScaleFile(shop.connection, path, ',', 1000000);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QVERIFY(result.written);
    QCOMPARE(scaleExportMessage(result), QStringLiteral("Dosya Oluşturuldu"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), kW100First + kW100Second + kW300 + kW500);
    // Counting hidden files too, the folder holds only the one file, so the write left nothing
    // beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A price no till could charge (an infinity typed into the database) is no price: no record.
void TestScaleExport::priceThatIsNoNumberIsLeftOut() {
    ShopFixture shop(test::searchShop().with(weighedRows()));
    // 9e999 overflows to infinity when SQLite reads it.
    shop.runOnCompany({QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=9e999 WHERE STKFIYSTKKOD='W300'")});
    const ScaleExportResult result = runExport(shop);
    QVERIFY(result.written);
    QCOMPARE(shop.dir.readFile(scaleFileName()), kW100First + kW100Second + kW500);
    QCOMPARE(result.unfitProducts, 5); // W300 with N700, N800, W200 and W400
    // W300 is listed once and without a price, like N700.
    QCOMPARE(std::count_if(result.unfit.begin(), result.unfit.end(),
                           [](const LeftOutProduct& p) { return p.kod == QLatin1String("W300") && !p.fiyat; }),
             1);
}

void TestScaleExport::cliNamesTheLeftOutProductsWithExitCode3() {
    ShopFixture shop(test::searchShop().with(weighedRows()));
    // The program runs with no options in the fixture's shop. Exit code 3 comes with the file
    // written, as the last check shows.
    const test::ProgramRun cli = test::runProgram(QStringLiteral(MIRVAK_CLI), {QStringLiteral("export-plu")});
    QCOMPARE(cli.exitCode, 3);
    const QString& errors = cli.err;
    // Standard error starts with the count of left-out products. Each product follows on its own
    // line as code, description and price, separated by two spaces.
    QVERIFY2(errors.startsWith(QStringLiteral("4 ürün terazi dosyasına yazılmadı")), qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("\nN700  Pastırma  Fiyat bilgisi yok, lütfen görevliye sorunuz")),
             qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral(
                 "\nW200  ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwx  ₺1.234,56")),
             qPrintable(errors));
    // At AzamiFiyat (1.000.000) or above a price is none a customer may see.
    QVERIFY2(errors.contains(QStringLiteral("\nW400  Havyar  Fiyat bilgisi yok, lütfen görevliye sorunuz")),
             qPrintable(errors));
    // The file is still written with the four fitting records.
    QCOMPARE(shop.dir.readFile(scaleFileName()), kW100First + kW100Second + kW300 + kW500);
}

void TestScaleExport::failedWriteKeepsTheOldFile() {
    // Enough weighed rows that the file outgrows the size limit half-way.
    QStringList rows = weighedRows();
    // Adds 20 more W300 barcodes, 2700000 to 2700019. The 24 records of 97 bytes make 2328 bytes,
    // over the 1024 allowed.
    for (int i = 0; i < 20; ++i)
        rows << QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD) VALUES ('27%1', 'W300')")
                    .arg(i, 5, 10, QLatin1Char('0'));
    ShopFixture shop(test::searchShop().with(rows));
    const QByteArray old = "the scale's previous file\r\n";
    shop.dir.writeFile(scaleFileName(), old);
    ScaleExportResult result;
    {
        // The limit holds only inside this scope.
        const FileSizeLimit limit(1024);
        result = runExport(shop);
    }
    QVERIFY(!result.written);
    QCOMPARE(scaleExportMessage(result), QStringLiteral("Dosya açılamıyor"));
    // No price warning comes with a failed write, though four products were left out.
    QVERIFY(!scalePriceWarning(result));
    QCOMPARE(shop.dir.readFile(scaleFileName()), old);
    // One file matching this pattern remains, so the failed write left nothing beside the old
    // file.
    QVERIFY(QDir(shop.dir.path()).entryList({QStringLiteral("CASTerazi*")}, QDir::Files).size() == 1);
}

void TestScaleExport::unwritableFileSaysSo() {
    ShopFixture shop(test::searchShop().with(weighedRows()));
    QVERIFY(QDir(shop.dir.path()).mkdir(scaleFileName())); // a folder stands where the file goes
    BoxRecorder boxes;
    // The box text adds the cause after the common message.
    exportScaleFileWithBoxes(nullptr, shop.connection, 1000000);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Dosya açılamıyor: normal bir dosya değil"));
    QVERIFY(QFileInfo(shop.dir.filePath(scaleFileName())).isDir());
}

void TestScaleExport::boxesTellTheOutcomeAndTheUnfitPrices() {
    QStringList rows = weighedRows();
    // Adds twelve cards, X00 to X11, priced 2500. That is too high for the scale but below the
    // price limit, so each is listed with its price.
    for (int i = 0; i < 12; ++i)
        rows << QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI) VALUES ('X%1', 'Pahalı')")
                    .arg(i, 2, 10, QLatin1Char('0'))
             << QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD) VALUES ('29%1', 'X%1')")
                    .arg(i, 2, 10, QLatin1Char('0'))
             << QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) "
                               "VALUES ('X%1', 2, 2, 2500)")
                    .arg(i, 2, 10, QLatin1Char('0'));
    ShopFixture shop(test::searchShop().with(rows));
    BoxRecorder boxes;
    exportScaleFileWithBoxes(nullptr, shop.connection, 1000000);
    // One box reports the outcome and one lists the left-out products.
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Dosya Oluşturuldu"));
    const QString warning = boxes.boxes()[1].text;
    // The 4 weighed cards plus the 12 X cards make 16.
    QVERIFY2(warning.startsWith(QStringLiteral("16 ürün terazi dosyasına yazılmadı")), qPrintable(warning));
    // N700 and N800 without a price, W200, W400 and the first six X cards in code order, each with
    // description and price; the other six are left to "…".
    QVERIFY2(warning.contains(QStringLiteral("\nN800  Sucuk  Fiyat bilgisi yok, lütfen görevliye sorunuz\n")),
             qPrintable(warning));
    QVERIFY2(warning.contains(QStringLiteral("\nW400  Havyar  Fiyat bilgisi yok, lütfen görevliye sorunuz\n"
                                             "X00  Pahalı  ₺2.500,00\n")),
             qPrintable(warning));
    QVERIFY2(warning.endsWith(QStringLiteral("\nX05  Pahalı  ₺2.500,00\n…")), qPrintable(warning));
}

QTEST_MAIN(TestScaleExport)
#include "test_scaleexport.moc"
