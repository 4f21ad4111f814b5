/*
 * Tests the account search window TCariBul1 and the statement builders customerSearch,
 * allCustomers and customerPattern. The builders are compared as SQL text and bindings. The window
 * is driven through Edit1 (code), Edit2 (title) and the grid DBGrid1, against a ShopFixture seeded
 * with accountRows() or, in the last two tests, a RecordingTdsServer reached through a Connection.
 * Typing in either edit reruns the search, FormActivate lists by what the edits hold, and a failed
 * query shows a box and empties the grid.
 */
#include "backoffice/Caribul.h"
#include "backoffice/CustomerSearch.h"
#include "data/Connection.h"
#include "support/RecordingTdsServer.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <atomic>

using namespace mirvak;
using mirvak::test::BoxRecorder;
using mirvak::test::ShopFixture;

namespace {

// The select list shared by all three statements; each address column is a subquery on address
// item 1 of the account aliased ZEO.
const QString kSelectList = QStringLiteral(
    " CARKOD Kod,CARUNVAN as Unvan,(SELECT ADRADRES1 FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND "
    "ADRITEMNO=1)as "
    "Adres1,(SELECT ADRADRES2 FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as Adres2,(SELECT "
    "ADRADRES3 "
    "FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as Adres3,(SELECT ADRTEL1 FROM ADRESLER Where "
    "ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as Telefon,(SELECT ADRTEL2 FROM ADRESLER Where ADRKOD1=ZEO.CARKOD "
    "AND "
    "ADRITEMNO=1)as Gsm,(SELECT ADRIL FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as "
    "Sehir,CAROZKOD1 as "
    "Grup,CARVERDAIRE as Vdairesi,CARVERHESNO as Vno ,CARBORCTOP as Borc ,CARALACAKTOP as Alacak,CARBAKIYE "
    "AS "
    "Bakiye,CARYETKILI3 AS Plasiyer from CARKART ZEO ");

// Accounts: 120.01 "AYŞE TEKSTİL" and 120.02 "KARAAYŞE GIDA" with first addresses, 320.01
// "D'ARCY İTHALAT" (a quote in its title, no address), 120.03 "ayşe küçük" in lower case.
QStringList accountRows() {
    // The doubled quote in 'D''ARCY İTHALAT' is SQL escaping and is stored as one quote; 'AYşE'
    // keeps a lower-case ş among capitals, which the case tests rely on. 120.01 has two addresses,
    // and only item 1 should reach the grid.
    return {QStringLiteral(
                "INSERT INTO CARKART (CARKOD, CARUNVAN, CAROZKOD1, CARBAKIYE) VALUES "
                "('120.01', 'AYşE TEKSTİL', 'TOPTAN', 1500.5), ('120.02', 'KARAAYşE GIDA', 'PERAKENDE', 0),"
                "('320.01', 'D''ARCY İTHALAT', 'TEDARİK', -250), ('120.03', 'ayşe küçük', '', 0)"),
            QStringLiteral("INSERT INTO ADRESLER (ADRKOD1, ADRITEMNO, ADRTEL1, ADRTEL2, ADRIL) VALUES "
                           "('120.01', 1, '0212 555 10 10', '0532 111 22 33', 'İSTANBUL'),"
                           "('120.01', 2, '0216 000 00 00', '', 'KOCAELİ'),"
                           "('120.02', 1, '0232 444 00 00', '', 'İZMİR')")};
}

// Reads a column's display text through the grid's model, so the result follows the grid's current
// filter and sort.
QStringList gridColumn(QTableView* grid, int column) {
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

// Members are built in declaration order: the seeded shop first, then the window on its
// connection, then the findChild lookups on that window.
struct Window {
    ShopFixture shop{test::searchShop().with(accountRows())};
    TCariBul1 window{shop.connection};
    QLineEdit* edit1 = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QLineEdit* edit2 = window.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    QTableView* grid = window.findChild<QTableView*>(QStringLiteral("DBGrid1"));
};

} // namespace

class TestCariBul : public QObject {
    Q_OBJECT

private slots:
    void statements();
    void patterns_data();
    void patterns();
    void activationListsAllAccounts();
    void gridShowsTheColumnsOfTheFirstAddress();
    void twoFirstAddressesShowTheLowestWhole();
    void typingNarrowsByCodeOrTitle();
    void quoteInTextIsOnlyCompared();
    void enterInTitleMovesToListAndEnterThereConfirms();
    void databaseErrorShowsBoxAndEmptiesList();
    void turkishLettersMatchWhateverTheirCase_data();
    void turkishLettersMatchWhateverTheirCase();
    void fieldsAreLabelledAndBalancesRead();
    void sqlServerGetsTheTypedPatternBoundAsVarchar();
    void sqlServerListCutOffHalfWayIsAnError();
};

void TestCariBul::statements() {
    // SQL Server reads the account's texts whole.
    const QStringList texts{
        QStringLiteral("CARKOD"),      QStringLiteral("CARUNVAN"),    QStringLiteral("ADRADRES1"),
        QStringLiteral("ADRADRES2"),   QStringLiteral("ADRADRES3"),   QStringLiteral("ADRTEL1"),
        QStringLiteral("ADRTEL2"),     QStringLiteral("ADRIL"),       QStringLiteral("CAROZKOD1"),
        QStringLiteral("CARVERDAIRE"), QStringLiteral("CARVERHESNO"), QStringLiteral("CARYETKILI3")};
    // Builds the expected SQL Server text by passing the raw statement through readWhole over the
    // listed text columns.
    const auto sent = [&](const QString& text) {
        return twinsAgreeing(readWhole(text, texts), {}).sqlServer;
    };
    // The spaces around Where and after :pDesen are part of the expected text, so the code and
    // title forms differ in spacing as well as in column.
    QCOMPARE(
        customerSearch(CustomerField::Code, QStringLiteral("120")).text.sqlServer,
        sent(QStringLiteral("Select ") + kSelectList + QStringLiteral("   Where ZEO.CARKOD Like :pDesen  ")));
    QCOMPARE(
        customerSearch(CustomerField::Title, QStringLiteral("a")).text.sqlServer,
        sent(QStringLiteral("Select ") + kSelectList + QStringLiteral(" Where ZEO.CARUNVAN Like :pDesen  ")));
    QCOMPARE(allCustomers().text.sqlServer,
             sent(QStringLiteral("Select ") + kSelectList + QStringLiteral("  ")));
    // Listing all accounts binds nothing, while each search binds exactly one pattern (see
    // patterns()).
    QVERIFY(allCustomers().bindings.empty());
}

void TestCariBul::patterns_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    // Without a star the typed text is a prefix: 120 becomes 120%.
    QTest::newRow("beginning") << "120"
                               << "120%";
    QTest::newRow("star alone: every non-null value") << "*"
                                                      << "%%";
    QTest::newRow("star: anywhere, Turkish capitals") << "*ayşe"
                                                      << "%AYŞE%";
    QTest::newRow("Turkish rules: i becomes İ") << "çiğdem"
                                                << "ÇİĞDEM%";
    QTest::newRow("quote stays a quote") << "d'arcy"
                                         << "D'ARCY%";
    // The cut happens before % is added: 300 x's give 255 X's plus %, 256 characters in all.
    QTest::newRow("300 characters: the first 255") << QString(300, 'x') << QString(255, 'X') + "%";
    // The star itself is not counted: the 257 characters after it are cut to 255, that is 254 A's
    // and one B, then wrapped in %.
    QTest::newRow("star and 300 characters: 255 from the second") << "*" + QString(254, 'a') + "bcd"
                                                                  << "%" + QString(254, 'A') + "B%";
}

