/*
 * Tests the cash register report in two layers: CashRegisterReport, which runs a Filter (start,
 * end, register, carry-forward flag) into the ADOKasaRapor1 rows and their qKasaDetay voucher
 * lines, and the TKasaRapor1 dialog, which collects that filter and opens a preview. cashBook
 * seeds a cash book whose movements sit on the edges of the tested range. range builds filters
 * that start at midnight on 2026-03-07. walk flattens rows and lines into one comparable string,
 * and tempTables checks that a run leaves no temporary table behind. Dialog tests click OkButton
 * while BoxRecorder and ModalCatcher record the message boxes and preview dialogs it opens.
 */
#include "ModalCatcher.h"

#include "config/AppError.h"
#include "reports/CashRegisterReport.h"
#include "reports/ReportStatements.h"
#include "reports/Kasarap.h"
#include "reports/engine/PreviewDialog.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace mirvak;
using namespace mirvak::test;
using cashregister::Filter;

// Lets Filter serve as a QTest data column, which movementsOfTheRange_data and QFETCH need.
Q_DECLARE_METATYPE(mirvak::cashregister::Filter)

namespace {

// Cash book of "Merkez Kasa" (Id, moment, income, expense, voucher):
//   1  2026-03-01 10:00  100      before the start
//   2  2026-03-05 09:00       30  before the start
//   3  2026-03-06 12:00   50      twelve hours before the start
//   4  2026-03-07 08:00   20       voucher 7
//   5  2026-03-07 08:00        5   same moment: Id decides
//   6  2026-03-08 00:00    1      exactly at the end
//   7  2026-03-08 09:00    2      after an end at midnight
// and one movement of "Şube Kasa" in the range; "Büyük Kasa" holds 123,456.78 before it. Voucher
// 99 has no lines; the lines of voucher 0 are what a movement without a voucher finds.
Shop cashBook() {
    // Row 9 is dated before every tested start, so it can only appear through a carried balance.
    // Row 8 lies inside the range with 999 under another register, so any sum that picks it up
    // shows at once. The X0 line under voucher 0 must never appear: every expected row without a
    // voucher shows [].
    return emptyShop().with({
        QStringLiteral(
            "INSERT INTO Kasa (Id, Tarih, IslemTuru, CariKod, Unvan, Aciklama, KasaAdi, Gelir, Gider, KaynakId) VALUES "
            "(1, '2026-03-01 10:00:00', 'Tahsilat', 'C1', 'Yılmaz Market', 'açılış', 'Merkez Kasa', 100, 0, 99),"
            "(2, '2026-03-05 09:00:00', 'Gider', '', '', 'kira', 'Merkez Kasa', 0, 30, 99),"
            "(3, '2026-03-06 12:00:00', 'Tahsilat', 'C2', 'Kaya Ltd', 'dün', 'Merkez Kasa', 50, 0, 99),"
            "(4, '2026-03-07 08:00:00', 'Satış', 'C1', 'Yılmaz Market', 'fiş 7', 'Merkez Kasa', 20, 0, 7),"
            "(5, '2026-03-07 08:00:00', 'Ödeme', 'C3', 'Demir AŞ', 'ödeme', 'Merkez Kasa', 0, 5, 99),"
            "(6, '2026-03-08 00:00:00', 'Tahsilat', 'C2', 'Kaya Ltd', 'gece', 'Merkez Kasa', 1, 0, 99),"
            "(7, '2026-03-08 09:00:00', 'Tahsilat', 'C2', 'Kaya Ltd', 'sabah', 'Merkez Kasa', 2, 0, 99),"
            "(8, '2026-03-07 10:00:00', 'Tahsilat', 'C1', 'Yılmaz Market', 'şube', 'Şube Kasa', 999, 0, 99),"
            "(9, '2026-03-01 10:00:00', 'Tahsilat', 'C9', 'Büyük Müşteri', 'büyük', 'Büyük Kasa', 123456.78, 0, 99)"),
        QStringLiteral("INSERT INTO StokKal (FisNo, StokKod, StokAdi, Miktar, Birim, Fiyat, Tutar) VALUES "
                       "(7, 'S1', 'SÜT 1L', 2, 'ADET', 5, 10), (7, 'E1', 'Ekmek', 1, 'ADET', 10, 10),"
                       "(0, 'X0', 'Fişsiz', 1, 'ADET', 1, 1)"),
        QStringLiteral("INSERT INTO KASAKART (KASKOD) VALUES ('Şube Kasa'), ('Merkez Kasa'), ('Büyük Kasa')"),
    });
}

// Start is fixed at 2026-03-07 00:00, and the default end is midnight the next day. With the
// defaults for "Merkez Kasa", only rows 4, 5 and 6 of the cash book fall inside the range.
Filter range(const QString& cashRegister, bool carryForward, const QString& to = QStringLiteral("2026-03-08T00:00:00")) {
    return {QDateTime::fromString(QStringLiteral("2026-03-07T00:00:00"), Qt::ISODate),
            QDateTime::fromString(to, Qt::ISODate), cashRegister, carryForward};
}

// Each movement as "moment description income-expense [voucher lines]".
QString walk(CashRegisterReport& data) {
    // Each line of walk's result reads like "2026-03-07 08:00:00 fiş 7 20-0 [S1,E1]".
    QStringList rows;
    // The inner loop relies on this hook: every move of ADOKasaRapor1 refills qKasaDetay with the
    // lines of the movement now current.
    data.ADOKasaRapor1().afterScroll = [&] { data.refillLines(); };
    for (bool onRow = data.ADOKasaRapor1().first(); onRow; onRow = data.ADOKasaRapor1().next()) {
        QStringList lines;
        for (bool onLine = data.qKasaDetay().first(); onLine; onLine = data.qKasaDetay().next())
            lines << data.qKasaDetay().value(QStringLiteral("StokKod")).toString();
        // QString::number drops trailing zeros, so an income of 20.0 prints as 20 and 123456.78
        // prints unchanged.
        rows << QStringLiteral("%1 %2 %3-%4 [%5]")
                    .arg(data.ADOKasaRapor1().value(QStringLiteral("Tarih")).toString(),
                         data.ADOKasaRapor1().value(QStringLiteral("Aciklama")).toString(),
                         QString::number(data.ADOKasaRapor1().value(QStringLiteral("Gelir")).toDouble()),
                         QString::number(data.ADOKasaRapor1().value(QStringLiteral("Gider")).toDouble()),
                         lines.join(QLatin1Char(',')));
    }
    // An empty report gives an empty string, which the data rows use to mean "no rows at all".
    return rows.join(QStringLiteral(" | "));
}

QString tempTables(ShopFixture& shop) {
    // Asks SQLite's temp schema for its tables; the tests expect an empty result when nothing is
    // left behind.
    return shop.column(QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type='table'"));
}

} // namespace

class TestKasarap : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale so that texts formatted through QLocale read the same on every
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Pins the SQL Server texts of the statements; the voucher-line one is built from the key
    // list, with three text columns read whole.
    void statementsKeepTheServerTexts() {
        using namespace cashregister;
        QCOMPARE(kCashRegisterList.sqlServer,
                 QStringLiteral("SELECT CAST(KASKOD AS varchar(8000)) AS KASKOD FROM KASAKART Order By KASAKART.KASKOD"));
        QCOMPARE(kBalance.sqlServer, QStringLiteral("SELECT SUM(Gelir) As SumGel, SUM(Gider) As SumGid FROM Kasa Where "
                                                    "KasaAdi=:pKasa AND Tarih<:pTar1 "));
        // The lines of a batch of vouchers, their texts read whole.
        QCOMPARE(kVoucherLines.sqlServer,
                 readWhole(QStringLiteral("SELECT * From StokKal Where FisNo ") + reportsql::keyList() + QLatin1Char(' '),
                           {QStringLiteral("StokKod"), QStringLiteral("StokAdi"), QStringLiteral("Birim")}));
    }

