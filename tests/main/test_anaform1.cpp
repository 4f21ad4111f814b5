/*
 * Drives the main look-up window and checks what a user sees and what ends up in files and message
 * boxes. Cases cover the layout, startup on SQLite and against an unreachable or silent SQL
 * Server, look-ups by barcode, code and description pattern, pasted control characters, database
 * errors, menus gated by the manager flag, window placement kept in mirvak.INI, the clock timer
 * and the on-screen keyboard. Most cases build a Terminal over the fixture shop, show it (which
 * connects), then scan text and read the memo, unit, price and the message boxes that the
 * fixture's recorder caught. Cases that need their own DBConfig.INI or mirvak.INI make a
 * WorkingDir and a WindowSet directly, with a BoxRecorder of their own.
 */
#include "app/WindowSet.h"
#include "backoffice/Fiyatdegis.h"
#include "backoffice/ChangeCalculator.h"
#include "backoffice/Paraustu.h"
#include "config/IniFile.h"
#include "config/ProgramVersion.h"
#include "main/Anaform1.h"
#include "main/CurrencyEdit.h"
#include "main/StatusPanels.h"
#include "params/Paramform.h"
#include "search/Bulform.h"
#include "support/RecordingTdsServer.h"
#include "support/StandInAnswers.h"
#include "support/TerminalFixture.h"

#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace mirvak;

namespace {

// The information text a failed look-up shows; lookUp compares the last recorded box against it.
const QString kNotFound = QStringLiteral("Ürün Tanımlı Değil!");

using Terminal = test::TerminalFixture;

// Hidden menus are left out and '&' markers removed, so the manager-flag tests compare exactly the
// titles a user can see.
QStringList visibleMenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* action : bar->actions())
        if (action->isVisible())
            titles << action->text().remove(QLatin1Char('&'));
    return titles;
}

