/*
 * Runs the report engine through whole reports built from small in-memory sources and checks what
 * comes out. Each test sets a template's text or file, calls prepare() to lay out pages, and then
 * reads the prepared pages, table or exported file back: texts per page, pixels of a rendered
 * page, PDF text, CSV bytes, XLSX contents or error messages. Tests that write files work inside a
 * WorkingDir, so relative paths such as "bos.frf" land there. Several data-driven tests pair a
 * _data slot with the slot of the same name, and QFETCH reads each row's columns.
 */
#include "EngineFixture.h"

#include "config/AppError.h"
#include "reports/engine/Barcode.h"
#include "reports/engine/Export.h"
#include "reports/engine/Renderer.h"
#include "support/TestSupport.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

using namespace mirvak;
using namespace mirvak::test;

// Each private slot is one test case. The test runner calls initTestCase first and then the other
// slots in the order they are declared.
class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    // The C locale makes the default number text use a point, as the expected "1.10" and "9.60"
    // show. The CSV test still expects a comma, so that export does not follow this default.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // The expected texts show the fixture's amounts as k + j/10 for line j of receipt k. Receipt 1
    // has one line (1.10), receipt 2 has none (0.00) and receipt 3 has three (3.10 + 3.20 + 3.30 =
    // 9.60). The grand total is therefore 10.70 over 3 receipts.
    void walkRefillsLinesUnderEveryHeader() {
        ReceiptReport data(3, [](int k) { return k == 2 ? 0 : k; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        // headerMoves counts how often the header source advanced, one per receipt here.
        QCOMPARE(data.headerMoves, 3);
        const QStringList expected = {
            QStringLiteral("Deneme Raporu"), QStringLiteral("Liste"),
            QStringLiteral("Fiş 1"), QStringLiteral("Ad1"), QStringLiteral("K1-1"), QStringLiteral("1.10"),
            QStringLiteral("1.10"), QStringLiteral("1 kalem"),
            QStringLiteral("Fiş 2"), QStringLiteral("Ad2"), QStringLiteral("0.00"), QStringLiteral("0 kalem"),
            QStringLiteral("Fiş 3"), QStringLiteral("Ad3"), QStringLiteral("K3-1"), QStringLiteral("3.10"),
            QStringLiteral("K3-2"), QStringLiteral("3.20"), QStringLiteral("K3-3"), QStringLiteral("3.30"),
            QStringLiteral("9.60"), QStringLiteral("3 kalem"),
            QStringLiteral("Toplam 10.70 / 3 fiş"), QStringLiteral("Sayfa 1/1")};
        // A receipt without lines still prints its header and its own zero footer ("0.00", "0
        // kalem"), and the next header refills the lines from scratch.
        QCOMPARE(pageTexts(prepared, 0), expected);
        // The table: a row per line, and a receipt without lines as a row of its own.
        QCOMPARE(prepared.table.headings,
                 (QStringList{QStringLiteral("Fiş NO"), QStringLiteral("AD"), QStringLiteral("KALEM"), QStringLiteral("TUTAR")}));
        // 1 + 1 + 3 = 5 rows: the line-less receipt 2 still yields one row.
        QCOMPARE(prepared.table.rows.size(), std::size_t(5));
        // The line columns of that row are null QVariants rather than empty strings.
        QCOMPARE(prepared.table.rows[1], (std::vector<QVariant>{QStringLiteral("Fiş 2"), QStringLiteral("Ad2"), {}, {}}));
        // The last row's amount is kept as the number 3.3, not as the printed "3.30", so exports
        // can keep it numeric.
        QCOMPARE(prepared.table.rows[4][3], QVariant(3.3));
    }

    void continuedDetailsRepeatTheirHeadingsAndPagesCarryTheirTotal() {
        // One receipt of 60 lines runs over several A5 pages.
        ReceiptReport data(2, [](int k) { return k == 1 ? 60 : 1; });
        // The 60 five-millimetre lines cannot fit in an A5 page's 190 mm of usable height, so
        // receipt 1 must continue on later pages under ContinuedHeader instead of Master and
        // DetailHeader.
        data.report.setTemplateText(QStringLiteral(
            "page size=A5 margins=10,10,10,10 fontsize=8\n"
            "band PageHeader height=6\ntext 0 0 100 5 \"Liste\"\n"
            "band Master source=heads height=6\ntext 0 0 30 5 \"Fiş [NO]\"\n"
            "band DetailHeader height=5\ntext 0 0 40 5 \"Kalem\"\n"
            "band ContinuedHeader height=5\ntext 0 0 60 5 \"Fiş [NO] (devam)\"\n"
            "band Detail source=lines height=5\ntext 5 0 40 5 \"[KALEM]\"\ntext 50 0 20 5 \"[TUTAR|0.00]\"\n"
            "band PageFooter height=5\ntext 0 0 60 5 \"Devreden [SUM(TUTAR)|0.00]\"\n"));
        const report::PreparedReport prepared = data.report.prepare();
        // At least two pages are required, or the continuation checks below would never run.
        QVERIFY(prepared.pages.size() >= 2);
        double carried = 0;
        for (std::size_t page = 0; page < prepared.pages.size(); ++page) {
            const QStringList texts = pageTexts(prepared, int(page));
            if (page > 0)
                QCOMPARE(texts.mid(0, 2), (QStringList{QStringLiteral("Liste"), QStringLiteral("Fiş 1 (devam)")}));
            // The foot carries every amount printed up to it, and nothing printed after it.
            for (const QString& text : texts)
                if (text.startsWith(QLatin1Char('K')) && text.contains(QLatin1Char('-')))
                    carried += QString(text).section(QLatin1Char('-'), 0, 0).mid(1).toInt() +
                               text.section(QLatin1Char('-'), 1).toInt() / 10.0;
            // The page footer's SUM runs across pages, so on each page it must equal the running
            // total, formatted to two decimals.
            QCOMPARE(texts.last(), QStringLiteral("Devreden %1").arg(carried, 0, 'f', 2));
        }
        // The detail header prints once on the first page; continued pages show only the continued
        // heading.
        QCOMPARE(pageTexts(prepared, 0).count(QStringLiteral("Kalem")), 1);
        // Receipt 2's single line fits where it starts, so no continued heading is ever printed
        // for it.
        QCOMPARE(pageTexts(prepared, int(prepared.pages.size()) - 1).count(QStringLiteral("Fiş 2 (devam)")), 0);
    }

    void variablesAndBandConditionsFollowTheRun() {
        ReceiptReport data(1, [](int) { return 1; });
        // Only declared names may be used as ${...} in the template; setting a value is separate.
        data.report.declareVariables({QStringLiteral("Donem"), QStringLiteral("Suzgec")});
        data.report.setVariable(QStringLiteral("Donem"), QStringLiteral("01.03.2026 – 02.03.2026"));
        // The unless= and when= conditions pick one of the two Summary bands by whether Suzgec has
        // a value.
        data.report.setTemplateText(QStringLiteral("band Master source=heads height=5\ntext 0 0 90 5 \"Dönem: ${Donem}\"\n"
                                                   "band Summary unless=Suzgec height=5\ntext 0 0 50 5 \"hepsi\"\n"
                                                   "band Summary when=Suzgec height=5\ntext 0 0 50 5 \"${Suzgec}\""));
        // Suzgec is declared but not yet set, so the unless band prints "hepsi" and the when band
        // is dropped.
        QCOMPARE(pageTexts(data.report.prepare(), 0),
                 (QStringList{QStringLiteral("Dönem: 01.03.2026 – 02.03.2026"), QStringLiteral("hepsi")}));
        // Once Suzgec is set, the other Summary band prints the variable's value instead.
        data.report.setVariable(QStringLiteral("Suzgec"), QStringLiteral("Grup: GIDA"));
        QCOMPARE(pageTexts(data.report.prepare(), 0).last(), QStringLiteral("Grup: GIDA"));
        // A name the report does not offer is a mistake that names its line.
        data.report.setTemplateText(QStringLiteral("band Master source=heads height=5\ntext 0 0 90 5 \"${Donme}\""));
        try {
            data.report.prepare();
            QFAIL("no error");
        } catch (const AppError& error) {
            QCOMPARE(error.message(), QStringLiteral("Şablon satır 2: bilinmeyen değişken: Donme"));
        }
    }

    void longReportBreaksPagesWithHeaderFooterAndNumbers() {
        // With 60 receipts the layout spills over at least five pages of kReceiptTemplate.
        ReceiptReport data(60, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        const int pages = int(prepared.pages.size());
        QVERIFY(pages >= 5);
        int receipts = 0;
        for (int page = 0; page < pages; ++page) {
            const QStringList texts = pageTexts(prepared, page);
            // The first page starts with the title, so the page header "Liste" is its second text;
            // later pages start with it.
            QCOMPARE(texts.at(page == 0 ? 1 : 0), QStringLiteral("Liste"));
            // The page footer prints the page number over the final page count, so the count must
            // be known before any footer text is fixed.
            QCOMPARE(texts.last(), QStringLiteral("Sayfa %1/%2").arg(page + 1).arg(pages));
            // Matching only "Fiş <digits>" texts counts each receipt header exactly once, which
            // rules out lost or doubled receipts at page breaks.
            receipts += int(texts.filter(QRegularExpression(QStringLiteral("^Fiş \\d+$"))).size());
            for (const report::PreparedItem& item : prepared.pages[std::size_t(page)].items)
                QVERIFY2(item.rect.bottom() <= 200.0 + 1e-9, qPrintable(item.text));
        }
        // The sum of k + 0.1 for k = 1..60 is 1830 + 6 = 1836.00.
        QCOMPARE(receipts, 60);
        // 60 receipts of one line each: k + 0.1 summed.
        QVERIFY(pageTexts(prepared, pages - 1).contains(QStringLiteral("Toplam 1836.00 / 60 fiş")));
    }

    void aPageLimitStopsTheWalk() {
        ReceiptReport data(60, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        // prepare(2) asks for a page limit of two.
        const report::PreparedReport first = data.report.prepare(2);
        // The third page exists because the limit is only checked once a page beyond it has begun.
        QCOMPARE(first.pages.size(), std::size_t(3)); // the walk notices the limit on the next page
        // Fewer than 60 header moves show that the walk stopped early instead of laying out the
        // whole report and cutting it.
        QVERIFY(data.headerMoves < 60);
        // The first page under a limit matches the first page of a full run.
        QCOMPARE(pageTexts(first, 0).mid(0, 10), pageTexts(data.report.prepare(), 0).mid(0, 10));
    }

    void aHeaderMovesOnWithItsFirstLine() {
        // Nine receipts of 20 mm fill 180 of the page's 190 mm: the tenth header would fit, its line not.
        ReceiptReport data(10, [](int) { return 1; });
        // A5 is 210 mm high; 10 mm margins leave 190 mm. Each receipt takes 10 mm of header plus
        // 10 mm of line.
        data.report.setTemplateText(QStringLiteral("page size=A5 margins=10,10,10,10\n"
                                                   "band Master height=10\ntext 0 0 30 5 \"[AD]\"\n"
                                                   "band Detail source=lines height=10\ntext 0 0 30 5 \"[KALEM]\""));
        const report::PreparedReport prepared = data.report.prepare();
        // After nine receipts, 10 mm remain. The tenth header alone would fit, but it moves to
        // page 2 with its line.
        QCOMPARE(prepared.pages.size(), std::size_t(2));
        QCOMPARE(pageTexts(prepared, 0).last(), QStringLiteral("K9-1"));
        QCOMPARE(pageTexts(prepared, 1), (QStringList{QStringLiteral("Ad10"), QStringLiteral("K10-1")}));
    }

    // Each row gives a template text and the exact error message prepare or parsing must raise for
    // it. Line numbers count every line, including comments such as "# yorum".
    void templateMistakesNameTheLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown band") << QStringLiteral("page\nband Kenar height=5")
                                      << QStringLiteral("Şablon satır 2: bilinmeyen bant türü: Kenar");
        QTest::newRow("open quote") << QStringLiteral("band Master height=5\ntext 0 0 1 1 \"abc")
                                    << QStringLiteral("Şablon satır 2: kapanmayan tırnak");
        QTest::newRow("not a number") << QStringLiteral("band Master height=5\nline 0 x 1 1")
                                      << QStringLiteral("Şablon satır 2: sayı bekleniyor: x");
        QTest::newRow("object first") << QStringLiteral("text 0 0 1 1 \"a\"")
                                      << QStringLiteral("Şablon satır 1: nesne bir banttan önce geldi");
        QTest::newRow("detail without source") << QStringLiteral("band Detail height=5")
                                               << QStringLiteral("Şablon satır 1: detail bandı bir source= ister");
        QTest::newRow("wrong barcode") << QStringLiteral("band Master\nbarcode 0 0 9 9 type=qr \"1\"")
                                       << QStringLiteral("Şablon satır 2: barkod türü ean13 ya da code128 olmalı");
        QTest::newRow("empty template") << QString() << QStringLiteral("Şablonda hiç bant yok");
        // A template with only comment and page lines still counts as having no band.
        QTest::newRow("page only") << QStringLiteral("# yorum\npage size=A4") << QStringLiteral("Şablonda hiç bant yok");
        // nan and inf are refused as numbers, although a float parser would accept them.
        QTest::newRow("nan position") << QStringLiteral("band Master\ntext nan 0 10 5 \"a\"")
                                      << QStringLiteral("Şablon satır 2: sayı bekleniyor: nan");
        QTest::newRow("infinite width") << QStringLiteral("band Master\ntext 0 0 inf 5 \"a\"")
                                        << QStringLiteral("Şablon satır 2: sayı bekleniyor: inf");
        QTest::newRow("negative height") << QStringLiteral("band Master\ntext 0 0 10 -5 \"a\"")
                                         << QStringLiteral("Şablon satır 2: eksi değer olamaz: -5");
        QTest::newRow("negative band height") << QStringLiteral("band Master height=-3")
                                              << QStringLiteral("Şablon satır 1: eksi değer olamaz: -3");
        QTest::newRow("nan font size") << QStringLiteral("page fontsize=nan\nband Master")
                                       << QStringLiteral("Şablon satır 1: fontsize için sayı bekleniyor");
        // Misspelt keys are errors, not silently ignored settings.
        QTest::newRow("misspelt band key") << QStringLiteral("band Master heigth=5")
                                           << QStringLiteral("Şablon satır 1: bilinmeyen ayar: heigth");
        QTest::newRow("misspelt text key") << QStringLiteral("band Master\ntext 0 0 10 5 algin=right \"a\"")
                                           << QStringLiteral("Şablon satır 2: bilinmeyen ayar: algin");
        // type= is accepted only on barcodes, so on a text it is an unknown key.
        QTest::newRow("type on a text") << QStringLiteral("band Master\ntext 0 0 10 5 type=ean13 \"a\"")
                                        << QStringLiteral("Şablon satır 2: bilinmeyen ayar: type");
        QTest::newRow("unknown page size") << QStringLiteral("page size=B5\nband Master")
                                           << QStringLiteral("Şablon satır 1: sayfa boyu A3, A4, A5 ya da Letter olmalı: B5");
        QTest::newRow("column without content") << QStringLiteral("band Master\ncolumn \"Kod\"")
                                                << QStringLiteral("Şablon satır 2: column \"başlık\" \"[ALAN]\" bekleniyor");
    }

    // Errors raised while loading or preparing a template from a file get the file name as a
    // prefix.
    void aTemplateFileMistakeNamesTheFile() {
        WorkingDir dir;
        ReceiptReport data(1, [](int) { return 0; });
        // The third case parses cleanly, and its error comes from prepare(), when the unknown
        // source is looked up, so the prefix must survive that later step too.
        for (const auto& [content, message] :
             {std::pair<QByteArray, QString>{"", QStringLiteral("bos.frf: Şablonda hiç bant yok")},
              {"band Master\ntext 0 0 -1 5 \"a\"\n", QStringLiteral("bos.frf: Şablon satır 2: eksi değer olamaz: -1")},
              {"band Master source=yok\n", QStringLiteral("bos.frf: Rapor veri kaynağı bulunamadı: yok")}}) {
            // The same file is rewritten each round, so every load reads that round's content.
            dir.writeFile(QStringLiteral("bos.frf"), content);
            try {
                data.report.loadFromFile(QStringLiteral("bos.frf"));
                data.report.prepare();
                QFAIL("no error");
            } catch (const AppError& error) {
                QCOMPARE(error.message(), message);
            }
        }
    }

    void templateMistakesNameTheLine() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // templateError is a support helper that returns the error message raised for the given
        // template text.
        QCOMPARE(test::templateError(text), message);
    }

    void unknownSourceIsAnError() {
        ReceiptReport data(1, [](int) { return 1; });
        // A source name qualified with another report ("Baska1.heads") and a plain unknown name
        // both fail the same way.
        for (const QString& reference : {QStringLiteral("Baska1.heads"), QStringLiteral("yok")}) {
            // Without height or objects the band is valid, so the only error left is the source
            // lookup.
            data.report.setTemplateText(QStringLiteral("band Master source=%1 height=5").arg(reference));
            try {
                data.report.prepare();
                QFAIL("no error");
            } catch (const AppError& error) {
                QCOMPARE(error.message(), QStringLiteral("Rapor veri kaynağı bulunamadı: %1").arg(reference));
            }
        }
    }

    // A failed load must leave both the template path and the loaded template as they were.
    void missingTemplateIsReportedAndTheOldOneStays() {
        WorkingDir dir;
        dir.writeFile(QStringLiteral("a.frf"), "band Master height=5\ntext 0 0 50 5 \"[AD]\"\n");
        ReceiptReport data(1, [](int) { return 0; });
        data.report.loadFromFile(QStringLiteral("a.frf"));
        try {
            // The path does not exist inside the working directory.
            data.report.loadFromFile(QStringLiteral("FRF/yok.frf"));
            QFAIL("no error");
        } catch (const AppError& error) {
            QCOMPARE(error.message(), QStringLiteral("Rapor şablonu bulunamadı: FRF/yok.frf"));
        }
        QCOMPARE(data.report.templatePath(), QStringLiteral("a.frf"));
        // The earlier template still prepares, printing the first receipt's name.
        QCOMPARE(pageTexts(data.report.prepare(), 0), QStringList{QStringLiteral("Ad1")});
    }

    // By the EAN-13 check rule, for 869000100001 the odd-position digits sum to 18 and the even
    // ones to 7, times 3 is 21. The total is 39, so the check digit is 1. That is why the ...1 row
    // encodes and the ...2 row does not.
    void barcodesEncodeWhatTheSymbologyCarries_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("encodes");
        QTest::newRow("ean13 twelve digits") << "ean13" << "869000100001" << true;
        QTest::newRow("ean13 with check digit") << "ean13" << "8690001000011" << true;
        QTest::newRow("ean13 wrong check digit") << "ean13" << "8690001000012" << false;
        QTest::newRow("ean13 letters") << "ean13" << "ABC" << false;
        QTest::newRow("code128") << "code128" << "FIS-00042" << true;
        // Empty data carries no barcode even for code128.
        QTest::newRow("empty") << "code128" << "" << false;
    }

    void barcodesEncodeWhatTheSymbologyCarries() {
        QFETCH(QString, symbology);
        QFETCH(QString, data);
        QFETCH(bool, encodes);
        QCOMPARE(report::barcodeEncodes(symbology, data), encodes);
    }

    void barcodeAndShapesArePainted() {
        ReceiptReport data(1, [](int) { return 0; });
        data.report.setTemplateText(QStringLiteral("page size=A5\nband Master height=40\n"
                                                   "barcode 0 0 60 20 type=ean13 \"869000100001\"\n"
                                                   "box 70 0 20 20 fill=#ff0000\nline 0 30 100 0 width=1\n"));
        // The page is rendered at 100 dots per inch, so millimetres convert as mm / 25.4 * 100
        // pixels; 20 mm is pixel 78.
        const QImage image = report::pageImage(data.report.prepare(), 0, 100);
        // The samples assume content starts 10 mm in from the page corner. The box at 70..90 ×
        // 0..20 is read at (90, 20), its middle after that shift, and the line at y 30 is read at
        // y 40.
        const auto at = [&](double xMm, double yMm) { return image.pixelColor(int(xMm / 25.4 * 100), int(yMm / 25.4 * 100)); };
        int dark = 0;
        // This scans a horizontal row through the barcode's middle and counts dark pixels; only
        // bars, not a blank or solid area, give more than 40 there.
        for (int x = int(10 / 25.4 * 100); x < int(70 / 25.4 * 100); ++x)
            dark += qGray(image.pixel(x, int(20 / 25.4 * 100))) < 100;
        QVERIFY2(dark > 40, qPrintable(QString::number(dark))); // bars across the symbol
        QCOMPARE(at(90, 20), QColor(Qt::red));                 // inside the filled box
        QVERIFY(qGray(at(50, 40).rgb()) < 100);              // the line
        // Five millimetres below the 1 mm line the page is still plain white.
        QCOMPARE(at(50, 45), QColor(Qt::white));
    }

    void exportsWriteEveryPage() {
        WorkingDir dir;
        // k % 3 gives receipts of zero, one or two lines, so some receipts have no lines at all.
        ReceiptReport data(60, [](int k) { return k % 3; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();

        report::exportPdf(prepared, dir.filePath(QStringLiteral("r.pdf")));
        const QString text = pdfText(dir.filePath(QStringLiteral("r.pdf")));
        // The page header prints once per page, so its count in the extracted PDF text equals the
        // page count.
        QCOMPARE(text.count(QStringLiteral("Liste")), int(prepared.pages.size()));
        // Extracted text keeps reading order: receipt 5's header, then its second line, then
        // receipt 6.
        QVERIFY(text.indexOf(QStringLiteral("Fiş 5")) < text.indexOf(QStringLiteral("K5-2")));
        QVERIFY(text.indexOf(QStringLiteral("K5-2")) < text.indexOf(QStringLiteral("Fiş 6")));

        // With several pages, one image is written per page under a numbered name such as r-1.png,
        // and the list of written paths comes back.
        const QStringList images = report::exportImages(prepared, dir.filePath(QStringLiteral("r.png")), 50);
        QCOMPARE(images.size(), qsizetype(prepared.pages.size()));
        // A5 at 50 dpi: 148 / 25.4 * 50 = 291.3 and 210 / 25.4 * 50 = 413.4, rounded to 291 × 413
        // pixels.
        QCOMPARE(QImage(images.last()).size(), QSize(qRound(148 / 25.4 * 50), qRound(210 / 25.4 * 50)));
        QVERIFY(QImage(dir.filePath(QStringLiteral("r-1.png"))).format() != QImage::Format_Invalid);

        ReceiptReport one(1, [](int) { return 1; });
        one.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        // A single-page report writes the image to the given path itself, with no number added.
        QCOMPARE(report::exportImages(one.report.prepare(), dir.filePath(QStringLiteral("tek.jpg")), 50),
                 QStringList{dir.filePath(QStringLiteral("tek.jpg"))});
        QCOMPARE(QImage(dir.filePath(QStringLiteral("tek.jpg"))).isNull(), false);
    }

    // The report's own PDF writer against Qt's, which the printer path still uses: both drawn by
    // poppler must look alike (right glyphs in the right places, shapes, barcode), and the texts
    // must read back whole, also those with the string's own signs, those of a font that needs
    // more than 256 glyphs, and a character laid out from another font.
    void pdfLooksAndReadsLikeThePrintersPdf() {
        // This builds a report with the title, rows of many letters, a box, a barcode, lines and a
        // framed text. It writes it once with exportPdf and once by painting on a QPdfWriter, and
        // then compares both.
        WorkingDir dir;
        QString many; // 320 different letters of DejaVu Sans: Latin, Greek and Cyrillic
        for (char16_t c = 0xC0; c < 0x180; ++c)
            many += QChar(c);
        for (char16_t c = 0x410; c < 0x450; ++c)
            many += QChar(c);
        QStringList rows = {QStringLiteral("ŞİŞLİ ÇAĞRI ÖĞÜT ığüşöç"), QStringLiteral("(yarım) \\ kilo) ( 50%"),
                            QStringLiteral("Not ※ işareti")};
        // The letters are cut into rows of 40, each printed by its own Master band.
        for (qsizetype at = 0; at < many.size(); at += 40)
            rows << many.mid(at, 40);
        std::vector<QVariantList> values;
        for (const QString& row : rows)
            values.push_back({row});
        RowsSource source({QStringLiteral("A")}, values);
        report::Report report(QStringLiteral("W"), QStringLiteral("Başlık (1)"));
        // The report only holds a pointer to the source, so the source must outlive every
        // prepare() call.
        report.dataSources().add(QStringLiteral("rows"), &source);
        report.setMainSource(QStringLiteral("rows"));
        report.setTemplateText(QStringLiteral(
            "page size=A5 margins=10,10,10,10 fontsize=9\n"
            "band Title height=20\n"
            "box 0 0 128 18 fill=#dddddd width=0.3\n"
            "text 2 1 80 8 size=14 bold \"[TITLE]\"\n"
            "barcode 90 2 36 14 type=code128 \"MRV-2026\"\n"
            "band Master height=7\n"
            "text 0 0 128 6 \"[A]\"\n"
            "line 0 6.5 128 0 width=0.2\n"
            "band Summary height=8\n"
            "text 0 0 60 6 italic align=right \"Son söz\"\n"
            "text 60 0 68 6 frame align=center \"Çerçeve\"\n"));
        const report::PreparedReport prepared = report.prepare();
        const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
        const QString qts = dir.filePath(QStringLiteral("qt.pdf"));
        report::exportPdf(prepared, ours);
        {
            QPdfWriter writer(qts);
            writer.setResolution(600);
            report::paintReport(writer, prepared);
        }

        // The letters text comes from extracting our PDF; every row must come back whole,
        // including the parentheses and backslash.
        const QString text = pdfText(ours);
        for (const QString& row : rows)
            QVERIFY2(text.contains(row), qPrintable(row + QStringLiteral("\n") + text));
        QVERIFY(text.contains(QStringLiteral("Başlık (1)")) && text.contains(QStringLiteral("Çerçeve")));
        // pdfinfo shows the document information, so the report title must be stored there as
        // well.
        QVERIFY(runProgram(QStringLiteral("pdfinfo"), {ours}).out.contains(QStringLiteral("Başlık (1)")));

        const auto drawn = [&](const QString& pdf) {
            // With -singlefile, pdftoppm writes to the given name plus ".png", which is why the
            // image is opened with that suffix.
            const QString png = dir.filePath(QFileInfo(pdf).baseName());
            runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
            // At a quarter of the size, glyphs that stand a fraction of a dot apart look alike.
            const QImage image(png + QStringLiteral(".png"));
            return image.scaled(image.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_Grayscale8);
        };
        const QImage mine = drawn(ours);
        const QImage theirs = drawn(qts);
        QVERIFY(!mine.isNull());
        QCOMPARE(mine.size(), theirs.size());
        int inked = 0;
        int unlike = 0;
        // inked counts dark pixels in Qt's drawing; unlike counts pixels whose grey differs by
        // more than 64 between the two.
        for (int y = 0; y < mine.height(); ++y)
            for (int x = 0; x < mine.width(); ++x) {
                inked += qGray(theirs.pixel(x, y)) < 128;
                unlike += std::abs(qGray(mine.pixel(x, y)) - qGray(theirs.pixel(x, y))) > 64;
            }
        QVERIFY2(inked > 200, qPrintable(QString::number(inked)));
        // Differences must stay under 2% of the ink: with 1000 inked pixels at most 19 may differ.
        QVERIFY2(unlike * 50 < inked, qPrintable(QStringLiteral("%1 of %2").arg(unlike).arg(inked)));
    }

    void csvIsWhatATurkishSpreadsheetOpens() {
        WorkingDir dir;
        // The rows test a separator inside a value, quotes, a formula-like text, a null, a string
        // date and a QDate.
        RowsSource rows({QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("D")},
                        {{QStringLiteral("x;y"), 1234567.5, QStringLiteral("2026-03-07")},
                         {QStringLiteral("say \"hi\""), -0.125, QDate(2026, 12, 31)},
                         {QStringLiteral("=1+2"), QVariant(), QVariant()}});
        report::Report report(QStringLiteral("W"), QStringLiteral("Başlık"));
        report.dataSources().add(QStringLiteral("rows"), &rows);
        report.setMainSource(QStringLiteral("rows"));
        // Only the column lines feed the CSV; the text objects and the page footer do not appear
        // in it.
        report.setTemplateText(QStringLiteral("band Title height=5\ntext 0 0 50 5 \"[TITLE]\"\n"
                                              "band Master height=5\ntext 0 0 9 5 \"[A]\"\ntext 10 0 9 5 \"[N|0.00]\"\n"
                                              "column \"Ad\" \"[A]\"\ncolumn \"Tutar\" \"[N|0.00]\"\ncolumn \"Tarih\" \"[D|date]\"\n"
                                              "band PageFooter height=5\ntext 0 0 50 5 \"Sayfa [PAGE]\""));
        report::exportCsv(report.prepare(), dir.filePath(QStringLiteral("q.csv")));
        // Fields are separated by ';', use a decimal comma and dd.MM.yyyy dates, and lines end in
        // CRLF. Values holding ';' or '"' are quoted with inner quotes doubled. -0.125 prints as
        // -0,13 at two decimals. "=1+2" gets a leading apostrophe, and nulls stay empty.
        QCOMPARE(dir.readFile(QStringLiteral("q.csv")),
                 QByteArray("\xEF\xBB\xBF" "Ad;Tutar;Tarih\r\n"
                            "\"x;y\";1234567,50;07.03.2026\r\n"
                            "\"say \"\"hi\"\"\";-0,13;31.12.2026\r\n"
                            "'=1+2;;\r\n"));
    }

    void preparedReportSurvivesSavingAndLoading() {
        WorkingDir dir;
        ReceiptReport data(20, [](int k) { return k % 4; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        report::saveReport(prepared, dir.filePath(QStringLiteral("r.frp")));
        // Saving and loading must keep the title, the page count and every page's texts.
        const report::PreparedReport loaded = report::loadReport(dir.filePath(QStringLiteral("r.frp")));
        QCOMPARE(loaded.title, prepared.title);
        QCOMPARE(loaded.pages.size(), prepared.pages.size());
        for (std::size_t page = 0; page < prepared.pages.size(); ++page)
            QCOMPARE(pageTexts(loaded, int(page)), pageTexts(prepared, int(page)));
        dir.writeFile(QStringLiteral("bad.frp"), "nonsense");
        // A file that is not a saved report raises AppError rather than loading partly.
        QVERIFY_THROWS_EXCEPTION(AppError, report::loadReport(dir.filePath(QStringLiteral("bad.frp"))));
    }

    // Every output file: a failed write keeps the old file and says so; a target that is not a
    // regular file is refused and stays what it was.
    void failedWritesKeepTheOldFile_data() {
        // One row per export format that exportBySuffix picks from the file suffix.
        QTest::addColumn<QString>("suffix");
        for (const char* suffix : {"pdf", "csv", "xlsx", "png", "frp"})
            QTest::newRow(suffix) << QString::fromLatin1(suffix);
    }

    void failedWritesKeepTheOldFile() {
        QFETCH(QString, suffix);
        WorkingDir dir;
        // 200 receipts make every format larger than 2 KB, so the 1 KB limit below is sure to cut
        // each write short.
        ReceiptReport data(200, [](int k) { return k % 5; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        // One page: a picture goes to the path itself.
        const report::PreparedReport firstPage = data.report.prepare(1);
        const report::PreparedReport& written = suffix == QLatin1String("png") ? onePage(firstPage) : prepared;
        const QString path = dir.filePath(QStringLiteral("rapor.") + suffix);
        report::exportBySuffix(written, path);
        const QByteArray good = dir.readFile(QStringLiteral("rapor.") + suffix);
        QVERIFY(good.size() > 2048);
        {
            // The limit only lasts for this block, so the reads afterwards work normally.
            const FileSizeLimit limit(1024); // a file system that takes no more than 1 KB
            QVERIFY_THROWS_EXCEPTION(AppError, report::exportBySuffix(written, path));
        }
        // After the failed write the file still holds the earlier good bytes.
        QCOMPARE(dir.readFile(QStringLiteral("rapor.") + suffix), good);
        // The target is the only file in the directory, so nothing partial is left next to it
        // after the failure.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("rapor.") + suffix});
    }

    void targetsThatAreNoRegularFileAreRefused() {
        WorkingDir dir;
        ReceiptReport data(3, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        // A directory and a named pipe, both with a .pdf suffix, join two device files as targets.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("klasor.pdf")));
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {dir.filePath(QStringLiteral("boru.pdf"))}), 0);
        for (const QString& target : {dir.filePath(QStringLiteral("klasor.pdf")), dir.filePath(QStringLiteral("boru.pdf")),
                                      QStringLiteral("/dev/null"), QStringLiteral("/dev/full")}) {
            try {
                report::exportPdf(prepared, target);
                QFAIL(qPrintable(target));
            } catch (const AppError& error) {
                // Each target is refused with the same message before anything is written to it.
                QCOMPARE(error.message(), QStringLiteral("Dosya yazılamadı: %1: normal bir dosya değil").arg(target));
            }
            // Every target still exists afterwards and is still not a regular file.
            QVERIFY2(QFileInfo::exists(target) && !QFileInfo(target).isFile(), qPrintable(target));
        }
    }

    void aCharacterTheFontLacksComesFromAnotherFont() {
        // DejaVu Sans Mono has no "※" (U+203B); DejaVu Sans has it. A private-use character is in
        // no font: it prints as the missing-glyph box whatever happens.
        const auto drawn = [](const QString& text) {
            RowsSource rows({QStringLiteral("A")}, {{text}});
            report::Report report(QStringLiteral("W"));
            report.dataSources().add(QStringLiteral("rows"), &rows);
            report.setMainSource(QStringLiteral("rows"));
            report.setTemplateText(QStringLiteral("page size=A5 font=\"DejaVu Sans Mono\" fontsize=40\n"
                                                  "band Master height=30\ntext 0 0 100 30 \"[A]\""));
            // The page is rendered at 100 dpi, and the 400 × 200 pixel corner cut from it holds
            // the large glyph.
            return report::pageImage(report.prepare(), 0, 100).copy(0, 0, 400, 200);
        };
        const QImage box = drawn(QString(QChar(0xE123)));
        const QImage mark = drawn(QString(QChar(0x203B)));
        // A rendering of the box that equalled a blank space would mean nothing was drawn.
        QVERIFY(box != drawn(QStringLiteral(" "))); // the box is drawn at all
        // The mark drawn differently from the box shows that another font supplied it.
        QVERIFY(mark != box);
        QVERIFY(mark != drawn(QStringLiteral(" ")));
    }

    // Counts written into a saved report that the file's remaining bytes cannot back must make the
    // load fail.
    void aSavedReportWithImpossibleCountsIsRefused_data() {
        QTest::addColumn<int>("styles");
        QTest::addColumn<int>("pages");
        QTest::newRow("styles beyond the file") << 0x7fffffff << 0;
        QTest::newRow("negative styles") << -5 << 0;
        QTest::newRow("pages beyond the file") << 0 << 0x40000000;
    }

    void aSavedReportWithImpossibleCountsIsRefused() {
        QFETCH(int, styles);
        QFETCH(int, pages);
        WorkingDir dir;
        QFile file(dir.filePath(QStringLiteral("kotu.frp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream stream(&file);
        // These fields follow the order the loader reads a saved report: magic text, title, page
        // size, its name, a flag and then the style count.
        stream << QStringLiteral("MIRVAK-RAPOR-2") << QStringLiteral("t") << QSizeF(210, 297) << QStringLiteral("A4")
               << false << qint32(styles);
        // The page count is written only after zero styles, so the loader reaches it without
        // reading any style.
        if (styles == 0)
            stream << qint32(pages);
        file.close();
        try {
            report::loadReport(file.fileName());
            QFAIL("no error");
        } catch (const AppError& error) {
            // Every impossible count yields the same corrupt-file message, naming the file.
            QCOMPARE(error.message(), QStringLiteral("Hazır rapor dosyası bozuk: %1").arg(file.fileName()));
        }
    }

    void xlsxKeepsNumbersAndDatesForAnotherReader() {
        WorkingDir dir;
        RowsSource rows({QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("D")},
                        {{QStringLiteral("Çay Rize 500 g"), 1234.5, QStringLiteral("2026-03-07")},
                         {QStringLiteral("=HYPERLINK(1)"), 0.1, QDate(2026, 12, 31)}});
        report::Report report(QStringLiteral("W"), QStringLiteral("Satış: Mart/2026"));
        report.dataSources().add(QStringLiteral("rows"), &rows);
        report.setMainSource(QStringLiteral("rows"));
        report.setTemplateText(QStringLiteral("band Master height=5\ntext 0 0 9 5 \"[A]\"\n"
                                              "column \"Ürün\" \"[A]\"\ncolumn \"Tutar\" \"[N|0.00]\"\ncolumn \"Tarih\" \"[D|date]\""));
        const QString path = dir.filePath(QStringLiteral("r.xlsx"));
        report::exportXlsx(report.prepare(), path);
        // readBack is a support helper that turns the written workbook into JSON with rows,
        // frozenRows and widths.
        const QJsonObject book = readBack("xlsx", path);
        // The header row stays frozen.
        QCOMPARE(book.value(QStringLiteral("frozenRows")).toInt(), 1);
        const QJsonArray sheet = book.value(QStringLiteral("rows")).toArray();
        // One header row plus the two data rows.
        QCOMPARE(sheet.size(), 3);
        QCOMPARE(sheet[0].toArray()[1].toObject().value(QStringLiteral("v")).toString(), QStringLiteral("Tutar"));
        const QJsonArray first = sheet[1].toArray();
        QCOMPARE(first[0].toObject().value(QStringLiteral("v")).toString(), QStringLiteral("Çay Rize 500 g"));
        // The amount is stored as a number ("n") with a number format, not as the printed text
        // "1234.50".
        QCOMPARE(first[1].toObject().value(QStringLiteral("t")).toString(), QStringLiteral("n"));
        QCOMPARE(first[1].toObject().value(QStringLiteral("v")).toDouble(), 1234.5);
        QCOMPARE(first[1].toObject().value(QStringLiteral("format")).toString(), QStringLiteral("#,##0.00"));
        // 7 March 2026 as the spreadsheet's day number, in a date format.
        QCOMPARE(first[2].toObject().value(QStringLiteral("v")).toDouble(), double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 7))));
        QCOMPARE(first[2].toObject().value(QStringLiteral("format")).toString(), QStringLiteral("dd.mm.yyyy"));
        // A text stays a text, never a formula.
        QCOMPARE(sheet[2].toArray()[0].toObject().value(QStringLiteral("t")).toString(), QStringLiteral("s"));
        const QJsonArray widths = book.value(QStringLiteral("widths")).toArray();
        QCOMPARE(widths.size(), 3);
        // The first column is at least as wide as its longest text, counted in characters.
        QVERIFY(widths[0].toDouble() >= QStringLiteral("Çay Rize 500 g").size());
    }

private:
    // Returns a copy of the given report cut down to its first page. The copy lives in a
    // function-level static so the returned reference stays valid, and each call overwrites it.
    static const report::PreparedReport& onePage(const report::PreparedReport& firstPages) {
        static report::PreparedReport one;
        one = firstPages;
        one.pages.resize(1);
        return one;
    }
};

// QTEST_MAIN supplies main(), which creates this object and runs its test slots; the moc include
// below provides the meta-object code that Q_OBJECT needs.
QTEST_MAIN(TestReportEngine)
#include "test_reportengine.moc"