    void movementsOfTheRange_data() {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QString>("expected");
        // Rows 4 and 5 share one moment and come out in Id order. Row 6, exactly at the end, is
        // included. Row 3, twelve hours early, and the other register's row 8 are not.
        const QString inRange = QStringLiteral("2026-03-07 08:00:00 fiş 7 20-0 [S1,E1] | "
                                               "2026-03-07 08:00:00 ödeme 0-5 [] | "
                                               "2026-03-08 00:00:00 gece 1-0 []");
        QTest::newRow("no balance; the end at midnight leaves the later movements of that day out")
            << range(QStringLiteral("Merkez Kasa"), false) << inRange;
        // The balance counts the movement twelve hours before the start: 100 - 30 + 50.
        QTest::newRow("balance of every earlier movement, dated a day before the start, sorted first")
            << range(QStringLiteral("Merkez Kasa"), true)
            << QStringLiteral("2026-03-06 00:00:00 Devir Bakiye 120-0 [] | ") + inRange;
        // Moving the end to 09:00 brings row 7 in as the last row.
        QTest::newRow("end later that day") << range(QStringLiteral("Merkez Kasa"), false, QStringLiteral("2026-03-08T09:00:00"))
                                            << inRange + QStringLiteral(" | 2026-03-08 09:00:00 sabah 2-0 []");
        QTest::newRow("a balance of nothing is still a row")
            << range(QStringLiteral("Boş Kasa"), true) << QStringLiteral("2026-03-06 00:00:00 Devir Bakiye 0-0 []");
        // A register registered with a quote in its name, and without movements or a balance,
        // gives no rows, so run must return false.
        QTest::newRow("a quote in the register's name")
            << range(QStringLiteral("O'Kasa"), false) << QString();
    }