void TestCariBul::patterns() {
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    // The title search binds the same pattern customerPattern returns, as its single binding.
    QCOMPARE(customerPattern(typed), pattern);
    const CustomerStatement statement = customerSearch(CustomerField::Title, typed);
    QCOMPARE(statement.bindings.size(), std::size_t(1));
    QCOMPARE(statement.bindings.front().second.toString(), pattern);
}

void TestCariBul::activationListsAllAccounts() {
    Window w;
    w.window.show();
    w.window.activateWindow();
    // Waiting for activation lets the activation handler fill the grid; the first row, 120.01,
    // then counts as the chosen account.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QCOMPARE(w.grid->model()->rowCount(), 4);
    QCOMPARE(w.window.chosenAccount().value_or(QString()), QStringLiteral("120.01"));
}

void TestCariBul::gridShowsTheColumnsOfTheFirstAddress() {
    Window w;
    // FormActivate is called directly, without showing the window, to fill the grid.
    w.window.FormActivate();
    QStringList headings;
    for (int c = 0; c < w.grid->model()->columnCount(); ++c)
        headings << w.grid->model()->headerData(c, Qt::Horizontal).toString();
    // Of the select list, only these seven columns are shown, under headings of their own; column
    // 4 is Gsm and column 5 is Şehir.
    QCOMPARE(headings, (QStringList{"Kod", "Ünvan", "Grup", "Telefon", "Gsm", "Şehir", "Bakiye"}));
    // 120.01's second address (KOCAELİ) never shows; 320.01 and 120.03 have no address and show
    // empty text.
    QCOMPARE(gridColumn(w.grid, 5), (QStringList{"İSTANBUL", "İZMİR", "", ""}));
    QCOMPARE(gridColumn(w.grid, 4), (QStringList{"0532 111 22 33", "", "", ""}));
}