// Activates a window and waits until the application agrees.
bool activate(QWidget* window) {
    // qWaitForWindowActive returns false if the window manager does not hand over activation in
    // time, so callers wrap this in QVERIFY.
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class TestAnaform1 : public QObject {
    Q_OBJECT

private slots:
    void layoutOfTheLookupScreen();
    void startupOnSqliteConnectsAndFillsTheStatusBar();
    void startupWithUnreachableServerShowsOneErrorWithoutPassword();
    void silentServerEndsInTheErrorBoxAndTheWindowStaysUsable();
    void aConnectionFileThatCannotBeRewrittenIsReportedAndScansWork();
    void lookUp_data();
    void lookUp();
    void pastedControlCharactersAreDropped_data();
    void pastedControlCharactersAreDropped();
    void enterInAnEmptyFieldDoesNothing();
    void databaseErrorKeepsTheTrimmedTextSelected_data();
    void databaseErrorKeepsTheTrimmedTextSelected();
    void quoteInTheLiveDepotIsOnlyAValue();
    void chosenProductIsLookedUpAsIfEntered();
    void chosenLongCodeIsLookedUpWhole_data();
    void chosenLongCodeIsLookedUpWhole();
    void managerFlagDecidesTheMenus_data();
    void managerFlagDecidesTheMenus();
    void parametersSaveShowsOrHidesTheReturnEntry();
    void parametersSaveMovesTheDepotPanel();
    void operationsMenuOpensTheBackOfficeWindows();
    void priceChangeAndChangeCalculatorStartFromTheProductOnScreen();
    void windowStateRoundTrip_data();
    void windowStateRoundTrip();
    void positionOnNoScreenMovesToTheTopLeft();
    void unwritableWindowStateIsReportedAndTheWindowCloses();
    void clockStopsWhileAnotherWindowIsActiveAndGoesOnAfter();
    void productSearchOpensModallyAndTheClockGoesOnAfter();
    void aboutShowsTheCaptionBetweenModuleAndMakerLines();
    void theKeysMenuTheKeyboardAndTheCalculatorDoWhatTheySay();
    void eachKeyOfTheKeyboardTypesWhereItStands();
};

void TestAnaform1::layoutOfTheLookupScreen() {
    // std::nullopt builds the terminal without a shop database, so the form is checked as
    // constructed, before any connection fills it.
    Terminal terminal(std::nullopt);
    TBarkodForm1* form = terminal.form();
    QCOMPARE(form->windowTitle(), QStringLiteral("ZIRVO->MIRVAK 1.34"));
    QCOMPARE(form->size(), QSize(1362, 883));
    auto* pages = terminal.child<QTabWidget>(QStringLiteral("PageControl1"));
    QCOMPARE(pages->count(), 1);
    QCOMPARE(pages->tabText(0), QStringLiteral("Perakende Satış"));

    QCOMPARE(terminal.entry()->maxLength(), 20);
    QCOMPARE(terminal.child<QLabel>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Stok [CİNSİ KOD BARKOD] Ara"));
    QCOMPARE(terminal.child<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("Fiyat"));
    QCOMPARE(terminal.child<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Birim"));
    auto* price = terminal.child<CurrencyEdit>(QStringLiteral("cxCurrencyEdit6"));
    QCOMPARE(price->value(), 0.0);
    QVERIFY(price->font().bold());
    // A lower bound only: a larger font still passes.
    QVERIFY(price->font().pixelSize() >= 67);
    QCOMPARE(price->palette().color(QPalette::Text).red(), 0xe0);
    QVERIFY(price->alignment() & Qt::AlignRight);
    QCOMPARE(terminal.child<QPlainTextEdit>(QStringLiteral("Memo1"))->font().pixelSize(), 67);
    QCOMPARE(terminal.child<QLineEdit>(QStringLiteral("Edit6"))->isReadOnly(), true);
    QVERIFY(terminal.child<QLineEdit>(QStringLiteral("Edit6"))->isHidden()); // no salesperson, no empty box

    StatusPanels* status = terminal.statusBar();
    QCOMPARE(status->panelCount(), 10);
    const QStringList texts = {QStringLiteral("Firma:"), QStringLiteral("[]->[]"),
                               QStringLiteral("Depo:"),  QStringLiteral("D-01"),
                               QStringLiteral("Tarih:"), QStringLiteral(":::::"),
                               QStringLiteral("Saat:"),  QStringLiteral("00:00:00"),
                               QStringLiteral("Yazı:"),  QString()};
    // Widths are compared only after the form is exposed, once the panels have been laid out.
    const QList<int> widths = {50, 400, 50, 110, 50, 200, 50, 70, 50, 50};
    for (int i = 0; i < 10; ++i)
        QCOMPARE(status->panelText(i), texts.at(i));
    form->show(); // without a database: one error box, and the panels keep their design texts
    QVERIFY(QTest::qWaitForWindowExposed(form));
    for (int i = 0; i < 10; ++i)
        QCOMPARE(status->panel(i)->width(), widths.at(i));
    QCOMPARE(status->height(), 26);
    QCOMPARE(terminal.child<StatusPanels>(QStringLiteral("StatusBar2"))->height(), 19);

    QStringList menus;
    for (QAction* action : form->menuBar()->actions())
        menus << action->text().remove(QLatin1Char('&'));
    QCOMPARE(menus,
             (QStringList{QStringLiteral("Ayarlar"), QStringLiteral("İşlemler"), QStringLiteral("Rapor"),
                          QStringLiteral("Tuşlar"), QStringLiteral("Yardım"), QStringLiteral("Çıkış")}));
    QStringList help;
    for (QAction* action : terminal.child<QMenu>(QStringLiteral("Yardm1"))->actions())
        help << action->text().remove(QLatin1Char('&'));
    QCOMPARE(help, (QStringList{QStringLiteral("Hakkında"), QStringLiteral("Hesap Makinesi"),
                                QStringLiteral("Sanal Klavye")}));

    QStringList popup;
    for (QAction* action : terminal.child<QMenu>(QStringLiteral("PopupMenu1"))->actions())
        popup << (action->isSeparator() ? QStringLiteral("-") : action->text().remove(QLatin1Char('&')));
    QCOMPARE(popup, (QStringList{QStringLiteral("Düzenle"), QStringLiteral("Fiyat Değiştir"),
                                 QStringLiteral("-"), QStringLiteral("Satır Sil"), QStringLiteral("-"),
                                 QStringLiteral("Nakit"), QStringLiteral("Pos"), QStringLiteral("Cari"),
                                 QStringLiteral("Vazgeç"), QStringLiteral("Değişim"), QStringLiteral("İade"),
                                 QStringLiteral("-"), QStringLiteral("Ayarları Kaydet")}));
    // The return entry exists in the popup but starts hidden, with F12 already bound;
    // parametersSaveShowsOrHidesTheReturnEntry shows and hides it.
    QVERIFY(!terminal.child<QAction>(QStringLiteral("ade1"))->isVisible());
    QCOMPARE(terminal.child<QAction>(QStringLiteral("ade1"))->shortcut(), QKeySequence(Qt::Key_F12));
}

void TestAnaform1::startupOnSqliteConnectsAndFillsTheStatusBar() {
    // The settings bytes are encoded as windows-1254, so the Turkish letters in Satici and Depo
    // must be decoded from that code page to match.
    Terminal terminal(test::lookupShop(), QStringEncoder("windows-1254")
                          .encode(QStringLiteral("[Param]\r\nSatici=AYŞE YILMAZ\r\nDepo=Şube Depo\r\n")));
    // Read before show, so the salesperson is applied when the window is built, not on connect.
    QCOMPARE(terminal.child<QLineEdit>(QStringLiteral("Edit6"))->text(), QStringLiteral("AYŞE YILMAZ"));
    terminal.show();
    QCOMPARE(terminal.boxes.count(), 0);
    // No box and an open connection: show is what connects, and the panels below then carry the
    // company and the chosen depot.
    QVERIFY(terminal.form()->ADOConnection2().isOpen());
    QCOMPARE(terminal.statusBar()->panelText(1), QStringLiteral("company"));
    QCOMPARE(terminal.statusBar()->panelText(3), QStringLiteral("Şube Depo"));
    QVERIFY(terminal.statusBar()->panelText(5) != QStringLiteral(":::::"));
    QVERIFY(terminal.statusBar()->panelText(7) != QStringLiteral("00:00:00"));
    QVERIFY(QTest::qWaitForWindowActive(terminal.form()));
    // Focus arrives through later activation events, so the check retries until it holds.
    QTRY_VERIFY(terminal.entry()->hasFocus());
}

void TestAnaform1::startupWithUnreachableServerShowsOneErrorWithoutPassword() {
    test::WorkingDir dir;
    // Port 1 on the local host is expected to refuse; the Parola value holds a semicolon, and the
    // check below makes sure no part of it reaches the error text.
    dir.writeFile(QStringLiteral("DBConfig.INI"),
                  "[MSSQL]\r\nSunucu=127.0.0.1,1\r\nParola=Gizli;Parola\r\n"
                  "CString1=Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=2;\r\n");
    test::BoxRecorder boxes;
    WindowSet windows(dir.filePath(QStringLiteral("mirvak.INI")));
    windows.BarkodForm1->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.BarkodForm1));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QVERIFY(!boxes.lastText().contains(QStringLiteral("Gizli")));
    QVERIFY(windows.BarkodForm1->isVisible());
    auto* status = windows.BarkodForm1->findChild<StatusPanels*>(QStringLiteral("StatusBar1"));
    // After the failed connect the company and depot panels keep their design texts.
    QCOMPARE(status->panelText(1), QStringLiteral("[]->[]"));
    QCOMPARE(status->panelText(3), QStringLiteral("D-01"));
}

// A server that accepts and never answers: the error box says it did not answer, and each later
// look-up tries again and says the same (the run's own time limit is what catches a hang).
void TestAnaform1::silentServerEndsInTheErrorBoxAndTheWindowStaysUsable() {
    test::WorkingDir dir;
    // Connect Timeout=1 keeps the wait for the silent server short.
    const test::SilentServer server;
    dir.writeFile(
        QStringLiteral("DBConfig.INI"),
        QStringLiteral("[MSSQL]\r\nSunucu=127.0.0.1,%1\r\n"
                       "CString1=Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=1;\r\n")
            .arg(server.port())
            .toLatin1());
    test::BoxRecorder boxes;
    WindowSet windows(dir.filePath(QStringLiteral("mirvak.INI")));
    windows.BarkodForm1->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.BarkodForm1));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QVERIFY2(boxes.lastText().contains(QStringLiteral("yanıt vermedi")), qPrintable(boxes.lastText()));
    // Confirms the terminal did reach the silent server, so the error comes from its silence
    // rather than from a refused connection.
    QVERIFY(server.waitForCaller(0));

    auto* entry = windows.BarkodForm1->findChild<QLineEdit*>(QStringLiteral("cxEdit1"));
    QTest::keyClicks(entry, QStringLiteral("8690000000011"));
    QTest::keyClick(entry, Qt::Key_Return);
    // The scan tries to connect again and fails the same way, adding one more error box.
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.boxes().back().kind, BoxRequest::Kind::Error);
    QVERIFY2(boxes.lastText().contains(QStringLiteral("yanıt vermedi")), qPrintable(boxes.lastText()));
    // The failed look-up leaves the typed barcode in the entry.
    QCOMPARE(entry->text(), QStringLiteral("8690000000011"));
}