    // Each data row runs on a fresh shop that also registers 'Boş Kasa' and "O'Kasa"; the quote is
    // doubled in the SQL literal.
    void movementsOfTheRange() {
        QFETCH(Filter, filter);
        QFETCH(QString, expected);
        ShopFixture shop(cashBook());
        shop.runOnCompany({QStringLiteral("INSERT INTO KASAKART (KASKOD) VALUES ('Boş Kasa'), ('O''Kasa')")});
        CashRegisterReport data(shop.connection);
        // run reports true exactly when the report has rows, which the data table marks with a
        // non-empty expected string.
        QCOMPARE(data.run(filter), !expected.isEmpty());
        QCOMPARE(walk(data), expected);
        // No temporary table remains, whether the run found rows or not.
        QCOMPARE(tempTables(shop), QString());
    }

    // Row 9 is the only movement of "Büyük Kasa" and lies before the start, so the carried balance
    // row is the whole report. It must read back as exactly 123456.78.
    void aBalanceInTheHundredsOfThousandsStaysExact() {
        ShopFixture shop(cashBook());
        CashRegisterReport data(shop.connection);
        QVERIFY(data.run(range(QStringLiteral("Büyük Kasa"), true)));
        QCOMPARE(data.ADOKasaRapor1().value(QStringLiteral("Gelir")).toDouble(), 123456.78);
        QCOMPARE(data.ADOKasaRapor1().rowCount(), 1);
    }

    // A foreign temp table named KasaRapor exists before the run.
    void aTableLeftOnTheConnectionDoesNotStopARun() {
        ShopFixture shop(cashBook());
        CashRegisterReport data(shop.connection);
        // A table left on the connection by anything earlier does not stop a run.
        shop.connection.exec({{}, QStringLiteral("CREATE TEMP TABLE KasaRapor (x)")});
        QVERIFY(data.run(range(QStringLiteral("Merkez Kasa"), false)));
        // The run leaves the foreign table in place and leaves nothing of its own.
        QCOMPARE(tempTables(shop), QStringLiteral("KasaRapor"));
        QVERIFY(data.run(range(QStringLiteral("Merkez Kasa"), true)));
        // A second run works with the table still present: the balance row plus the three
        // movements makes 4.
        QCOMPARE(data.ADOKasaRapor1().rowCount(), 4);
    }