// An account with two first addresses shows the one SQL Server's TOP 1 ... ORDER BY takes: the
// lowest address, every column of it from the same row.
void TestCariBul::twoFirstAddressesShowTheLowestWhole() {
    ShopFixture shop{test::searchShop().with(
        accountRows() +
        QStringList{QStringLiteral("INSERT INTO CARKART (CARKOD, CARUNVAN) VALUES ('130.01', 'ZEYNEP BAKKAL')"),
                    QStringLiteral("INSERT INTO ADRESLER (ADRKOD1, ADRITEMNO, ADRADRES1, ADRTEL1, ADRIL) VALUES "
                                   "('130.01', 1, 'B SOKAK', '0111', 'VAN'), ('130.01', 1, 'A SOKAK', '0999', 'ADANA')")})};
    TCariBul1 window{shop.connection};
    auto* grid = window.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // 130 narrows the list to the one account 130.01.
    test::typeText(window.findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("130"));
    // Both rows have ADRITEMNO 1; phone and city both come from the A SOKAK row, not one column
    // from each row.
    QCOMPARE(gridColumn(grid, 3), QStringList{QStringLiteral("0999")});
    QCOMPARE(gridColumn(grid, 5), QStringList{QStringLiteral("ADANA")});
}

void TestCariBul::typingNarrowsByCodeOrTitle() {
    Window w;
    w.window.FormActivate();
    // keyClicks types one character at a time, so each key reruns the search; 120.0 matches three
    // codes.
    QTest::keyClicks(w.edit1, "120.0");
    QCOMPARE(gridColumn(w.grid, 0), (QStringList{"120.01", "120.02", "120.03"}));
    // Appending 2 makes 120.02, which matches one code.
    QTest::keyClicks(w.edit1, "2");
    QCOMPARE(gridColumn(w.grid, 0), (QStringList{"120.02"}));

    // The title search replaces the code filter; lower-case Latin letters are capitalised, so
    // "*ay" finds "AYşE" and "KARAAYşE", and SQLite (like the server) ignores ASCII case.
    test::typeText(w.edit2, QStringLiteral("*ay"));
    // typeText appends to the edit, so after the next call Edit2 holds *ayş, which still finds all
    // three in either case.
    QCOMPARE(gridColumn(w.grid, 0), (QStringList{"120.01", "120.02", "120.03"}));
    test::typeText(w.edit2, QStringLiteral("ş"));
    QCOMPARE(gridColumn(w.grid, 0), (QStringList{"120.01", "120.02", "120.03"}));

    // Typing in the code edit again: the code filter alone.
    QTest::keyClick(w.edit1, Qt::Key_Backspace);
    // Backspace leaves 120.0 in Edit1, and the three codes return whatever Edit2 holds.
    QCOMPARE(gridColumn(w.grid, 0), (QStringList{"120.01", "120.02", "120.03"}));
    w.edit1->clear();
    // An empty Edit1 lists all four accounts.
    QCOMPARE(w.grid->model()->rowCount(), 4);

    // An activation with a title left in Edit2 lists by the title.
    w.edit2->setText(QStringLiteral("KARA"));
    w.edit1->setText(QStringLiteral("320"));
    // Edit1 holds 320, yet only the KARA title prefix decides, giving 120.02.
    w.window.FormActivate();
    QCOMPARE(gridColumn(w.grid, 0), (QStringList{"120.02"}));
}

void TestCariBul::quoteInTextIsOnlyCompared() {
    Window w;
    BoxRecorder boxes;
    // d'arcy is bound as a value, so its quote raises no error and matches 320.01's title.
    QTest::keyClicks(w.edit2, "d'arcy");
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(gridColumn(w.grid, 0), (QStringList{"320.01"}));
    // The text is compared as a title; no title starts with it, so the list is empty and no box
    // appears.
    w.edit2->setText(QStringLiteral("x' OR '1'='1"));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(w.grid->model()->rowCount(), 0);
    // 300 A's are cut to 255 and match nothing, still without a box.
    w.edit2->setText(QString(300, 'A'));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(w.grid->model()->rowCount(), 0);
}