// A DBConfig.INI the terminal can read but not write back (a full disk, a file made read-only):
// the failed write is reported at start, and the terminal connects with what it read.
void TestAnaform1::aConnectionFileThatCannotBeRewrittenIsReportedAndScansWork() {
    Terminal terminal;
    {
        // The limit lasts only for show, so only the rewrite of DBConfig.INI at start fails; the
        // scan below runs without it.
        const test::FileSizeLimit noRoom(0);
        terminal.show();
    }
    QCOMPARE(terminal.boxes.count(), 1);
    QCOMPARE(terminal.boxes.lastText(), QStringLiteral("Unable to write to ./DBConfig.INI."));
    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.memo(), QStringLiteral("KIRMIZI ELMA"));
    // The count stays at 1: the failed rewrite is reported once and a scan adds nothing.
    QCOMPARE(terminal.boxes.count(), 1);
}

void TestAnaform1::lookUp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("price");
    // Before each case the second barcode of YEŞİL ELMA, a pack of six, is on screen: not found
    // keeps it, with the pack's size beside its price.
    const QString previous = QStringLiteral("YEŞİL ELMA");
    const QString previousUnit = QStringLiteral("6 KG");
    QTest::newRow("barcode") << "8690000000011" << true << "KIRMIZI ELMA"
                             << "KG" << 24.90;
    // Card 1002 has two barcodes, so its code alone is not found, and the pack barcode stays on
    // screen.
    QTest::newRow("code of a card with two barcodes") << "1002" << false << previous << previousUnit << 27.0;
    QTest::newRow("code of a card without barcode") << "1004" << true << "DANA KIYMA"
                                                    << "KG" << 0.0;
    QTest::newRow("description prefix") << "DANA K" << true << "DANA KIYMA"
                                        << "KG" << 0.0;
    // The text is a prefix of both 1005 and 1006, so it picks no single card.
    QTest::newRow("prefix of two cards") << "ÇİKOLATA" << false << previous << previousUnit << 27.0;
    QTest::newRow("prefix of one card") << "ÇİKOLATALI" << true << "ÇİKOLATALI GOFRET"
                                        << "ADET" << 7.25;
    // Blanks match every card, which counts as not found rather than as the first card.
    QTest::newRow("blanks only match every card") << "   " << false << previous << previousUnit << 27.0;
    QTest::newRow("blanks around a barcode") << "  8690000000042  " << true << "O'NEIL ÇAY"
                                             << "ADET" << 89.75;
    QTest::newRow("quote in a code") << "Q'1" << true << "O'NEIL ÇAY"
                                     << "ADET" << 89.75;
    // The quote and the OR clause stay part of the value and match nothing.
    QTest::newRow("quote that would end a literal")
        << "1' OR '1'='1" << false << previous << previousUnit << 27.0;
    QTest::newRow("underscore wildcard in the description") << "ZEYT_N" << true << "ZEYTİNYAĞI 1 LT"
                                                            << "ADET" << 349.0;
    // As a code "A_1" is taken literally and does not match AX1, while the description pattern
    // above treats "_" as one character.
    QTest::newRow("underscore is no wildcard for a code")
        << "A_1" << false << previous << previousUnit << 27.0;
    QTest::newRow("percent wildcard in the description") << "%IRMIZI" << true << "KIRMIZI ELMA"
                                                         << "KG" << 24.90;
    QTest::newRow("barcode of a missing card")
        << "8690000000099" << false << previous << previousUnit << 27.0;
}

void TestAnaform1::lookUp() {
    QFETCH(QString, typed);
    QFETCH(bool, found);
    QFETCH(QString, memo);
    QFETCH(QString, unit);
    QFETCH(double, price);
    Terminal terminal;
    terminal.show();
    // The pack barcode of YEŞİL ELMA goes on screen first, so a not-found case can be seen keeping
    // it, unit "6 KG" included.
    terminal.scan(QStringLiteral("8690000000035"));
    QCOMPARE(terminal.memo(), QStringLiteral("YEŞİL ELMA"));
    QCOMPARE(terminal.price(), 27.0);

    terminal.scan(typed);
    QCOMPARE(terminal.memo(), memo);
    QCOMPARE(terminal.unit(), unit);
    QCOMPARE(terminal.price(), price);
    // The entry is cleared after the look-up whether the product was found or not.
    QCOMPARE(terminal.entry()->text(), QString());
    if (found) {
        QCOMPARE(terminal.boxes.count(), 0);
    } else {
        QCOMPARE(terminal.boxes.count(), 1);
        QCOMPARE(terminal.boxes.boxes().front().kind, BoxRequest::Kind::Information);
        QCOMPARE(terminal.boxes.boxes().front().caption, QStringLiteral("MIRVAK"));
        QCOMPARE(terminal.boxes.lastText(), kNotFound);
    }
}