    void dialogFrameAndEditors() {
        ShopFixture shop(cashBook());
        TKasaRapor1 window(shop.connection);
        QCOMPARE(window.windowTitle(), QStringLiteral("Kasa Raporu"));
        QCOMPARE(window.Memo1->toPlainText(),
                 QStringLiteral("Kasa ile ilgili  Tahsilatlar Ödemeler Giderler gibi işlemlerin  iki Tarih arası \n"
                                "Raporlarını alabilirsiniz."));
        QVERIFY(window.Memo1->isReadOnly());
        // The dialog has no separate time editor; the date editors carry the time.
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("cxTimeEdit1")));
        // The range starts as the whole of today.
        QCOMPARE(window.cxDateEdit1->dateTime(), QDate::currentDate().startOfDay());
        QCOMPARE(window.cxDateEdit2->dateTime(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
        // At least the 120 pixels of the layout, and wide enough for the date and time it shows.
        QVERIFY(window.cxDateEdit1->width() >= 120);
        QVERIFY(window.cxDateEdit1->width() >=
                window.cxDateEdit1->fontMetrics().horizontalAdvance(window.cxDateEdit1->text()));
        QVERIFY(window.width() >= window.Memo1->fontMetrics().horizontalAdvance(
                                      window.Memo1->toPlainText().section(QLatin1Char('\n'), 0, 0)));
        QCOMPARE(window.cxComboBox1->currentText(), QStringLiteral("Merkez Kasa"));
        QVERIFY(!window.cxCheckBox1->isChecked());
        // Showing again does not reset the moments the user chose.
        window.cxDateEdit1->setDateTime(QDateTime(QDate(2026, 3, 7), QTime(6, 30)));
        window.show();
        window.hide();
        window.show();
        QCOMPARE(window.cxDateEdit1->dateTime(), QDateTime(QDate(2026, 3, 7), QTime(6, 30)));
    }

    void runShowsTheReportOrTellsThereIsNone() {
        ShopFixture shop(cashBook());
        copyTemplates(shop.dir, {QStringLiteral("KasaRap.frf")});
        BoxRecorder boxes;
        QStringList texts;
        QString title;
        std::vector<report::PreparedItem> lineAmounts;
        // The handler runs for each modal dialog caught; dynamic_cast on a reference throws
        // std::bad_cast if the dialog is not a PreviewDialog.
        ModalCatcher previews([&](QDialog& dialog) {
            const report::PreparedReport& prepared = dynamic_cast<report::PreviewDialog&>(dialog).report();
            texts = allTexts(prepared);
            title = dialog.windowTitle();
            for (const report::PreparedPage& page : prepared.pages)
                for (const report::PreparedItem& item : page.items)
                    if (prepared.styles[std::size_t(item.style)].italic && item.text.endsWith(QLatin1String(".00")))
                        lineAmounts.push_back(item); // prices and amounts of voucher lines
        });
        TKasaRapor1 window(shop.connection);
        window.show();
        // The range and carry-forward match the data test, so the preview should hold the balance
        // row and rows 4, 5 and 6.
        window.cxDateEdit1->setDateTime(QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
        window.cxDateEdit2->setDateTime(QDateTime(QDate(2026, 3, 8), QTime(0, 0)));
        window.cxCheckBox1->setChecked(true);
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        // A successful run shows no message box, only the preview.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(previews.count, 1);
        QVERIFY(texts.contains(QStringLiteral("Devir Bakiye")));
        QVERIFY(texts.contains(QStringLiteral("SÜT 1L")));
        QCOMPARE(title, QStringLiteral("Kasa Raporu"));
        QVERIFY(texts.contains(QStringLiteral("Dönem: 07.03.2026 00:00 – 08.03.2026 00:00")));
        QVERIFY(texts.contains(QStringLiteral("Kasa: Merkez Kasa")));
        // The balance row is neither income of the period nor a movement: 120 carried, 20 + 1 in,
        // 5 out, 136 at the close.
        const auto after = [&](const QString& label) { return texts.value(texts.indexOf(label) + 1); };
        QCOMPARE(after(QStringLiteral("Devir:")), QStringLiteral("120.00"));
        QCOMPARE(after(QStringLiteral("Dönem geliri:")), QStringLiteral("21.00"));
        QCOMPARE(after(QStringLiteral("Dönem gideri:")), QStringLiteral("5.00"));
        // 120 carried + 21 income - 5 expense = 136.
        QCOMPARE(after(QStringLiteral("Kapanış bakiyesi:")), QStringLiteral("136.00"));
        // The count covers the three movements and leaves out the balance row.
        QVERIFY(texts.contains(QStringLiteral("Hareket sayısı: 3")));
        // A voucher line's amount prints in its own column, left of the movement's income.
        for (const report::PreparedItem& item : lineAmounts)
            QVERIFY2(item.rect.right() <= 10 + 150, qPrintable(item.text));
        // Four items are the price and amount of S1 and E1, the two lines of voucher 7.
        QCOMPARE(lineAmounts.size(), std::size_t(4)); // two lines of voucher 7; the balance row has no voucher

        window.cxCheckBox1->setChecked(false);
        // The April range has no movements of "Şube Kasa", and with carry-forward off there is no
        // balance row either.
        window.cxComboBox1->setEditText(QStringLiteral("Şube Kasa"));
        window.cxDateEdit1->setDateTime(QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        window.cxDateEdit2->setDateTime(QDateTime(QDate(2026, 4, 2), QTime(0, 0)));
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        // No rows gives a message box instead of a second preview.
        QCOMPARE(boxes.lastText(), QStringLiteral("İşlem Bulunamadı"));
        QCOMPARE(previews.count, 1);
        // A run that finds nothing still leaves no temporary table.
        QCOMPARE(tempTables(shop), QString());

        // A register's name in other letters finds it; a name that is no register's is refused.
        window.cxComboBox1->setEditText(QStringLiteral("merkez kasa"));
        window.cxDateEdit1->setDateTime(QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
        window.cxDateEdit2->setDateTime(QDateTime(QDate(2026, 3, 8), QTime(0, 0)));
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(previews.count, 2);
        QVERIFY(texts.contains(QStringLiteral("Kasa: Merkez Kasa")));
        // Even with carry-forward on, which would otherwise yield a balance row, an unknown name
        // opens no preview. The message lists the registers in name order.
        window.cxComboBox1->setEditText(QStringLiteral("Yok Kasa"));
        window.cxCheckBox1->setChecked(true);
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(previews.count, 2);
        QCOMPARE(boxes.lastText(), QStringLiteral("Kasa bulunamadı: Yok Kasa (olanlar: Büyük Kasa, Merkez Kasa, Şube Kasa)"));
    }

    // Today's date is written into the rows, so the test works against the dialog's default range.
    void theDefaultRangeFindsTodaysMovementsAndAReversedRangeIsTold() {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        ShopFixture shop(emptyShop().with({QStringLiteral(
            "INSERT INTO Kasa (Id, Tarih, IslemTuru, KasaAdi, Gelir, Gider) VALUES (1, '%1 10:00:00', 'Tahsilat', "
            "'Merkez Kasa', 5, 0), (2, '%1 23:59:30', 'Tahsilat', 'Merkez Kasa', 7, 0)").arg(today),
            QStringLiteral("INSERT INTO KASAKART (KASKOD) VALUES ('Merkez Kasa')")}));
        copyTemplates(shop.dir, {QStringLiteral("KasaRap.frf")});
        BoxRecorder boxes;
        int movements = 0;
        ModalCatcher previews([&](QDialog& dialog) {
            movements = int(allTexts(dynamic_cast<report::PreviewDialog&>(dialog).report()).count(QStringLiteral("Tahsilat")));
        });
        TKasaRapor1 window(shop.connection);
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        // The movement at 23:59:30 counts because the default end is 23:59:59.
        QCOMPARE(movements, 2); // the whole of today, its last minute included
        // Start one minute after the end must be refused before anything runs.
        window.cxDateEdit1->setDateTime(window.cxDateEdit2->dateTime().addSecs(60));
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
        // Only the first click opened a preview.
        QCOMPARE(previews.count, 1);
    }

    void aRunAfterAFailedRunWorks() {
        ShopFixture shop(cashBook());
        copyTemplates(shop.dir, {QStringLiteral("KasaRap.frf")});
        BoxRecorder boxes;
        ModalCatcher previews;
        TKasaRapor1 window(shop.connection);
        window.cxDateEdit1->setDateTime(QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
        window.cxDateEdit2->setDateTime(QDateTime(QDate(2026, 3, 8), QTime(0, 0)));
        window.cxCheckBox1->setChecked(true);
        // Hiding the cash table makes the first run fail with one message box.
        shop.connection.exec({{}, QStringLiteral("ALTER TABLE Kasa RENAME TO KasaEski")});
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(previews.count, 0);
        shop.connection.exec({{}, QStringLiteral("ALTER TABLE KasaEski RENAME TO Kasa")});
        shop.connection.exec({{}, QStringLiteral("ALTER TABLE StokKal RENAME TO StokKalEski")});
        // The cash table is back, so this run gets past the report's own table and fails on the
        // voucher lines.
        QTest::mouseClick(window.OkButton, Qt::LeftButton); // fails on the voucher lines, after the table
        QCOMPARE(boxes.count(), 2);
        // The failed run still removes the temporary table it had created.
        QCOMPARE(tempTables(shop), QString());
        shop.connection.exec({{}, QStringLiteral("ALTER TABLE StokKalEski RENAME TO StokKal")});
        // With both tables restored, the same dialog state runs through to a preview without a new
        // box.
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(previews.count, 1);
    }

    void firstShowingListsTheCashRegisters() {
        // The terminal's settings name a register, "Depo Kasa", that KASAKART does not hold.
        TerminalFixture terminal(cashBook(), "[Param]\nKasa=Depo Kasa\n");
        terminal.show();
        auto* list = terminal.windows->KasaRapor1()->cxComboBox1;
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        // The list holds the KASAKART codes in name order.
        QCOMPARE(names, (QStringList{QStringLiteral("Büyük Kasa"), QStringLiteral("Merkez Kasa"), QStringLiteral("Şube Kasa")}));
        // The configured name becomes the current text even though no list entry matches it.
        QCOMPARE(list->currentText(), QStringLiteral("Depo Kasa"));
    }
};

QTEST_MAIN(TestKasarap)
#include "test_kasarap.moc"
