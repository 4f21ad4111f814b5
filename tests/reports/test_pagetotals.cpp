// The page totals of the shipped daily sales and cash register templates, read back from the PDF
// the way a reader checks them: page by page, the amounts printed on the page added to what the
// page brought forward give what its foot carries; the last page carries nothing and prints the
// grand total.

#include "engine/EngineFixture.h"

#include "reports/CashReportCommands.h"
#include "reports/DailySalesCommand.h"
#include "support/ShopFixture.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <optional>

using namespace mirvak;
using namespace mirvak::test;

namespace {

// Receipt k of 2026-03-01 has k % 7 + 1 lines; line i of it costs k + i / 4 (two decimals).
Shop receiptsShop(int receipts) {
    // Each header gets a receipt number padded to three digits, e.g. F007 for k = 7.
    QStringList headers;
    QStringList lines;
    for (int k = 1; k <= receipts; ++k) {
        headers << QStringLiteral("(%1, '2026-03-01', '10:00:00', 11, 2, 0, 0, 'AHMET', 'F%2', 0)").arg(k).arg(k, 3, 10, QLatin1Char('0'));
        // Receipt 3 has 3 % 7 + 1 = 4 lines priced 3.25, 3.50, 3.75 and 4.00. The quantity is 1,
        // so each amount equals its price.
        for (int i = 1; i <= k % 7 + 1; ++i)
            lines << QStringLiteral("(%1, %2, 'K%1-%2', 'Ürün %1', 'GIDA', 1, 'ADET', %3, %3, 8, 0.5)")
                         .arg(k)
                         .arg(i)
                         .arg(k + i / 4.0, 0, 'f', 2);
    }
    return Shop{{QStringLiteral("INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, "
                                "FATFISIADEFLAG, FATFISIPTALFLAG, FATFISSATKOD, FATFISEVRAKNO1, FATFISGENTOPLAM) VALUES ") +
                     headers.join(QLatin1Char(',')),
                 QStringLiteral("INSERT INTO FATHAR (FATHARREFNO, FATHARSIRANO, FATHARSTKKOD, FATHARSTKCINS, "
                                "FATHAROZKOD1, FATHARMIKTAR, FATHARSTKBRM, FATHARFIYAT, FATHARTUTAR, FATHARKDVYUZ, "
                                "FATHARKDVTUTAR) VALUES ") +
                     lines.join(QLatin1Char(',')),
                 QStringLiteral("INSERT INTO SATPLSKART (SATPLSKOD) VALUES ('AHMET')")},
                {}};
}

// Movement k of "Merkez Kasa" on 2026-03-01: income k, expense k / 4.
Shop movementsShop(int movements) {
    // Movement k is at 08:00 plus k minutes. k = 75 gives 09:15, and k = 150 ends the day's
    // movements at 10:30.
    QStringList rows;
    for (int k = 1; k <= movements; ++k)
        rows << QStringLiteral("(%1, '2026-03-01 %2:%3:00', 'Tahsilat', 'Hareket %1', 'Merkez Kasa', %1, %4)")
                    .arg(k)
                    .arg(8 + k / 60, 2, 10, QLatin1Char('0'))
                    .arg(k % 60, 2, 10, QLatin1Char('0'))
                    .arg(k / 4.0, 0, 'f', 2);
    return Shop{{QStringLiteral("INSERT INTO Kasa (Id, Tarih, IslemTuru, Aciklama, KasaAdi, Gelir, Gider) VALUES ") +
                     rows.join(QLatin1Char(',')),
                 QStringLiteral("INSERT INTO KASAKART (KASKOD) VALUES ('Merkez Kasa')")},
                {}};
}

// If pdfinfo prints no page count, the empty capture converts to 0, and checkPages then checks no
// page at all.
int pageCount(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runProgram(QStringLiteral("pdfinfo"), {pdf}).out).captured(1).toInt();
}

// -layout keeps each printed row on one text line, so the row patterns can see a row's columns
// together. -f and -l limit the output to one page, written to stdout ("-").
QString pageText(const QString& pdf, int page) {
    return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                    QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")})
        .out;
}

// The amounts after a caption, one per column: "Devreden: 12.50" or "Devreden:  12.50  3.25".
std::optional<std::vector<double>> amountsAfter(const QString& text, const QString& caption, int columns) {
    // Escaping keeps the caption's own characters literal. Each column adds whitespace and one
    // signed two-decimal amount, e.g. "Devreden:" with 2 columns reads {12.50, 3.25}. Only the
    // first match in the text counts, and the match is case-sensitive.
    QString pattern = QRegularExpression::escape(caption);
    for (int column = 0; column < columns; ++column)
        pattern += QStringLiteral("\\s+(-?\\d+\\.\\d{2})");
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    std::vector<double> amounts;
    for (int column = 1; column <= columns; ++column)
        amounts.push_back(match.captured(column).toDouble());
    return amounts;
}

// Adds up, per column, the rows of a page that the pattern finds, each amount a capture.
std::vector<double> addRows(const QString& text, const QRegularExpression& row, int columns) {
    // Lines that do not match the row pattern, such as headers and footers, add nothing.
    std::vector<double> sums(std::size_t(columns), 0.0);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            for (int column = 0; column < columns; ++column)
                sums[std::size_t(column)] += match.captured(column + 1).toDouble();
    }
    return sums;
}