void TestCariBul::enterInTitleMovesToListAndEnterThereConfirms() {
    Window w;
    QSignalSpy chosen(&w.window, &TCariBul1::accountChosen);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.edit2->setFocus();
    // kara is upper-cased and matches only KARAAYşE, 120.02.
    QTest::keyClicks(w.edit2, "kara");
    QTest::keyClick(w.edit2, Qt::Key_Return);
    // Return in Edit2 moves focus into the grid and keeps the window open.
    QVERIFY(w.grid->hasFocus());
    QVERIFY(w.window.isVisible());
    // Return in the grid hides the window and emits accountChosen once with the current row's
    // code.
    QTest::keyClick(w.grid, Qt::Key_Return);
    QVERIFY(!w.window.isVisible());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.front().front().toString(), QStringLiteral("120.02"));
    QCOMPARE(w.edit2->text(), QStringLiteral("kara")); // the texts survive the closing
}

void TestCariBul::databaseErrorShowsBoxAndEmptiesList() {
    Window w;
    w.window.FormActivate();
    QCOMPARE(w.grid->model()->rowCount(), 4);
    // With ADRESLER gone, the address subqueries of the next search fail.
    w.shop.connection.exec({QStringLiteral("DROP TABLE ADRESLER"), QStringLiteral("DROP TABLE ADRESLER")});
    BoxRecorder boxes;
    QTest::keyClicks(w.edit1, "1");
    // The single keystroke's search fails with one error box, and the grid is emptied rather than
    // keeping the four rows.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QCOMPARE(w.grid->model()->rowCount(), 0);
}

void TestCariBul::turkishLettersMatchWhateverTheirCase_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("şeyma") << "şeyma" << QStringList{"330.01"};
    // Typed lower or upper case, Ş finds the same account.
    QTest::newRow("ŞEYMA") << "ŞEYMA" << QStringList{"330.01"};
    QTest::newRow("*a.ş.") << "*a.ş." << QStringList{"330.02"};
    QTest::newRow("*A.Ş.") << "*A.Ş." << QStringList{"330.02"};
    QTest::newRow("*güneş") << "*güneş" << QStringList{"330.02"};
    // Without a star, ayşe is a prefix: it finds AYşE TEKSTİL and ayşe küçük but not KARAAYşE.
    QTest::newRow("ayşe and AYşE") << "ayşe" << QStringList{"120.01", "120.03"};
}

// The embedded database folds Turkish letters as the server's Turkish collation does.
void TestCariBul::turkishLettersMatchWhateverTheirCase() {
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    ShopFixture shop(test::searchShop().with(
        accountRows() << QStringLiteral(
            "INSERT INTO CARKART (CARKOD, CARUNVAN) VALUES ('330.01', 'ŞEYMA ÖZTÜRK'), "
            "('330.02', 'GÜNEŞ GIDA A.Ş.')")));
    TCariBul1 window(shop.connection);
    test::typeText(window.findChild<QLineEdit*>(QStringLiteral("Edit2")), typed);
    QStringList found = gridColumn(window.findChild<QTableView*>(QStringLiteral("DBGrid1")), 0);
    // Sorted, because the grid's row order is not what this test checks.
    found.sort();
    QCOMPARE(found, codes);
}

void TestCariBul::fieldsAreLabelledAndBalancesRead() {
    // Balances are formatted by the default locale, so it is set to Turkish here and put back to C
    // at the end.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    Window w;
    w.window.FormActivate();
    QCOMPARE(w.window.findChild<QLabel*>(QStringLiteral("Label1"))->buddy(), w.edit1);
    QCOMPARE(w.window.findChild<QLabel*>(QStringLiteral("Label2"))->buddy(), w.edit2);
    QCOMPARE(w.window.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("&Kod:"));
    // A negative balance with a leading minus, never in brackets; the phone column shows it whole.
    QCOMPARE(gridColumn(w.grid, 6), (QStringList{"₺1.500,50", "₺0,00", "-₺250,00", "₺0,00"}));
    w.window.resize(940, 460);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Column 4 (Gsm) is at least as wide as the longest phone number it holds.
    QVERIFY(w.grid->columnWidth(4) >=
            w.grid->fontMetrics().horizontalAdvance(QStringLiteral("0532 111 22 33")));
    // A click on "Bakiye" sorts by the amount; Enter then confirms the row on top.
    QTest::mouseClick(w.grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(w.grid->horizontalHeader()->sectionViewportPosition(6) + 5, 5));
    // The click lands 5 pixels into the Bakiye section's header. The first sort direction is not
    // fixed here, so the checks read whichever end holds the lowest balance.
    const bool ascending = w.grid->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
    QCOMPARE(gridColumn(w.grid, 6).at(ascending ? 0 : 3), QStringLiteral("-₺250,00"));
    QCOMPARE(gridColumn(w.grid, 6).at(ascending ? 3 : 0), QStringLiteral("₺1.500,50"));
    const QString top = gridColumn(w.grid, 0).front();
    // Making the top row current makes chosenAccount return its code, the one Enter would confirm.
    w.grid->setCurrentIndex(w.grid->model()->index(0, 0));
    QCOMPARE(w.window.chosenAccount().value_or(QString()), top);
    QLocale::setDefault(QLocale::c());
}

