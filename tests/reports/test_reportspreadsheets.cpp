/*
 * Builds a demo shop of a thousand cards whose receipts end on a fixed day, and runs the daily
 * sales, department, cash summary and cash register reports on it. Each report loads its template
 * and is prepared. It is then exported to XLSX and CSV, and both files are read back into a
 * ReadBack. The tests compare column sums from both files with the totals printed on the pages,
 * and compare row counts with the printed line counts. They also check that dates, times and codes
 * keep their cell types and formats in the workbook and their text forms in the CSV. readBackBoth
 * requires the CSV headings to equal the workbook's and a byte-order mark to be present, and
 * aborts the run otherwise.
 */
#include "ModalCatcher.h"

#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "data/demo/DemoDatabase.h"
#include "reports/CashRegisterReport.h"
#include "reports/CashSummaryReport.h"
#include "reports/DailySalesReport.h"
#include "reports/DepartmentReport.h"
#include "reports/engine/Export.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSqlQuery>
#include <QTest>
#include <QTime>

using namespace mirvak;
using namespace mirvak::test;

namespace {

// A fixed day keeps the demo receipts and every range built with kToday.addDays the same on every
// run.
const QDate kToday(2026, 3, 10);

// A demo shop of a thousand cards whose receipts end on kToday, with the shipped templates.
class DemoShop {
public:
    // Members are constructed before this body runs, so dir already exists when its path is handed
    // to the demo options. The connection opens last, only after the database and the templates
    // are in place.
    DemoShop() {
        DemoOptions options;
        options.cards = 1000;
        options.directory = dir.path();
        options.today = kToday;
        createDemoDatabase(options);
        QDir(dir.path()).mkdir(QStringLiteral("FRF"));
        // The cash register template is copied to the directory root, and the other three go under
        // FRF.
        for (const char* name : {"FRF/SatisRap.frf", "FRF/HesapRap.frf", "FRF/DepartmanRap.frf", "KasaRap.frf"})
            QFile::copy(QStringLiteral(MIRVAK_SOURCE_DIR "/assets/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
        connection.open(ConnectionSettings::read(ConnectionSettings::filePath()));
    }

    WorkingDir dir;
    Connection connection;
};

// The number printed right after a label on the pages.
double printedAfter(const QStringList& texts, const QString& label) {
    // The label must match a whole text exactly; the next text is converted. For example,
    // {"Devir:", "250.5"} gives 250.5, and an unparsable neighbour gives 0. A missing label, or
    // one at the end of the list, aborts the whole run with qFatal.
    const qsizetype at = texts.indexOf(label);
    if (at < 0 || at + 1 >= texts.size())
        qFatal("no %s on the pages", qPrintable(label));
    return texts[at + 1].toDouble();
}

// The report's table as another program reads it back from the XLSX and from the CSV file.
struct ReadBack {
    QStringList headings;
    QJsonArray xlsxRows; // of cells {"t", "v", "format"}
    QJsonArray csvRows;  // of texts

    // Only cells whose "t" is "n" are added, so text and null cells count as nothing. An absent
    // heading gives index -1; QJsonArray::at then returns Undefined, and the sum comes out 0.
    double xlsxSum(const QString& heading) const {
        const qsizetype column = headings.indexOf(heading);
        double sum = 0;
        for (const QJsonValue& row : xlsxRows) {
            const QJsonObject cell = row.toArray().at(column).toObject();
            if (cell.value(QStringLiteral("t")) == QStringLiteral("n"))
                sum += cell.value(QStringLiteral("v")).toDouble();
        }
        return sum;
    }

    double csvSum(const QString& heading) const {
        const qsizetype column = headings.indexOf(heading);
        double sum = 0;
        for (const QJsonValue& row : csvRows)
            sum += row.toArray().at(column).toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        return sum;
    }
};

// Both files are written under fixed names in dir, so a second call overwrites the first call's
// exports. The first sheet row supplies the headings and is removed, so xlsxRows and csvRows hold
// data rows only and share column indexes.
ReadBack readBackBoth(const report::PreparedReport& prepared, const WorkingDir& dir) {
    const QString xlsx = dir.filePath(QStringLiteral("rapor.xlsx"));
    const QString csv = dir.filePath(QStringLiteral("rapor.csv"));
    report::exportXlsx(prepared, xlsx);
    report::exportCsv(prepared, csv);
    const QJsonArray sheet = readBack("xlsx", xlsx).value(QStringLiteral("rows")).toArray();
    const QJsonObject text = readBack("csv", csv);
    ReadBack result;
    for (const QJsonValue& cell : sheet.at(0).toArray())
        result.headings << cell.toObject().value(QStringLiteral("v")).toString();
    result.xlsxRows = sheet;
    result.xlsxRows.removeFirst();
    result.csvRows = text.value(QStringLiteral("rows")).toArray();
    const QJsonArray csvHeadings = result.csvRows.takeAt(0).toArray();
    QStringList csvHeadingTexts;
    for (const QJsonValue& heading : csvHeadings)
        csvHeadingTexts << heading.toString();
    if (csvHeadingTexts != result.headings || !text.value(QStringLiteral("bom")).toBool())
        qFatal("CSV headings differ from the XLSX's, or the CSV has no byte-order mark");
    return result;
}

// The template is loaded before prepare. The prepared report is passed back through the pointer so
// the caller can export the same pages it reads the texts from.
QStringList texts(report::Report& report, const QString& templatePath, report::PreparedReport* prepared) {
    report.loadFromFile(templatePath);
    *prepared = report.prepare();
    return allTexts(*prepared);
}

bool near(double a, double b) {
    // Half a cent of tolerance absorbs rounding: 10.004 against 10.00 passes, while 10.006 fails.
    return std::abs(a - b) < 0.005;
}

} // namespace

class TestReportSpreadsheets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // A cancelled receipt counts in neither report, so both total the week's sales alike.
    void departmentAndDailySalesAgreeForTheSameDays() {
        DemoShop shop;
        DailySalesReport sales(shop.connection);
        dailysales::HeaderFilter day;
        day.from = kToday.addDays(-6);
        day.to = kToday;
        // The callback is set before openHeaders and refills the lines with an empty filter, so no
        // line is filtered out of the sales total.
        sales.qSatisRap().afterScroll = [&] { sales.refillLines({}); };
        QVERIFY(sales.openHeaders(day));
        report::PreparedReport prepared;
        const double salesTotal =
            printedAfter(texts(sales.report(), DailySalesReport::kTemplatePath, &prepared), QStringLiteral("Genel toplam:"));
        DepartmentReport departments(shop.connection);
        department::Filter range;
        range.from = kToday.addDays(-6);
        // The department filter's end is a date-time; endOfDay takes in all of kToday, whereas the
        // daily sales filter ends on a plain date.
        range.to = kToday.endOfDay();
        QVERIFY(departments.run(range));
        const QStringList departmentTexts = texts(departments.report(), DepartmentReport::kTemplatePath, &prepared);
        // The grand total's label carries the department count, for example "Genel toplam (4
        // departman)", so a pattern finds it. The amount is two texts further on, after the VAT.
        const qsizetype total = departmentTexts.indexOf(QRegularExpression(QStringLiteral("^Genel toplam \\(\\d+ departman\\)$")));
        QVERIFY(total >= 0);
        QVERIFY(salesTotal > 0);
        QCOMPARE(departmentTexts.at(total + 2).toDouble(), salesTotal);
        // The days have cancelled receipts that the department report used to count.
        QSqlQuery cancelled = shop.connection.exec(
            {{}, QStringLiteral("SELECT COUNT(*) FROM FATFIS WHERE FATFISIPTALFLAG=1 AND FATFISTIPI=11 AND FATFISTAR>='%1'")
                     .arg(kToday.addDays(-6).toString(Qt::ISODate))});
        // At least one cancelled sales receipt must lie in the range; otherwise the agreement
        // above would hold without testing anything.
        QVERIFY(cancelled.next() && cancelled.value(0).toInt() > 0);
    }