void TestAnaform1::pastedControlCharactersAreDropped_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("memo"); // empty: not found
    // Dropping the NUL leaves "ÇİKOLATALIX", which names no card; this shows the NUL is removed
    // rather than ending the text at "ÇİKOLATALI".
    QTest::newRow("NUL after a prefix of one card")
        << QStringLiteral("ÇİKOLATALI") + QChar(0) + QStringLiteral("X") << QString();
    // With the NUL dropped, "%GOFRET" matches only ÇİKOLATALI GOFRET's description.
    QTest::newRow("NUL after a wildcard")
        << QStringLiteral("%") + QChar(0) + QStringLiteral("GOFRET") << QStringLiteral("ÇİKOLATALI GOFRET");
    QTest::newRow("control inside a barcode")
        << QStringLiteral("8690\u0001000000011") << QStringLiteral("KIRMIZI ELMA");
    QTest::newRow("non-character inside a description")
        << QStringLiteral("DANA K\ufffeIY\uffffMA") << QStringLiteral("DANA KIYMA");
    // The tab and the line end go, leaving "1004", DANA KIYMA's code.
    QTest::newRow("tab and line end around a code")
        << QStringLiteral("\t1004\r\n") << QStringLiteral("DANA KIYMA");
}

// A scanner never sends control characters, but a paste can carry them: the look-up drops them.
void TestAnaform1::pastedControlCharactersAreDropped() {
    QFETCH(QString, pasted);
    QFETCH(QString, memo);
    Terminal terminal;
    terminal.show();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(terminal.entry(), Qt::Key_V, Qt::ControlModifier);
    // The entry keeps the pasted text as it is; the characters are dropped only when the look-up
    // reads it.
    QCOMPARE(terminal.entry()->text(), pasted);
    QTest::keyClick(terminal.entry(), Qt::Key_Return);
    QCOMPARE(terminal.memo(), memo);
    // Only the not-found case raises a box; a cleaned-up match raises none.
    QCOMPARE(terminal.boxes.count(), memo.isEmpty() ? 1 : 0);
}

void TestAnaform1::enterInAnEmptyFieldDoesNothing() {
    Terminal terminal;
    terminal.show();
    terminal.scan(QStringLiteral("8690000000011"));
    // An empty scan is just Enter in an empty field: no box, and the previous product stays.
    terminal.scan(QString());
    QCOMPARE(terminal.boxes.count(), 0);
    QCOMPARE(terminal.memo(), QStringLiteral("KIRMIZI ELMA"));
    QCOMPARE(terminal.price(), 24.90);
    // Other keys only type.
    QTest::keyClick(terminal.entry(), Qt::Key_Tab);
    QTest::keyClicks(terminal.entry(), QStringLiteral("1001"));
    QCOMPARE(terminal.boxes.count(), 0);
    QCOMPARE(terminal.memo(), QStringLiteral("KIRMIZI ELMA"));
}

void TestAnaform1::databaseErrorKeepsTheTrimmedTextSelected_data() {
    QTest::addColumn<bool>("sqlServer");
    QTest::newRow("SQLite") << false;
    QTest::newRow("SQL Server") << true;
}

// After the error box the entry keeps the trimmed text, selected: the next scan replaces it
// instead of being appended to it.
void TestAnaform1::databaseErrorKeepsTheTrimmedTextSelected() {
    QFETCH(bool, sqlServer);
    // The server is built in both rows but used only by the SQL Server row; lookupPart is the
    // piece of statement text that tells a look-up from other requests.
    test::RecordingTdsServer server;
    const QString lookupPart = QStringLiteral(" AS Barkod,");
    server.answer(lookupPart, [](const test::TdsRequest& request) {
        return test::lookupRows(QStringLiteral("KIRMIZI ELMA"), request.statement, QStringLiteral("24.90"));
    });
    // The SQLite row uses the fixture shop; the SQL Server row starts without one and points
    // DBConfig.INI at the recording server.
    Terminal terminal(sqlServer ? std::nullopt : std::optional<test::Shop>(test::lookupShop()));
    if (sqlServer)
        server.settings(1).writeBack(terminal.dir.filePath(ConnectionSettings::filePath()));
    terminal.show();
    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.price(), 24.90);
    if (sqlServer) {
        server.clearAnswers();
        // Error 208 with a message naming STKBARKOD; the SQLite row gets a similar failure by
        // dropping the table, so both rows expect that name in the box.
        server.answer(lookupPart, test::TdsError{208, QStringLiteral("Invalid object name 'STKBARKOD'.")});
    } else {
        test::runOnFile(test::kShopCompanyFile, {QStringLiteral("DROP TABLE STKBARKOD")});
    }
    // The text is set with a tab, blanks and a carriage return around the code; the entry is
    // expected to hold "1004" after the error.
    terminal.entry()->setText(QStringLiteral("\t 1004 \r"));
    QTest::keyClick(terminal.entry(), Qt::Key_Return);
    QCOMPARE(terminal.boxes.count(), 1);
    QCOMPARE(terminal.boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QVERIFY(terminal.boxes.lastText().contains(QStringLiteral("STKBARKOD")));
    QCOMPARE(terminal.entry()->text(), QStringLiteral("1004"));
    QCOMPARE(terminal.entry()->selectedText(), QStringLiteral("1004"));
    QCOMPARE(terminal.memo(), QStringLiteral("KIRMIZI ELMA"));
    // The failed look-up leaves the previous product and price on screen.
    QCOMPARE(terminal.price(), 24.90);

    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.boxes.count(), 2);
    // The entry holds only the new barcode, not "1004" with it appended, because the selected text
    // was replaced.
    QCOMPARE(terminal.entry()->text(), QStringLiteral("8690000000011"));
    if (sqlServer)
        QCOMPARE(server.requestsFor(lookupPart).last().parameters.at(2).text(), QStringLiteral("8690000000011"));
}