// Against SQL Server (the recording stand-in, through QODBC + FreeTDS) the window sends the typed
// title as a bound varchar in the server's code page, upper-cased by the Turkish rules, its "[" matched as itself by the statement,
// and lists the accounts the server answers.
void TestCariBul::sqlServerGetsTheTypedPatternBoundAsVarchar() {
    test::RecordingTdsServer server;
    server.answer(QStringLiteral("FROM CARKART"),
                  test::TdsRows{{{QStringLiteral("Kod"), 8000}, {QStringLiteral("Unvan"), 8000}},
                                {{QStringLiteral("120.01"), QStringLiteral("AYŞE [A] TEKSTİL")}}});
    Connection connection(QStringLiteral("caribul"));
    connection.open(server.settings());
    TCariBul1 window(connection);
    auto* edit2 = window.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* grid = window.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    window.FormActivate();
    // Drops the requests FormActivate sent, so last below is the typed search.
    server.clearRecords();
    // Typed *ayşe [i is expected as %AYŞE [İ% in cp1254: the star gives the leading %, and i
    // becomes İ. REPLACE turns each [ into [[], which LIKE reads as a literal [, so the title
    // holding [A] is listed.
    test::typeText(edit2, QStringLiteral("*ayşe [i"));
    QCOMPARE(gridColumn(grid, 1), QStringList{QStringLiteral("AYŞE [A] TEKSTİL")});
    const test::TdsRequest last = server.requestsFor(QStringLiteral("FROM CARKART")).last();
    QVERIFY2(last.statement.contains(QStringLiteral("ZEO.CARUNVAN LIKE REPLACE(@P1,'[','[[]')")),
             qPrintable(last.statement));
    // One parameter, sent as BigVarChar rather than a wide-character type.
    QCOMPARE(last.parameterTypes(), QList<int>{test::tdstype::BigVarChar});
    // Two first addresses do not fail the statement (error 512): every column from the lowest one.
    QCOMPARE(last.statement.count(QStringLiteral("CAST((SELECT TOP 1 ADR")), 6);
    // Six subqueries, one per address column, each taking the first row in the same order.
    QCOMPARE(last.statement.count(QStringLiteral(" ORDER BY ADRADRES1,ADRADRES2,ADRADRES3,ADRTEL1,ADRTEL2,ADRIL)")), 6);
    // Upper-cased by the Turkish rules: under a Turkish collation "I" does not match "İ".
    QCOMPARE(last.parameters.first().value, test::toCp1254(QStringLiteral("%AYŞE [İ%")));
}

// A list the server cuts off half way is no list: the box says so, the list stays empty, and the
// next search runs on a new connection.
void TestCariBul::sqlServerListCutOffHalfWayIsAnError() {
    test::RecordingTdsServer server;
    test::TdsRows accounts{{{QStringLiteral("Kod"), 50}, {QStringLiteral("Unvan"), 50}}, {}};
    for (int i = 0; i < 400; ++i)
        accounts.rows << QStringList{QStringLiteral("120.%1").arg(i), QStringLiteral("MÜŞTERİ %1").arg(i)};
    // Only the first request is cut; exchange returns true once, and every later request gets the
    // full rows.
    std::atomic<bool> cutOnce = true;
    server.answer(QStringLiteral("FROM CARKART"), [&](const test::TdsRequest&) -> test::TdsAnswer {
        if (cutOnce.exchange(false))
            return test::TdsCut{accounts, 100};
        return accounts;
    });
    Connection connection(QStringLiteral("caribul-cut"));
    connection.open(server.settings());
    BoxRecorder boxes;
    TCariBul1 window(connection);
    auto* grid = window.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    window.FormActivate();
    // The activation's list was cut: one box and no rows, not a partial list.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(grid->model()->rowCount(), 0);
    test::typeText(window.findChild<QLineEdit*>(QStringLiteral("Edit2")), QStringLiteral("m"));
    // The next search lists all 400 accounts.
    QCOMPARE(grid->model()->rowCount(), 400);
    // Two logins: the first connection and the one the search after the cut opened.
    QCOMPARE(server.logins().size(), 2);
}

QTEST_MAIN(TestCariBul)
#include "test_caribul.moc"