    void dailySalesSpreadsheetsEqualThePrintedTotals_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("totalLabel");
        // Without a group, every line's amount is compared with "Satır tutarları:". With group
        // ICEC, only the printed lines are compared, against "Genel toplam:".
        QTest::newRow("every line") << QString() << QStringLiteral("Satır tutarları:");
        QTest::newRow("one group: the printed lines") << QStringLiteral("ICEC") << QStringLiteral("Genel toplam:");
    }

    void dailySalesSpreadsheetsEqualThePrintedTotals() {
        QFETCH(QString, group);
        QFETCH(QString, totalLabel);
        DemoShop shop;
        DailySalesReport sales(shop.connection);
        dailysales::HeaderFilter days;
        days.from = kToday.addDays(-2);
        days.to = kToday;
        const dailysales::LineFilter lines{group, {}};
        sales.qSatisRap().afterScroll = [&] { sales.refillLines(lines); };
        QVERIFY(sales.openHeaders(days, lines));
        report::PreparedReport prepared;
        const QStringList printed = texts(sales.report(), DailySalesReport::kTemplatePath, &prepared);
        const ReadBack back = readBackBoth(prepared, shop.dir);
        const double total = printedAfter(printed, totalLabel);
        QVERIFY(total > 0);
        QVERIFY2(near(back.xlsxSum(QStringLiteral("Tutar")), total), qPrintable(QString::number(back.xlsxSum(QStringLiteral("Tutar")))));
        QVERIFY(near(back.csvSum(QStringLiteral("Tutar")), total));
        QVERIFY(near(back.xlsxSum(QStringLiteral("KDV")), back.csvSum(QStringLiteral("KDV"))));
        // One row per printed line.
        int printedLines = 0;
        // Each "N kalem" text starts with its line count: "3 kalem" and "2 kalem" make 5 expected
        // rows in each file.
        for (const QString& text : printed)
            if (text.endsWith(QStringLiteral(" kalem")))
                printedLines += text.section(QLatin1Char(' '), 0, 0).toInt();
        QCOMPARE(back.xlsxRows.size(), printedLines);
        QCOMPARE(back.csvRows.size(), printedLines);
        // Dates are dates in the workbook and dd.MM.yyyy in the CSV file.
        const qsizetype date = back.headings.indexOf(QStringLiteral("Tarih"));
        // The workbook cell keeps a real date with format "dd.mm.yyyy", while the CSV text must
        // parse as dd.MM.yyyy.
        QCOMPARE(back.xlsxRows.at(0).toArray().at(date).toObject().value(QStringLiteral("format")).toString(),
                 QStringLiteral("dd.mm.yyyy"));
        QVERIFY(QDate::fromString(back.csvRows.at(0).toArray().at(date).toString(), QStringLiteral("dd.MM.yyyy")).isValid());
    }