void TestAnaform1::quoteInTheLiveDepotIsOnlyAValue() {
    // The depot comes from the parameters window's field at the moment of the look-up.
    Terminal terminal;
    terminal.show();
    auto* depot = terminal.windows->ParamForm1()->findChild<QComboBox*>(QStringLiteral("cxComboBox1"));
    QVERIFY(depot);
    // The depot text holds a quote and an OR clause; the look-up still finds the product with no
    // box, so the depot is only a value.
    depot->setEditText(QStringLiteral("X' OR '1'='1"));
    QCOMPARE(terminal.windows->ParamForm1()->depot(), QStringLiteral("X' OR '1'='1"));
    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.boxes.count(), 0);
    QCOMPARE(terminal.memo(), QStringLiteral("KIRMIZI ELMA"));
}

void TestAnaform1::chosenProductIsLookedUpAsIfEntered() {
    Terminal terminal;
    terminal.show();
    // A queued call runs from the event loop, so QTRY_COMPARE waits until the product appears.
    QMetaObject::invokeMethod(terminal.form(), "showChosenProduct", Qt::QueuedConnection,
                              Q_ARG(QString, QStringLiteral("8690000000073")));
    QTRY_COMPARE(terminal.memo(), QStringLiteral("ÇİKOLATALI GOFRET"));
    QCOMPARE(terminal.price(), 7.25);
    QCOMPARE(terminal.entry()->text(), QString());
}

void TestAnaform1::chosenLongCodeIsLookedUpWhole_data() {
    QTest::addColumn<QString>("code");
    // Longer than the entry field's 20 characters; the first 20 name no card.
    QTest::newRow("24 characters") << QStringLiteral("UZUNKOD-2024-ABCDEFGHIJK");
    QTest::newRow("40 characters") << QStringLiteral("UZUNKOD-4040-ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
}

void TestAnaform1::chosenLongCodeIsLookedUpWhole() {
    QFETCH(QString, code);
    Terminal terminal;
    // The long-code card is added to the fixture's company file before show connects to it.
    test::runOnFile(test::kShopCompanyFile,
                    {QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM) VALUES ('%1', 'UZUN KODLU "
                                    "ÜRÜN', 'PAKET')")
                         .arg(code)});
    terminal.show();
    QMetaObject::invokeMethod(terminal.form(), "showChosenProduct", Qt::QueuedConnection,
                              Q_ARG(QString, code));
    QTRY_COMPARE(terminal.memo(), QStringLiteral("UZUN KODLU ÜRÜN"));
    QCOMPARE(terminal.unit(), QStringLiteral("PAKET"));
    QCOMPARE(terminal.boxes.count(), 0);
    QCOMPARE(terminal.entry()->text(), QString());
}

void TestAnaform1::managerFlagDecidesTheMenus_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("manager");
    QTest::newRow("default") << QByteArray() << true;
    QTest::newRow("off") << QByteArray("[Param]\r\nYonetici=0\r\n") << false;
    // A word is not a number and falls back to the default, so the manager menus stay.
    QTest::newRow("a word counts as the default") << QByteArray("[Param]\r\nYonetici=false\r\n") << true;
}

void TestAnaform1::managerFlagDecidesTheMenus() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, manager);
    Terminal terminal(std::nullopt, settings);
    QStringList expected = {QStringLiteral("Ayarlar"), QStringLiteral("İşlemler"), QStringLiteral("Rapor"),
                            QStringLiteral("Tuşlar"),  QStringLiteral("Yardım"),   QStringLiteral("Çıkış")};
    if (!manager) {
        expected.removeAll(QStringLiteral("İşlemler"));
        expected.removeAll(QStringLiteral("Rapor"));
    }
    QCOMPARE(visibleMenuTitles(terminal.form()->menuBar()), expected);
}

void TestAnaform1::parametersSaveShowsOrHidesTheReturnEntry() {
    Terminal terminal(std::nullopt);
    QAction* ade1 = terminal.child<QAction>(QStringLiteral("ade1"));
    // Emits the parameters window's signal directly, without going through its save.
    emit terminal.windows->ParamForm1()->managerFlagSaved(true);
    QVERIFY(ade1->isVisible());
    emit terminal.windows->ParamForm1()->managerFlagSaved(false);
    QVERIFY(!ade1->isVisible());
    // With the flag off, İşlemler and Rapor are hidden, leaving 4 of the 6 titles.
    QCOMPARE(visibleMenuTitles(terminal.form()->menuBar()).count(), 4);
}

void TestAnaform1::parametersSaveMovesTheDepotPanel() {
    Terminal terminal;
    terminal.show();
    QCOMPARE(terminal.statusBar()->panelText(3), QStringLiteral("Merkez Depo"));
    TParamForm1* params = terminal.windows->ParamForm1();
    params->findChild<QComboBox*>(QStringLiteral("cxComboBox1"))->setEditText(QStringLiteral("Şube Depo"));
    // ToolButton1 saves the parameters; the depot panel then follows the new depot.
    params->findChild<QToolButton*>(QStringLiteral("ToolButton1"))->click();
    QCOMPARE(terminal.boxes.count(), 0);
    // The panel names the depot the look-up now reads.
    QCOMPARE(terminal.statusBar()->panelText(3), QStringLiteral("Şube Depo"));
    QCOMPARE(params->depot(), QStringLiteral("Şube Depo"));
}