// Checks every page of the PDF; returns the grand totals the last page printed.
std::vector<double> checkPages(const QString& pdf, const QRegularExpression& row, int columns, const QString& grandCaption,
                               int* pages) {
    *pages = pageCount(pdf);
    // Running total per column, reset to each page's printed foot after that page is checked.
    std::vector<double> carried(std::size_t(columns), 0.0);
    for (int page = 1; page <= *pages; ++page) {
        const QString text = pageText(pdf, page);
        const auto brought = amountsAfter(text, QStringLiteral("Önceki sayfalardan devreden:"), columns);
        // The first page must not claim anything brought forward. A failure returns {-1}, which no
        // expected total equals.
        if (page == 1) {
            if (brought)
                return {-1};
        } else {
            // Exact equality holds because both sides are parsed from the same two-decimal texts.
            if (!brought || *brought != carried) {
                qWarning("page %d brought forward wrongly:\n%s", page, qPrintable(text));
                return {-1};
            }
        }
        const std::vector<double> printed = addRows(text, row, columns);
        for (int column = 0; column < columns; ++column)
            carried[std::size_t(column)] += printed[std::size_t(column)];
        const bool last = page == *pages;
        // Pages before the last must close with "Devreden:", and the last with the grand caption.
        // "Önceki sayfalardan devreden:" starts with a small d, so it matches neither this pattern
        // nor the contains check below.
        const auto foot = amountsAfter(text, last ? grandCaption : QStringLiteral("Devreden:"), columns);
        const bool carriesOnLast = last && text.contains(QStringLiteral("Devreden:"));
        // A last page that still prints "Devreden:" fails even when its grand total is right.
        bool adds = foot.has_value() && !carriesOnLast;
        // Half a cent absorbs the binary error of summing two-decimal doubles.
        for (int column = 0; adds && column < columns; ++column)
            adds = std::abs((*foot)[std::size_t(column)] - carried[std::size_t(column)]) < 0.005;
        if (!adds) {
            qWarning("page %d of %d does not add up to %f:\n%s", page, *pages, carried.front(), qPrintable(text));
            return {-1};
        }
        // The next page is compared with what was printed, not with the unrounded running sum.
        carried = *foot;
    }
    return carried;
}

// A detail line of the daily sales: quantity, unit, price, amount, VAT %, VAT.
const QRegularExpression kSalesLine(
    QStringLiteral("\\d+\\.\\d{3}\\s+\\S+\\s+-?\\d+\\.\\d{2}\\s+(-?\\d+\\.\\d{2})\\s+\\d+\\s+-?\\d+\\.\\d{2}\\s*$"));
// A movement of the cash register: date and time first, income and expense last.
const QRegularExpression kMovement(
    QStringLiteral("^\\s*\\d{2}\\.\\d{2}\\.\\d{4} \\d{2}:\\d{2}.*\\s(-?\\d+\\.\\d{2})\\s+(-?\\d+\\.\\d{2})\\s*$"));

// Runs a command with string-backed streams and prints its error output only when the exit code is
// nonzero.
int runReport(const std::function<int(QTextStream&, QTextStream&)>& command) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = command(outStream, errStream);
    if (code != 0)
        qWarning("%s", qPrintable(err));
    return code;
}

// Both bounds are 2026-03-01, the day on which both seeded shops put all their data.
const QStringList kDay{QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                       QStringLiteral("2026-03-01")};

} // namespace

class TestPageTotals : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Receipts split over page breaks, and a report of one page.
    void dailySalesPagesAddUp_data() {
        QTest::addColumn<int>("receipts");
        QTest::addColumn<bool>("severalPages");
        // 80 receipts must spill over page breaks; 3 must fit on one page.
        QTest::newRow("80 receipts") << 80 << true;
        QTest::newRow("3 receipts") << 3 << false;
    }

    void dailySalesPagesAddUp() {
        QFETCH(int, receipts);
        QFETCH(bool, severalPages);
        ShopFixture shop(receiptsShop(receipts));
        copyTemplates(shop.dir, {QStringLiteral("FRF/SatisRap.frf")});
        QCOMPARE(runReport([&](QTextStream& out, QTextStream& err) {
                     return runDailySalesCommand(kDay + QStringList{QStringLiteral("--pdf"), QStringLiteral("r.pdf")},
                                                 out, err);
                 }),
                 0);
        int pages = 0;
        const std::vector<double> grand = checkPages(shop.dir.filePath(QStringLiteral("r.pdf")), kSalesLine, 1,
                                                 QStringLiteral("Satırların genel toplamı:"), &pages);
        QCOMPARE(pages > 1, severalPages);
        // Rebuilds the grand total from the same formula receiptsShop uses. QCOMPARE on doubles
        // compares fuzzily, so summation order does not matter.
        double expected = 0;
        for (int k = 1; k <= receipts; ++k)
            for (int i = 1; i <= k % 7 + 1; ++i)
                expected += k + i / 4.0;
        QCOMPARE(grand.size(), std::size_t(1));
        QCOMPARE(grand.front(), expected);
    }

    void cashRegisterPagesAddUp() {
        ShopFixture shop(movementsShop(150));
        copyTemplates(shop.dir, {QStringLiteral("KasaRap.frf")});
        const TerminalContext terminal{QStringLiteral("Merkez Depo"), QString(), QStringLiteral("Merkez Kasa")};
        QCOMPARE(runReport([&](QTextStream& out, QTextStream& err) {
                     return runCashRegisterCommand(kDay + QStringList{QStringLiteral("--pdf"), QStringLiteral("k.pdf")},
                                                   terminal, out, err);
                 }),
                 0);
        int pages = 0;
        const std::vector<double> grand = checkPages(shop.dir.filePath(QStringLiteral("k.pdf")), kMovement, 2,
                                                 QStringLiteral("Genel toplam:"), &pages);
        QVERIFY(pages > 1);
        // Income 1 + … + 150 = 11325 and expense 11325 / 4 = 2831.25.
        QCOMPARE(grand, (std::vector<double>{150 * 151 / 2.0, 150 * 151 / 8.0}));
    }
};

QTEST_MAIN(TestPageTotals)
#include "test_pagetotals.moc"
