#include "EngineFixture.h"

#include "config/AppError.h"
#include "reports/engine/Barcode.h"
#include "reports/engine/Export.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace mirvak;
using namespace mirvak::test;

class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void walkRefillsLinesUnderEveryHeader() {
        WorkingDir dir;
        ReceiptReport data(3, [](int k) { return k == 2 ? 0 : k; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        QCOMPARE(data.headerMoves, 3);
        report::exportCsv(prepared, dir.filePath(QStringLiteral("out.csv")));
        const QStringList rows = QString::fromUtf8(dir.readFile(QStringLiteral("out.csv"))).split(QStringLiteral("\r\n"));
        const QStringList expected = {
            QStringLiteral("Deneme Raporu"), QStringLiteral("Liste"),
            QStringLiteral("Fiş 1;Ad1"),     QStringLiteral("K1-1;1.10"),
            QStringLiteral("1 kalem;1.10"),  QStringLiteral("Fiş 2;Ad2"),
            QStringLiteral("0 kalem;0.00"),  QStringLiteral("Fiş 3;Ad3"),
            QStringLiteral("K3-1;3.10"),     QStringLiteral("K3-2;3.20"),
            QStringLiteral("K3-3;3.30"),     QStringLiteral("3 kalem;9.60"),
            QStringLiteral("Toplam 10.70 / 3 fiş"), QStringLiteral("Sayfa 1/1"), QString()};
        QCOMPARE(rows, expected);
    }

    void longReportBreaksPagesWithHeaderFooterAndNumbers() {
        ReceiptReport data(60, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        const int pages = int(prepared.pages.size());
        QVERIFY(pages >= 5);
        int receipts = 0;
        for (int page = 0; page < pages; ++page) {
            const QStringList texts = pageTexts(prepared, page);
            QCOMPARE(texts.at(page == 0 ? 1 : 0), QStringLiteral("Liste"));
            QCOMPARE(texts.last(), QStringLiteral("Sayfa %1/%2").arg(page + 1).arg(pages));
            receipts += int(texts.filter(QRegularExpression(QStringLiteral("^Fiş \\d+$"))).size());
            for (const report::PreparedItem& item : prepared.pages[std::size_t(page)].items)
                QVERIFY2(item.rect.bottom() <= 200.0 + 1e-9, qPrintable(item.text));
        }
        QCOMPARE(receipts, 60);
        // 60 receipts of one line each: k + 0.1 summed.
        QVERIFY(pageTexts(prepared, pages - 1).contains(QStringLiteral("Toplam 1836.00 / 60 fiş")));
    }

    void aPageLimitStopsTheWalk() {
        ReceiptReport data(60, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport first = data.report.prepare(2);
        QCOMPARE(first.pages.size(), std::size_t(3)); // the walk notices the limit on the next page
        QVERIFY(data.headerMoves < 60);
        QCOMPARE(pageTexts(first, 0).mid(0, 10), pageTexts(data.report.prepare(), 0).mid(0, 10));
    }

    void aHeaderMovesOnWithItsFirstLine() {
        // Nine receipts of 20 mm fill 180 of the page's 190 mm: the tenth header would fit, its line not.
        ReceiptReport data(10, [](int) { return 1; });
        data.report.setTemplateText(QStringLiteral("page size=A5 margins=10,10,10,10\n"
                                                   "band Master height=10\ntext 0 0 30 5 \"[AD]\"\n"
                                                   "band Detail source=lines height=10\ntext 0 0 30 5 \"[KALEM]\""));
        const report::PreparedReport prepared = data.report.prepare();
        QCOMPARE(prepared.pages.size(), std::size_t(2));
        QCOMPARE(pageTexts(prepared, 0).last(), QStringLiteral("K9-1"));
        QCOMPARE(pageTexts(prepared, 1), (QStringList{QStringLiteral("Ad10"), QStringLiteral("K10-1")}));
    }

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
    }

    void templateMistakesNameTheLine() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            report::parseTemplate(text);
            QFAIL("no error");
        } catch (const AppError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    void unknownSourceIsAnError() {
        ReceiptReport data(1, [](int) { return 1; });
        for (const QString& reference : {QStringLiteral("Baska1.heads"), QStringLiteral("yok")}) {
            data.report.setTemplateText(QStringLiteral("band Master source=%1 height=5").arg(reference));
            try {
                data.report.prepare();
                QFAIL("no error");
            } catch (const AppError& error) {
                QCOMPARE(error.message(), QStringLiteral("Rapor veri kaynağı bulunamadı: %1").arg(reference));
            }
        }
    }

    void missingTemplateIsReportedAndTheOldOneStays() {
        WorkingDir dir;
        dir.writeFile(QStringLiteral("a.frf"), "band Master height=5\ntext 0 0 50 5 \"[AD]\"\n");
        ReceiptReport data(1, [](int) { return 0; });
        data.report.loadFromFile(QStringLiteral("a.frf"));
        try {
            data.report.loadFromFile(QStringLiteral("FRF/yok.frf"));
            QFAIL("no error");
        } catch (const AppError& error) {
            QCOMPARE(error.message(), QStringLiteral("Rapor şablonu bulunamadı: FRF/yok.frf"));
        }
        QCOMPARE(data.report.templatePath(), QStringLiteral("a.frf"));
        QCOMPARE(pageTexts(data.report.prepare(), 0), QStringList{QStringLiteral("Ad1")});
    }

    void barcodesEncodeWhatTheSymbologyCarries_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("encodes");
        QTest::newRow("ean13 twelve digits") << "ean13" << "869000100001" << true;
        QTest::newRow("ean13 with check digit") << "ean13" << "8690001000011" << true;
        QTest::newRow("ean13 wrong check digit") << "ean13" << "8690001000012" << false;
        QTest::newRow("ean13 letters") << "ean13" << "ABC" << false;
        QTest::newRow("code128") << "code128" << "FIS-00042" << true;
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
        const QImage image = report::pageImage(data.report.prepare(), 0, 100);
        const auto at = [&](double xMm, double yMm) { return image.pixelColor(int(xMm / 25.4 * 100), int(yMm / 25.4 * 100)); };
        int dark = 0;
        for (int x = int(10 / 25.4 * 100); x < int(70 / 25.4 * 100); ++x)
            dark += qGray(image.pixel(x, int(20 / 25.4 * 100))) < 100;
        QVERIFY2(dark > 40, qPrintable(QString::number(dark))); // bars across the symbol
        QCOMPARE(at(90, 20), QColor(Qt::red));                 // inside the filled box
        QVERIFY(qGray(at(50, 40).rgb()) < 100);              // the line
        QCOMPARE(at(50, 45), QColor(Qt::white));
    }

    void exportsWriteEveryPage() {
        WorkingDir dir;
        ReceiptReport data(60, [](int k) { return k % 3; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();

        report::exportPdf(prepared, dir.filePath(QStringLiteral("r.pdf")));
        const QString text = pdfText(dir.filePath(QStringLiteral("r.pdf")));
        QCOMPARE(text.count(QStringLiteral("Liste")), int(prepared.pages.size()));
        QVERIFY(text.indexOf(QStringLiteral("Fiş 5")) < text.indexOf(QStringLiteral("K5-2")));
        QVERIFY(text.indexOf(QStringLiteral("K5-2")) < text.indexOf(QStringLiteral("Fiş 6")));

        const QStringList images = report::exportImages(prepared, dir.filePath(QStringLiteral("r.png")), 50);
        QCOMPARE(images.size(), qsizetype(prepared.pages.size()));
        QCOMPARE(QImage(images.last()).size(), QSize(qRound(148 / 25.4 * 50), qRound(210 / 25.4 * 50)));
        QVERIFY(QImage(dir.filePath(QStringLiteral("r-1.png"))).format() != QImage::Format_Invalid);

        ReceiptReport one(1, [](int) { return 1; });
        one.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        QCOMPARE(report::exportImages(one.report.prepare(), dir.filePath(QStringLiteral("tek.jpg")), 50),
                 QStringList{dir.filePath(QStringLiteral("tek.jpg"))});
        QCOMPARE(QImage(dir.filePath(QStringLiteral("tek.jpg"))).isNull(), false);
    }

    void csvQuotesTheDelimiter() {
        WorkingDir dir;
        RowsSource rows({QStringLiteral("A")}, {{QStringLiteral("x;y")}, {QStringLiteral("say \"hi\"")}});
        report::Report report(QStringLiteral("W"));
        report.dataSources().add(QStringLiteral("rows"), &rows);
        report.setMainSource(QStringLiteral("rows"));
        report.setTemplateText(QStringLiteral("band Master height=5\ntext 0 0 9 5 \"[A]\"\ntext 10 0 9 5 \"-\""));
        report::exportCsv(report.prepare(), dir.filePath(QStringLiteral("q.csv")));
        QCOMPARE(dir.readFile(QStringLiteral("q.csv")), QByteArray("\"x;y\";-\r\n\"say \"\"hi\"\"\";-\r\n"));
    }

    void preparedReportSurvivesSavingAndLoading() {
        WorkingDir dir;
        ReceiptReport data(20, [](int k) { return k % 4; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        report::saveReport(prepared, dir.filePath(QStringLiteral("r.frp")));
        const report::PreparedReport loaded = report::loadReport(dir.filePath(QStringLiteral("r.frp")));
        QCOMPARE(loaded.title, prepared.title);
        QCOMPARE(loaded.pages.size(), prepared.pages.size());
        for (std::size_t page = 0; page < prepared.pages.size(); ++page)
            QCOMPARE(pageTexts(loaded, int(page)), pageTexts(prepared, int(page)));
        dir.writeFile(QStringLiteral("bad.frp"), "nonsense");
        QVERIFY_THROWS_EXCEPTION(AppError, report::loadReport(dir.filePath(QStringLiteral("bad.frp"))));
    }
};

QTEST_MAIN(TestReportEngine)
#include "test_reportengine.moc"