void TestAnaform1::operationsMenuOpensTheBackOfficeWindows() {
    Terminal terminal;
    terminal.show();
    // Menu entry and the window it shows.
    const QList<std::pair<QString, QString>> entries = {
        {QStringLiteral("CariBul1"), QStringLiteral("CariBul1")},
        {QStringLiteral("Birimler1"), QStringLiteral("BirimForm1")},
        {QStringLiteral("GrupTanmlar1"), QStringLiteral("GrupTanim1")},
        {QStringLiteral("zelKod11"), QStringLiteral("OzelKod1")},
        {QStringLiteral("Hareketler1"), QStringLiteral("HareketForm1")},
        {QStringLiteral("GunlukSatislar1"), QStringLiteral("GunlukSatis1")},
        {QStringLiteral("GunlukHesapMenu1"), QStringLiteral("GunlukHesap1")},
        {QStringLiteral("DepartmanRapMenu1"), QStringLiteral("DepartmanRap1")},
        {QStringLiteral("KasaRapo1"), QStringLiteral("KasaRapor1")},
    };
    // Each window is found by object name among the set's windows and closed before the next entry
    // is tried.
    for (const auto& [action, name] : entries) {
        terminal.child<QAction>(action)->trigger();
        const auto& all = terminal.windows->windows();
        const auto window = std::find_if(all.begin(), all.end(), [&](QWidget* w) { return w->objectName() == name; });
        QVERIFY2(window != all.end() && (*window)->isVisible(), qPrintable(action));
        (*window)->close();
    }
    QCOMPARE(terminal.boxes.count(), 0);

    terminal.child<QAction>(QStringLiteral("TeraziDosyas1"))->trigger();
    // The fixture shop has no weighed products: the scale gets an empty file, and is told so.
    QVERIFY(QFileInfo::exists(terminal.dir.filePath(QStringLiteral("CASTerazi.PLU"))));
    QVERIFY(terminal.dir.readFile(QStringLiteral("CASTerazi.PLU")).isEmpty());
    // The first box is this one, since the entries above raised none.
    QCOMPARE(terminal.boxes.boxes().front().text, QStringLiteral("Dosya Oluşturuldu"));
}

void TestAnaform1::priceChangeAndChangeCalculatorStartFromTheProductOnScreen() {
    Terminal terminal;
    terminal.show();
    // Nothing on screen yet: the price change says so, the change calculator starts from 0.
    QTest::keyClick(terminal.form(), Qt::Key_F8);
    QCOMPARE(terminal.boxes.count(), 1);
    QCOMPARE(terminal.boxes.lastText(), TFiyatDegis1::noProductText());

    terminal.scan(QStringLiteral("8690000000035")); // YEŞİL ELMA, the barcode of price number 2: 27,00
    QCOMPARE(terminal.price(), 27.0);
    auto* priceChange = terminal.windows->FiyatDegis1();
    // The timer fires while F8 is still being handled, which is how the test reaches the price
    // change window; it checks the window opened on card 1002 and enters a new price.
    QTimer::singleShot(0, priceChange, [priceChange] {
        QCOMPARE(priceChange->findChild<QLineEdit*>(QStringLiteral("cxTextEdit1"))->text(), QStringLiteral("1002"));
        auto* price = priceChange->findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit1"));
        price->setText(QStringLiteral("26.50"));
        QTest::keyClick(price, Qt::Key_Return);
    });
    QTest::keyClick(terminal.form(), Qt::Key_F8);
    // The new price is in the database and the screen shows it.
    QCOMPARE(terminal.price(), 26.5);
    QCOMPARE(terminal.memo(), QStringLiteral("YEŞİL ELMA"));

    auto* change = terminal.windows->ParaUstu1();
    QString due;
    // The "?" differs from the expected empty text, so the check fails if the timer callback never
    // ran.
    QString changeShown = QStringLiteral("?");
    QTimer::singleShot(0, change, [change, &due, &changeShown] {
        due = change->findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit1"))->text();
        changeShown = change->findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit2"))->text();
        change->reject();
    });
    terminal.child<QAction>(QStringLiteral("ParaUst1"))->trigger();
    // amountFromText parses the shown due amount, so the check does not depend on its currency
    // formatting.
    QCOMPARE(amountFromText(due), std::optional<double>(26.5));
    QCOMPARE(changeShown, QString()); // nothing received yet: no change to show
}

// The placement stored at close is the one the next start shows: a normal rectangle, or a
// maximised window over the normal rectangle it came from.
void TestAnaform1::windowStateRoundTrip_data() {
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

void TestAnaform1::windowStateRoundTrip() {
    QFETCH(bool, maximised);
    test::WorkingDir dir;
    test::writeShop(test::lookupShop());
    test::BoxRecorder boxes;
    const QString path = dir.filePath(QStringLiteral("mirvak.INI"));
    // Left 10, Top 20, Right 610, Bottom 420 give the 600×400 rectangle at (10, 20) checked below.
    dir.writeFile(QStringLiteral("mirvak.INI"),
                  "[AnaForm1]\r\nLeft=10\r\nTop=20\r\nRight=610\r\nBottom=420\r\n");
    {
        WindowSet windows(path);
        windows.BarkodForm1->show();
        QCOMPARE(windows.BarkodForm1->geometry(), QRect(10, 20, 600, 400));
        if (maximised) {
            windows.BarkodForm1->showMaximized();
            QTRY_VERIFY(windows.BarkodForm1->isMaximized());
        } else {
            windows.BarkodForm1->setGeometry(30, 40, 700, 500);
        }
        windows.BarkodForm1->close();
    }
    const IniFile ini(path);
    QCOMPARE(ini.readString(QStringLiteral("AnaForm1"), QStringLiteral("Saved"), {}), QStringLiteral("1"));
    QCOMPARE(ini.readString(QStringLiteral("AnaForm1"), QStringLiteral("Maximized"), {}),
             maximised ? QStringLiteral("1") : QStringLiteral("0"));
    // Normal: 30 + 700 = 730; maximised: the normal rectangle's 610 is stored, not the maximised
    // one.
    QCOMPARE(ini.readInteger(QStringLiteral("AnaForm1"), QStringLiteral("Right"), 0), maximised ? 610 : 730);
    {
        WindowSet windows(path);
        windows.BarkodForm1->show();
        if (maximised) {
            QTRY_VERIFY(windows.BarkodForm1->isMaximized());
            QCOMPARE(windows.BarkodForm1->normalGeometry(), QRect(10, 20, 600, 400));
        } else {
            QCOMPARE(windows.BarkodForm1->geometry(), QRect(30, 40, 700, 500));
            QVERIFY(!windows.BarkodForm1->isMaximized());
        }
    }
    QCOMPARE(boxes.count(), 0);
}

void TestAnaform1::positionOnNoScreenMovesToTheTopLeft() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // 5000 pixels past the primary screen's right edge, a position on no screen.
    const int left = screen.right() + 5000;
    const QByteArray stored =
        QStringLiteral("[AnaForm1]\r\nSaved=1\r\nLeft=%1\r\nTop=100\r\nRight=%2\r\nBottom=500\r\n")
            .arg(left)
            .arg(left + 640)
            .toLatin1();
    Terminal terminal(test::lookupShop(), stored);
    terminal.show();
    QCOMPARE(terminal.form()->pos(), QPoint(0, 0));
    // Only the position moves: Right − Left = 640 and Bottom − Top = 400 are kept.
    QCOMPARE(terminal.form()->size(), QSize(640, 400));
}