    void departmentSpreadsheetsEqualThePrintedTotals() {
        DemoShop shop;
        DepartmentReport departments(shop.connection);
        department::Filter range;
        range.from = kToday.addDays(-6);
        range.to = kToday.endOfDay();
        QVERIFY(departments.run(range));
        report::PreparedReport prepared;
        const QStringList printed = texts(departments.report(), DepartmentReport::kTemplatePath, &prepared);
        const qsizetype total = printed.indexOf(QRegularExpression(QStringLiteral("^Genel toplam \\(\\d+ departman\\)$")));
        const ReadBack back = readBackBoth(prepared, shop.dir);
        // After the grand total's label, the first text is the VAT amount and the second the
        // total.
        QVERIFY(near(back.xlsxSum(QStringLiteral("KDV Tutarı")), printed.at(total + 1).toDouble()));
        QVERIFY(near(back.xlsxSum(QStringLiteral("Toplam")), printed.at(total + 2).toDouble()));
        QVERIFY(near(back.csvSum(QStringLiteral("Toplam")), printed.at(total + 2).toDouble()));
    }

    void cashSummarySpreadsheetsEqualThePrintedTotals() {
        DemoShop shop;
        CashSummaryReport summary(shop.connection);
        cashsummary::Filter filter;
        filter.from = kToday.addDays(-6);
        filter.to = kToday;
        filter.depot = QStringLiteral("Merkez Depo");
        QVERIFY(summary.run(filter));
        report::PreparedReport prepared;
        const QStringList printed = texts(summary.report(), CashSummaryReport::kTemplatePath, &prepared);
        const ReadBack back = readBackBoth(prepared, shop.dir);
        // The cash summary is a single row, so each column's sum is simply that row's cell.
        QCOMPARE(back.xlsxRows.size(), 1);
        // Each pair links a printed label to the spreadsheet heading holding the same amount.
        for (const auto& [label, heading] : {std::pair{"Nakit satışlar:", "Nakit"}, {"Kredi kartı (POS) satışları:", "Kredi Kartı"},
                                             {"Cari hesaba satışlar:", "Cari"}, {"İadeler:", "İade"}}) {
            const double value = printedAfter(printed, QString::fromUtf8(label));
            QVERIFY2(near(back.xlsxSum(QString::fromUtf8(heading)), value), label);
            QVERIFY2(near(back.csvSum(QString::fromUtf8(heading)), value), label);
        }
        QVERIFY(printedAfter(printed, QStringLiteral("Nakit satışlar:")) > 0);
    }

