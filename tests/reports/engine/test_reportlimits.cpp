// What a report does at the edges of its input: texts in scripts no installed font covers,
// template sizes and positions far off the page, saved reports with impossible numbers, and a
// PDF that cannot be written.

#include "EngineFixture.h"

#include "config/AppError.h"
#include "reports/engine/Export.h"
#include "reports/engine/Renderer.h"
#include "support/TestSupport.h"

#include <QDataStream>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

using namespace mirvak;
using namespace mirvak::test;

namespace {

// One row whose column A holds the text, printed by a one-band template.
struct OneTextReport {
    explicit OneTextReport(const QString& text, const QString& definition = QStringLiteral(
                                                    "page size=A5 fontsize=12\nband Master height=20\n"
                                                    "text 0 0 120 10 \"[A]\"\ncolumn \"A\" \"[A]\""))
        : rows({QStringLiteral("A")}, {{text}}), report(QStringLiteral("W"), QStringLiteral("Sınır")) {
        report.dataSources().add(QStringLiteral("rows"), &rows);
        report.setMainSource(QStringLiteral("rows"));
        report.setTemplateText(definition);
    }
    RowsSource rows;
    report::Report report;
};

const QString kReplacement(QChar::ReplacementCharacter);

} // namespace

class TestReportLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // A customer code with one letter of a script that the shop's fonts may not cover: the PDF is
    // written all the same, the letter prints as a visible mark (or as itself where some font has
    // it) and the rest of the text reads back as it was. The fonts the package depends on draw
    // Latin, Cyrillic and Arabic letters themselves.
    void everyScriptWritesAPdf_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("Devanagari") << QStringLiteral("क") << false;
        QTest::newRow("Bengali") << QStringLiteral("ক") << false;
        QTest::newRow("Thaana") << QStringLiteral("ދ") << false;
        QTest::newRow("Syriac") << QStringLiteral("ܐ") << false;
        QTest::newRow("Khmer") << QStringLiteral("ក") << false;
        QTest::newRow("Mandaic") << QStringLiteral("ࡀ") << false;
        QTest::newRow("private use") << QString(QChar(0xE123)) << false;
        QTest::newRow("Cyrillic") << QStringLiteral("Жж") << true;
        QTest::newRow("Arabic") << QStringLiteral("ب") << true;
        QTest::newRow("Turkish") << QStringLiteral("ğüşıöçĞÜŞİÖÇ") << true;
    }

    void everyScriptWritesAPdf() {
        QFETCH(QString, letter);
        QFETCH(bool, drawn);
        WorkingDir dir;
        OneTextReport data(QStringLiteral("MÜŞTERİ ") + letter);
        const report::PreparedReport prepared = data.report.prepare();
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        report::exportPdf(prepared, path);
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("MÜŞTERİ")), qPrintable(text));
        QVERIFY2(text.contains(letter) || (!drawn && text.contains(kReplacement)), qPrintable(text));
        // The pictures and the prints take the same way.
        QVERIFY(!report::pageImage(prepared, 0, 72).isNull());
    }

    // A letter no installed font has is named on stderr, once a process however often it prints.
    void anUndrawableLetterIsNamedOnce() {
        WorkingDir dir;
        OneTextReport data(QStringLiteral("Kod ") + QChar(0xE0AB));
        const report::PreparedReport prepared = data.report.prepare();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("U\\+E0AB")));
        report::exportPdf(prepared, dir.filePath(QStringLiteral("a.pdf")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("U\\+E0AB")));
        report::exportPdf(prepared, dir.filePath(QStringLiteral("b.pdf")));
        QVERIFY(pdfText(dir.filePath(QStringLiteral("b.pdf"))).contains(QStringLiteral("Kod ") + kReplacement));
    }

    // Sizes and positions that no page can hold are mistakes of the template, named with its file
    // and line; the largest allowed text still writes.
    void templateSizesAreBounded_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("text size 7865 pt") << QStringLiteral("text 0 0 100 10 size=7865 \"[A]\"")
                                           << QStringLiteral("Şablon satır 3: yazı boyu en çok 200 punto olabilir: 7865");
        QTest::newRow("text size 201 pt") << QStringLiteral("text 0 0 100 10 size=201 \"[A]\"")
                                          << QStringLiteral("Şablon satır 3: yazı boyu en çok 200 punto olabilir: 201");
        QTest::newRow("right of the page") << QStringLiteral("text 300 0 10 10 \"[A]\"")
                                           << QStringLiteral("Şablon satır 3: nesne sayfanın dışına taşıyor (sayfa 148 × 210 mm)");
        QTest::newRow("below the page") << QStringLiteral("line 0 1e73 10 0")
                                        << QStringLiteral("Şablon satır 3: nesne sayfanın dışına taşıyor (sayfa 148 × 210 mm)");
        QTest::newRow("wider than the page") << QStringLiteral("box 0 0 1e9 10")
                                             << QStringLiteral("Şablon satır 3: nesne sayfanın dışına taşıyor (sayfa 148 × 210 mm)");
        QTest::newRow("pen 50 mm") << QStringLiteral("line 0 0 10 0 width=50")
                                   << QStringLiteral("Şablon satır 3: çizgi kalınlığı en çok 10 mm olabilir: 50");
        QTest::newRow("text size 200 pt") << QStringLiteral("text 0 0 130 180 size=200 \"[A]\"") << QString();
    }

    void templateSizesAreBounded() {
        QFETCH(QString, line);
        QFETCH(QString, message);
        WorkingDir dir;
        dir.writeFile(QStringLiteral("s.frf"), "page size=A5\nband Master height=190\n" + line.toUtf8() + '\n');
        OneTextReport data(QStringLiteral("Ağ"));
        try {
            data.report.loadFromFile(QStringLiteral("s.frf"));
            report::exportPdf(data.report.prepare(), dir.filePath(QStringLiteral("s.pdf")));
            QVERIFY2(message.isEmpty(), "no error");
        } catch (const AppError& error) {
            QCOMPARE(error.message(), QStringLiteral("s.frf: ") + message);
        }
    }

    void pageSettingsAreBounded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("page font 500 pt") << QStringLiteral("page fontsize=500\nband Master")
                                          << QStringLiteral("Şablon satır 1: yazı boyu en çok 200 punto olabilir: 500");
        QTest::newRow("margins wider than the page")
            << QStringLiteral("page size=A5 margins=100,10,100,10\nband Master")
            << QStringLiteral("Şablon satır 1: kenar boşlukları sayfadan geniş (sayfa 148 × 210 mm)");
        QTest::newRow("band taller than the page") << QStringLiteral("page size=A4\nband Master height=400")
                                                   << QStringLiteral("Şablon satır 2: bant sayfadan uzun: 400 mm (sayfa 210 × 297 mm)");
    }

    void pageSettingsAreBounded() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(test::templateError(text), message);
    }

    // A saved report is believed only within sane bounds: a column's decimals of 2^29 would
    // take gigabytes to write as XLSX, a coordinate of 1e73 overflows the writers' dots.
    void savedReportNumbersAreBounded_data() {
        QTest::addColumn<int>("flaw");
        QTest::newRow("decimals 2^29") << 0;
        QTest::newRow("decimals -7") << 1;
        QTest::newRow("x 1e73") << 2;
        QTest::newRow("width not a number") << 3;
        QTest::newRow("font 7865 pt") << 4;
        QTest::newRow("page 1e9 mm") << 5;
        QTest::newRow("pen infinite") << 6;
    }

    void savedReportNumbersAreBounded() {
        QFETCH(int, flaw);
        WorkingDir dir;
        OneTextReport data(QStringLiteral("Çay"));
        report::PreparedReport prepared = data.report.prepare();
        const QString good = dir.filePath(QStringLiteral("iyi.frp"));
        report::saveReport(prepared, good);
        QCOMPARE(report::loadReport(good).pages.size(), prepared.pages.size());
        report::PreparedItem& item = prepared.pages.front().items.front();
        switch (flaw) {
        case 0: prepared.table.decimals = {1 << 29}; break;
        case 1: prepared.table.decimals = {-7}; break;
        case 2: item.rect.moveLeft(1e73); break;
        case 3: item.rect.setWidth(std::nan("")); break;
        case 4: prepared.styles.front().fontSize = 7865; break;
        case 5: prepared.pageSize = QSizeF(1e9, 297); break;
        case 6: prepared.styles.front().penWidth = std::numeric_limits<double>::infinity(); break;
        }
        const QString bad = dir.filePath(QStringLiteral("kotu.frp"));
        report::saveReport(prepared, bad);
        try {
            report::loadReport(bad);
            QFAIL("no error");
        } catch (const AppError& error) {
            QCOMPARE(error.message(), QStringLiteral("Hazır rapor dosyası bozuk: %1").arg(bad));
        }
    }

    // A PDF that the file system takes no more of says why.
    void aFailedPdfNamesItsCause() {
        WorkingDir dir;
        ReceiptReport data(200, [](int k) { return k % 5; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        const FileSizeLimit limit(1024);
        try {
            report::exportPdf(prepared, path);
            QFAIL("no error");
        } catch (const AppError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Dosya yazılamadı: %1: ").arg(path)),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("File too large")), qPrintable(error.message()));
            QVERIFY2(!error.message().contains(QStringLiteral("Unknown error")), qPrintable(error.message()));
        }
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestReportLimits)
#include "test_reportlimits.moc"