void TestAnaform1::unwritableWindowStateIsReportedAndTheWindowCloses() {
    test::WorkingDir dir;
    test::writeShop(test::lookupShop());
    test::BoxRecorder boxes;
    // "plain" is a file, so the settings path inside it cannot be written.
    dir.writeFile(QStringLiteral("plain"), "a file, no folder");
    const QString path = dir.filePath(QStringLiteral("plain/mirvak.INI"));
    WindowSet windows(path);
    windows.BarkodForm1->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.BarkodForm1));
    QVERIFY(windows.BarkodForm1->close());
    QVERIFY(!windows.BarkodForm1->isVisible());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QCOMPARE(boxes.lastText(), QStringLiteral("Unable to write to %1.").arg(path));
    // The close still goes ahead after the error, and Timer1 is left stopped.
    QVERIFY(!windows.BarkodForm1->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

void TestAnaform1::clockStopsWhileAnotherWindowIsActiveAndGoesOnAfter() {
    Terminal terminal;
    terminal.show();
    QVERIFY(QTest::qWaitForWindowActive(terminal.form()));
    QVERIFY(terminal.clock()->isActive());

    QWidget other;
    other.show();
    QVERIFY(activate(&other));
    QVERIFY(!terminal.clock()->isActive());

    QVERIFY(activate(terminal.form()));
    QVERIFY(terminal.clock()->isActive());
    QTRY_VERIFY(terminal.entry()->hasFocus());
    // Overwrites the time panel, then fires timeout directly, so the test sees the clock write it
    // again without waiting a second.
    terminal.statusBar()->setPanelText(7, QStringLiteral("--"));
    QVERIFY(QMetaObject::invokeMethod(terminal.clock(), "timeout")); // the next second
    QVERIFY(terminal.statusBar()->panelText(7) != QStringLiteral("--"));
}

void TestAnaform1::productSearchOpensModallyAndTheClockGoesOnAfter() {
    Terminal terminal;
    terminal.show();
    QVERIFY(QTest::qWaitForWindowActive(terminal.form()));
    TBulForm1* search = terminal.windows->BulForm1();
    // The callback runs while the modal search window is open; modal starts false and clockRan
    // starts true, so the checks after open fail if the callback never ran.
    const auto openAndClose = [&](const std::function<void()>& open) {
        bool modal = false;
        bool clockRan = true;
        QTimer::singleShot(0, search, [&] {
            QTRY_VERIFY(search->isVisible() && QApplication::activeWindow() == search);
            modal = search->isModal();
            clockRan = terminal.clock()->isActive();
            search->reject();
        });
        open();
        QVERIFY(modal);
        QVERIFY(!clockRan);
        QVERIFY(activate(terminal.form())); // the window manager hands the focus back
        QVERIFY(terminal.clock()->isActive());
    };
    openAndClose([&] { terminal.child<QToolButton>(QStringLiteral("SpeedButton3"))->click(); });
    openAndClose([&] { terminal.child<QAction>(QStringLiteral("cxEdit1Button"))->trigger(); });
}

void TestAnaform1::aboutShowsTheCaptionBetweenModuleAndMakerLines() {
    Terminal terminal(std::nullopt);
    terminal.form()->Hakknda1Click();
    QCOMPARE(terminal.boxes.count(), 1);
    const QStringList lines = terminal.boxes.lastText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QApplication::applicationFilePath());
    QCOMPARE(lines.at(1), QStringLiteral("ZIRVO->MIRVAK 1.34"));
    // The version once more, beside the maker: the build's own, which the caption need not be.
    QVERIFY2(lines.at(2).endsWith(QStringLiteral(", sürüm ") + mirvak::programVersion()), qPrintable(lines.at(2)));
    QCOMPARE(lines.at(2).count(mirvak::programVersion()), 1);
}