    // The balance row is the first row; the closing balance is what the rows add up to.
    void cashRegisterSpreadsheetsEqualThePrintedTotals() {
        DemoShop shop;
        CashRegisterReport movements(shop.connection);
        movements.ADOKasaRapor1().afterScroll = [&] { movements.refillLines(); };
        cashregister::Filter filter{kToday.addDays(-6).startOfDay(), QDateTime(kToday, QTime(23, 59, 59)),
                                    QStringLiteral("Merkez Kasa"), true};
        QVERIFY(movements.run(filter));
        report::PreparedReport prepared;
        const QStringList printed = texts(movements.report(), CashRegisterReport::kTemplatePath, &prepared);
        const ReadBack back = readBackBoth(prepared, shop.dir);
        const double balance = printedAfter(printed, QStringLiteral("Devir:"));
        const double income = printedAfter(printed, QStringLiteral("Dönem geliri:"));
        const double expense = printedAfter(printed, QStringLiteral("Dönem gideri:"));
        QVERIFY(balance > 0 && income > 0 && expense > 0);
        // The opening balance sits in the Gelir column of the first row, so that column adds up to
        // balance plus income.
        QVERIFY(near(back.xlsxSum(QStringLiteral("Gelir")), balance + income));
        QVERIFY(near(back.xlsxSum(QStringLiteral("Gider")), expense));
        QVERIFY(near(back.csvSum(QStringLiteral("Gelir")) - back.csvSum(QStringLiteral("Gider")),
                     printedAfter(printed, QStringLiteral("Kapanış bakiyesi:"))));
        // The printed movement count excludes the balance row, hence one less than the data rows.
        QCOMPARE(printed.count(QStringLiteral("Hareket sayısı: %1").arg(back.xlsxRows.size() - 1)), 1);
        // Times are the spreadsheet's times of day; the balance row's dashes are no data.
        const qsizetype time = back.headings.indexOf(QStringLiteral("Saat"));
        // Row 0 is the balance row, so row 1 is the first real movement.
        const QJsonObject firstMovement = back.xlsxRows.at(1).toArray().at(time).toObject();
        QCOMPARE(firstMovement.value(QStringLiteral("t")).toString(), QStringLiteral("n"));
        QCOMPARE(firstMovement.value(QStringLiteral("format")).toString(), QStringLiteral("hh:mm"));
        // A time is stored as a fraction of a day: 12:00 is 0.5, so any valid time lies in [0, 1).
        QVERIFY(firstMovement.value(QStringLiteral("v")).toDouble() >= 0 && firstMovement.value(QStringLiteral("v")).toDouble() < 1);
        for (const char* heading : {"İşlem", "Cari Kod", "Ünvan"}) {
            const qsizetype column = back.headings.indexOf(QString::fromUtf8(heading));
            // The balance row has no value in these columns: the workbook cell is null and the CSV
            // text is empty.
            QVERIFY2(back.xlsxRows.at(0).toArray().at(column).isNull(), heading);
            QCOMPARE(back.csvRows.at(0).toArray().at(column).toString(), QString());
        }
    }

    // Times of day are times, numeric codes numbers, in the workbook of each report that has them.
    void timesAndCodesAreTyped() {
        DemoShop shop;
        DailySalesReport sales(shop.connection);
        dailysales::HeaderFilter day;
        // A single day keeps the loop below to kToday's receipts.
        day.from = day.to = kToday;
        sales.qSatisRap().afterScroll = [&] { sales.refillLines({}); };
        QVERIFY(sales.openHeaders(day));
        report::PreparedReport prepared;
        texts(sales.report(), DailySalesReport::kTemplatePath, &prepared);
        ReadBack back = readBackBoth(prepared, shop.dir);
        const qsizetype time = back.headings.indexOf(QStringLiteral("Saat"));
        // Every data row, not just the first, must carry the "hh:mm" format.
        for (const QJsonValue& row : back.xlsxRows) {
            const QJsonObject cell = row.toArray().at(time).toObject();
            QCOMPARE(cell.value(QStringLiteral("format")).toString(), QStringLiteral("hh:mm"));
        }
        const QString csvTime = back.csvRows.at(0).toArray().at(time).toString();
        QVERIFY2(QTime::fromString(csvTime, QStringLiteral("HH:mm")).isValid(), qPrintable(csvTime));

        DepartmentReport departments(shop.connection);
        department::Filter range;
        range.from = kToday.addDays(-6);
        range.to = kToday.endOfDay();
        QVERIFY(departments.run(range));
        texts(departments.report(), DepartmentReport::kTemplatePath, &prepared);
        // Reusing prepared and back overwrites the earlier exports with the department report's.
        back = readBackBoth(prepared, shop.dir);
        // The last data row's first column must be stored as a number cell ("t" is "n"), not as
        // text.
        const QJsonObject number = back.xlsxRows.at(back.xlsxRows.size() - 1).toArray().at(0).toObject();
        QCOMPARE(number.value(QStringLiteral("t")).toString(), QStringLiteral("n"));
    }
};

QTEST_MAIN(TestReportSpreadsheets)
#include "test_reportspreadsheets.moc"