void TestAnaform1::theKeysMenuTheKeyboardAndTheCalculatorDoWhatTheySay() {
    Terminal terminal;
    terminal.show();
    QStringList keys;
    // Keeps the first word of each entry, the key it names.
    for (QAction* entry : terminal.child<QMenu>(QStringLiteral("Yazdr1"))->actions())
        keys << entry->text().remove(QLatin1Char('&')).section(QLatin1Char(' '), 0, 0);
    QCOMPARE(keys, (QStringList{QStringLiteral("Enter"), QStringLiteral("Enter"), QStringLiteral("↑"), QStringLiteral("F8"),
                                QStringLiteral("Esc"), QStringLiteral("Ctrl+Alt+Y")}));

    // "K" shows the keyboard below the page, in the search window too; its keys type into the
    // entry field and its Enter looks up.
    QWidget* keyboard = terminal.child<QWidget>(QStringLiteral("OnScreenKeyboard1"));
    QVERIFY(keyboard->isHidden());
    terminal.child<QToolButton>(QStringLiteral("SpeedButton7"))->click();
    QVERIFY(keyboard->isVisible());
    QVERIFY(terminal.child<QAction>(QStringLiteral("SanalKlavye1"))->isChecked());
    QVERIFY(
        !terminal.windows->BulForm1()->findChild<QWidget*>(QStringLiteral("OnScreenKeyboard1"))->isHidden());
    // A, X and 1 type "AX1", and the keyboard's Enter looks it up: ZEYTİNYAĞI 1 LT at 349,00.
    for (const char* key : {"KeyA", "KeyX", "Key1", "KeyEnter"})
        keyboard->findChild<QToolButton*>(QString::fromLatin1(key))->click();
    QCOMPARE(terminal.memo(), QStringLiteral("ZEYTİNYAĞI 1 LT"));
    QCOMPARE(terminal.price(), 349.0);
    // Ç and İ, then one erase, leaves "Ç".
    for (const char* key : {"KeyÇ", "Keyİ", "KeyBackspace"})
        keyboard->findChild<QToolButton*>(QString::fromUtf8(key))->click();
    QCOMPARE(terminal.entry()->text(), QStringLiteral("Ç"));
    terminal.child<QAction>(QStringLiteral("SanalKlavye1"))->trigger();
    QVERIFY(keyboard->isHidden());

    // With no calculator program on the system, the menu says so instead of doing nothing.
    const QByteArray path = qgetenv("PATH");
    // PATH points only at the test directory, so no calculator program can be found; the old value
    // is put back right after the trigger.
    qputenv("PATH", terminal.dir.path().toLocal8Bit());
    terminal.child<QAction>(QStringLiteral("HesapMakinesi1"))->trigger();
    qputenv("PATH", path);
    QCOMPARE(terminal.boxes.count(), 1);
    QCOMPARE(terminal.boxes.lastText(),
             QStringLiteral("Bu bilgisayarda hesap makinesi programı bulunamadı."));
}

// A touch lands on whatever key is drawn at its place: each key is clicked at its own position on
// the screen, through the widget found there, and must type its own letter. With the keyboard
// open the entry field and its prompt keep their size.
void TestAnaform1::eachKeyOfTheKeyboardTypesWhereItStands() {
    Terminal terminal;
    terminal.show();
    QLineEdit* entry = terminal.entry();
    auto* prompt = terminal.child<QLabel>(QStringLiteral("Label1"));
    const QSize entrySize = entry->size();
    const int entryFont = entry->font().pixelSize();
    terminal.child<QToolButton>(QStringLiteral("SpeedButton7"))->click();
    QWidget* keyboard = terminal.child<QWidget>(QStringLiteral("OnScreenKeyboard1"));
    QVERIFY(QTest::qWaitForWindowExposed(terminal.form()));
    QTRY_VERIFY(keyboard->isVisible());
    QCOMPARE(entry->size(), entrySize);
    QCOMPARE(entry->font().pixelSize(), entryFont);
    QVERIFY2(prompt->width() >= prompt->fontMetrics().horizontalAdvance(prompt->text()),
             qPrintable(QStringLiteral("prompt %1 px for %2 px of text")
                            .arg(prompt->width())
                            .arg(prompt->fontMetrics().horizontalAdvance(prompt->text()))));

    const QList<QToolButton*> keys = keyboard->findChildren<QToolButton*>();
    // 45 keys: rows of 10, 12, 11 and 9, plus 3 more.
    QCOMPARE(keys.size(), 10 + 12 + 11 + 9 + 3);
    for (QToolButton* key : keys) {
        const QString name = key->objectName();
        // Enter and Backspace type no letter; they are touched in the sequence after the loop.
        if (name == QStringLiteral("KeyEnter") || name == QStringLiteral("KeyBackspace"))
            continue;
        entry->clear();
        // childAt returns the topmost widget at the key's centre; any other widget there means a
        // key is covered.
        QWidget* touched = keyboard->childAt(key->geometry().center());
        QVERIFY2(touched == key, qPrintable(name + QStringLiteral(" is covered by ") +
                                            (touched ? touched->objectName() : QStringLiteral("nothing"))));
        QTest::mouseClick(touched, Qt::LeftButton, Qt::NoModifier, touched->rect().center());
        // KeySpace types a blank; each other key types its own label.
        const QString typed = name == QStringLiteral("KeySpace") ? QStringLiteral(" ") : key->text();
        QCOMPARE(entry->text(), typed);
    }
    // The erase key and "Ara" at their places: Ç typed, erased, then a look-up.
    const auto touch = [&](const char* name) {
        auto* key = keyboard->findChild<QToolButton*>(QString::fromUtf8(name));
        QWidget* touched = keyboard->childAt(key->geometry().center());
        QCOMPARE(touched, static_cast<QWidget*>(key));
        QTest::mouseClick(touched, Qt::LeftButton, Qt::NoModifier, touched->rect().center());
    };
    entry->clear();
    // Ç is typed and erased, leaving the entry empty, then "AX1" and Enter look up ZEYTİNYAĞI 1
    // LT.
    for (const char* name : {"KeyÇ", "KeyBackspace", "KeyA", "KeyX", "Key1", "KeyEnter"})
        touch(name);
    QCOMPARE(terminal.memo(), QStringLiteral("ZEYTİNYAĞI 1 LT"));
    QCOMPARE(entry->text(), QString());
}

QTEST_MAIN(TestAnaform1)
#include "test_anaform1.moc"
