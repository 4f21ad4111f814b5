/*
 * Drives the product search window TBulForm1 the way a user would, through typing in its three
 * fields, arrow keys, Enter, the mouse, the popup menu and the deletion action. It then reads back
 * the grid's model, the status bar, the recorded message boxes and the company database.
 * SearchWindow puts one window on a shop database with fake live fields, so a test can change the
 * depot or department between keystrokes and see the effect at the next search. Terminal builds
 * the whole window set instead, to check the hand-over to the main window and the manager flag
 * sent by the parameters window. The Turkish locale, set once before the tests, fixes how prices
 * print.
 */
#include "config/ManagerLock.h"
#include "search/Bulform.h"

#include "app/WindowSet.h"
#include "main/Anaform1.h"
#include "params/Paramform.h"

#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QStatusBar>
#include <QtTest>

using namespace mirvak;
using namespace mirvak::test;

namespace {

// Column indices of the grid's model, in the order of the titles checked in layoutFollowsTheForm,
// from Kod at 0 to Birim at 9.
enum Column { Kod, Aciklama, OzelKod, Barkod, BarTipi, AlisFiyati, SatisFiyati, Kdv, Mevcut, Birim };

// The window on the shop, with what it shows and what it ran.
struct SearchWindow {
    // Members are built in declaration order (shop, fields, managerLock, window), so the
    // connection, live fields and lock all exist before the window's constructor takes them.
    // Manager is switched on so that the deletion action is offered unless a test turns it off.
    explicit SearchWindow(const QStringList& extraCompanyStatements = {})
        : shop(searchShop().with(extraCompanyStatements)), window(shop.connection, fields, managerLock) {
        window.setManager(true);
    }

    // Finds a line edit by object name and returns null if none has that name; the tests
    // dereference the result straight away, so the names must match the window's.
    QLineEdit* field(const char* name) { return window.findChild<QLineEdit*>(QLatin1String(name)); }
    QTableView* grid() { return window.findChild<QTableView*>(QStringLiteral("DBGrid1")); }
    QAbstractItemModel* model() { return grid()->model(); }
    int rows() { return model()->rowCount(); }
    QString cell(int row, int column) { return model()->index(row, column).data().toString(); }
    // Joins one column over every row with commas. An empty cell leaves two commas side by side,
    // as in "8690001000028,,AB5000000001", and no rows give an empty string.
    QString columnText(int column) {
        QStringList values;
        for (int row = 0; row < rows(); ++row)
            values << cell(row, column);
        return values.join(QLatin1Char(','));
    }
    // Gives -1 when the grid has no current index, for example before any search.
    int currentRow() { return grid()->currentIndex().row(); }
    QAction* action(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }

    ShopFixture shop;
    FakeLiveFields fields;
    ManagerLock managerLock{QString(), 5}; // no PIN set
    TBulForm1 window;
};

// Sends count Backspace presses. Each removes one character, and each change runs its own search,
// as typingRunsOneSearchPerKeystroke shows.
void erase(QWidget* widget, int count) {
    for (int i = 0; i < count; ++i)
        QTest::keyClick(widget, Qt::Key_Backspace);
}

} // namespace

// Each slot builds its own SearchWindow or Terminal, so cards deleted or tables dropped in one
// test do not reach the next.
class TestBulForm : public QObject {
    Q_OBJECT
private slots:
    // Prices read as on a Turkish terminal, whatever the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void layoutFollowsTheForm();
    void titlesAndTypicalValuesFit();
    void typingRunsOneSearchPerKeystroke();
    void emptiedFieldListsTheDepartment_data();
    void emptiedFieldListsTheDepartment();
    void departmentFiltersTextAndSpecialCodeButNotBarcode();
    void typedTextIsUpperCasedByTheTurkishRules();
    void turkishLettersMatchThroughTheField();
    void typedWildcardsKeepWorking();
    void controlCharactersNeverReachThePattern();
    void barcodesMakeRowsAndCardsWithoutOneShowNoPrices();
    void pricesAndVatDependOnTheSearch();
    void liveDepotCountsAtTheNextSearch();
    void failedSearchLeavesTheListClosed();
    void arrowKeysMoveTheCurrentRow();
    void arrowKeysOnAClosedListReportAnError();
    void enterInAFieldFocusesTheGrid();
    void selectionHandsTheProductOver_data();
    void selectionHandsTheProductOver();
    void deletion_data();
    void deletion();
    void aDeletedCardStaysListedUntilTheNextSearch();
    void rightClickMakesTheRowCurrent();
    void closingKeepsFieldsAndList();
    void chosenProductIsLookedUpOnTheMainWindow();
    void managerFlagOfTheTerminalGovernsDeletion();
    void statusBarSaysWhenOnlyTheFirst25Show();
};

void TestBulForm::layoutFollowsTheForm() {
    SearchWindow s;
    QCOMPARE(s.window.objectName(), QStringLiteral("BulForm1"));
    QCOMPARE(s.window.windowTitle(), QStringLiteral("Stok Bul"));
    QVERIFY(s.window.isModal());
    QVERIFY(!(s.window.windowFlags() & Qt::WindowMaximizeButtonHint));
    // The layout's widths in proportion, scaled up (never down) for the font.
    const qreal scale = s.field("Edit1")->width() / 351.0;
    QVERIFY(scale >= 1.0);
    // With Edit1 at 421 pixels the scale is about 1.199, so Edit3's 51 becomes 61 and Edit4's 100
    // becomes 120, with one pixel allowed either way for rounding.
    const auto scaled = [scale](int width) { return qRound(width * scale); };
    QVERIFY(qAbs(s.field("Edit3")->width() - scaled(51)) <= 1);
    QVERIFY(qAbs(s.field("Edit4")->width() - scaled(100)) <= 1);
    QCOMPARE(s.field("Edit1")->placeholderText(), QStringLiteral("Açıklama"));
    QCOMPARE(s.field("Edit3")->placeholderText(), QStringLiteral("Özel Kod"));
    QCOMPARE(s.field("Edit4")->placeholderText(), QStringLiteral("Barkod"));
    auto* select = s.window.findChild<QToolButton*>(QStringLiteral("ToolButton1"));
    QVERIFY(select);
    QCOMPARE(select->text(), QStringLiteral("       Seç       "));

    const QStringList titles = {QStringLiteral("Kod"),          QStringLiteral("Açıklama"),
                                QStringLiteral("Özel Kod"),     QStringLiteral("Barkod"),
                                QStringLiteral("Bar Tipi"),     QStringLiteral("Alış Fiyatı"),
                                QStringLiteral("Satış Fiyatı"), QStringLiteral("Kdv"),
                                QStringLiteral("Mevcut"),       QStringLiteral("Birim")};
    // Ten columns, one per title and per entry of the Column enum.
    QCOMPARE(s.model()->columnCount(), titles.size());
    for (int column = 0; column < titles.size(); ++column)
        QCOMPARE(s.model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
    const QHeaderView* header = s.grid()->horizontalHeader();
    const QList<std::pair<int, int>> widths = {{Kod, 78},     {Aciklama, 271}, {OzelKod, 49}, {Barkod, 99},
                                               {BarTipi, 41}, {Kdv, 27},       {Mevcut, 58},  {Birim, 40}};
    for (const auto& [column, width] : widths)
        QVERIFY(qAbs(header->sectionSize(column) - scaled(width)) <= 1);
    for (int column : {Kod, Aciklama, Mevcut})
        QVERIFY(s.model()->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!s.model()->headerData(OzelKod, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

    // The middle entry is null because that action is a separator, checked by isSeparator instead
    // of by text.
    const QStringList entries = {QStringLiteral("Seç"), QString(), QStringLiteral("Sil")};
    auto* menu = s.window.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    QCOMPARE(menu->actions().size(), 3);
    QVERIFY(menu->actions().at(1)->isSeparator());
    QCOMPARE(menu->actions().at(0)->text(), entries[0]);
    QCOMPARE(menu->actions().at(2)->text(), entries[2]);

    // First showing: empty fields, empty list, nothing run.
    QCOMPARE(s.rows(), 0);

    // One letter runs the first search. The font and flag checks below read row 0, so they need
    // rows.
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("a"));
    QVERIFY(s.rows() > 0);
    QVERIFY(s.model()->index(0, Kod).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(s.model()->index(0, Mevcut).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!s.model()->index(0, Aciklama).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!(s.model()->flags(s.model()->index(0, Kod)) & Qt::ItemIsEditable));
    // Every Bar Tipi cell is empty, and for such cells columnText returns rows-1 commas alone;
    // with four rows that is ",,,".
    QCOMPARE(s.columnText(BarTipi), QString(s.rows() - 1, QLatin1Char(',')));
}

// On this system's fonts, wider than those the widths were drawn for, no title and no typical
// value is cut: a pack unit, a barcode, a special code, prices and stock in the thousands.
void TestBulForm::titlesAndTypicalValuesFit() {
    // Saves the default locale so the test can restore it at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // TP700 carries values as wide as they get in a store: a PAKET unit, a 13-digit barcode,
    // prices above a thousand and a stock of 1250.
    SearchWindow s(
        {QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKOZKOD1, STKOZKOD2, "
                        "STKGENKDVNO) VALUES ('TP700', 'Tipik', 'PAKET', 'ICECEK', 'D1', 2)"),
         QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP) VALUES "
                        "('8690007000017', 'TP700', 2)"),
         QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) "
                        "VALUES ('TP700', 1, 1, 1234.5), ('TP700', 2, 2, 1499.9)"),
         QStringLiteral("INSERT INTO STKHAR (STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR) "
                        "VALUES ('TP700', 'Merkez Depo', 1, 1250)")});
    // The window must be shown and exposed so that section sizes and size hints come from the
    // laid-out fonts of this system.
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("tp"));
    QCOMPARE(s.rows(), 1);
    QCOMPARE(s.cell(0, Birim), QStringLiteral("PAKET"));
    QHeaderView* header = s.grid()->horizontalHeader();
    // For each column the title's hint and the value's hint must both fit the section. A failure
    // names the title, or the title and the value.
    for (int column = 0; column < s.model()->columnCount(); ++column) {
        const QString title = s.model()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSizeHint(column) <= header->sectionSize(column), qPrintable(title));
        if (column != Aciklama) // a description may be longer than its column, as on any grid
            QVERIFY2(static_cast<QAbstractItemView*>(s.grid())->sizeHintForColumn(column) <=
                         header->sectionSize(column),
                     qPrintable(title + QStringLiteral(": ") + s.cell(0, column)));
    }
    QLocale::setDefault(previous);
}

void TestBulForm::typingRunsOneSearchPerKeystroke() {
    SearchWindow s;
    // Code, description or barcode beginning with the text, department D1, by stock code; XY400
    // ("ABC Deterjan") is of D2.
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("a"));
    // AB100 comes twice, once per barcode. KR300 matches by its description "Abla" and ZZ500 by
    // its barcode "AB5…", while CY200 matches nothing.
    QCOMPARE(s.columnText(Kod), QStringLiteral("AB100,AB100,KR300,ZZ500"));
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("bl"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("KR300"));
    QCOMPARE(s.currentRow(), 0);
    // The field now holds "ab", which again matches AB100's code, "Abla Kraker" and ZZ500's
    // barcode, so the list is the one after "a".
    QTest::keyClick(s.field("Edit1"), Qt::Key_Backspace);
    QCOMPARE(s.columnText(Kod), QStringLiteral("AB100,AB100,KR300,ZZ500"));
}

// One row per field, so the emptied-field rule is checked for text, special code and barcode
// alike.
void TestBulForm::emptiedFieldListsTheDepartment_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("text") << QStringLiteral("Edit1");
    QTest::newRow("special code") << QStringLiteral("Edit3");
    QTest::newRow("barcode") << QStringLiteral("Edit4");
}

void TestBulForm::emptiedFieldListsTheDepartment() {
    QFETCH(QString, field);
    SearchWindow s;
    QLineEdit* edit = s.field(field.toLatin1().constData());
    QTest::keyClicks(edit, QStringLiteral("zq"));
    QCOMPARE(s.rows(), 0);
    // Erasing both letters runs a search on the emptied field, listing the D1 cards by code.
    erase(edit, 2);
    // The empty field lists the department's first rows, whichever field it is.
    QCOMPARE(s.columnText(Kod), QStringLiteral("AB100,AB100,CY200,KR300,ZZ500"));

    // With an empty department only EM600 (department '') qualifies. Changing the fake field runs
    // nothing by itself, so one letter is typed and erased to make a fresh search.
    s.fields.departmentText.clear();
    QTest::keyClicks(edit, QStringLiteral("q"));
    erase(edit, 1);
    QCOMPARE(s.columnText(Kod), QStringLiteral("EM600"));
}

void TestBulForm::departmentFiltersTextAndSpecialCodeButNotBarcode() {
    SearchWindow s;
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("abc"));
    QCOMPARE(s.rows(), 0); // ABC Deterjan is of department D2
    // "ICECEK" is written with a dotless I: typed "ic" would be "İC" by the Turkish rules.
    QTest::keyClicks(s.field("Edit3"), QStringLiteral("IC"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("AB100,AB100,CY200"));
    // The barcode search ignores the department, listing EM600 ('') and XY400 (D2), and it ignores
    // the special code still in Edit3, since EM600's is GIDA. ZZ500 is left out because its
    // barcode starts with AB.
    QTest::keyClicks(s.field("Edit4"), QStringLiteral("8690"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("AB100,AB100,CY200,EM600,XY400"));
    // With department D2, erasing one letter runs a special-code search on "I", which finds XY400
    // (ICECEK, D2) only.
    s.fields.departmentText = QStringLiteral("D2");
    erase(s.field("Edit3"), 1);
    QCOMPARE(s.columnText(Kod), QStringLiteral("XY400"));
}

void TestBulForm::turkishLettersMatchThroughTheField() {
    SearchWindow s(turkishShop().companyRows);
    typeText(s.field("Edit1"), QStringLiteral("ülker"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("TR07,TR08"));
    erase(s.field("Edit1"), 5);
    // A leading % lets the text occur anywhere in the description, as in
    // typedWildcardsKeepWorking.
    typeText(s.field("Edit1"), QStringLiteral("%ŞEKERP"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("TR06"));
    typeText(s.field("Edit3"), QStringLiteral("İÇ"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("TR11,TR12"));
}

void TestBulForm::typedTextIsUpperCasedByTheTurkishRules() {
    SearchWindow s;
    typeText(s.field("Edit1"), QStringLiteral("çay"));
    QCOMPARE(s.field("Edit1")->text(), QStringLiteral("çay"));
    // Searched as "ÇAY", which begins "Çay Rize"; the field keeps what was typed.
    QCOMPARE(s.columnText(Kod), QStringLiteral("CY200"));
    // Only the field text is checked here: a special code keeps its lower-case Turkish letters as
    // typed.
    typeText(s.field("Edit3"), QStringLiteral("içi"));
    QCOMPARE(s.field("Edit3")->text(), QStringLiteral("içi"));
}

void TestBulForm::typedWildcardsKeepWorking() {
    SearchWindow s;
    // "%kra" finds "kra" inside "Abla Kraker", because the leading % matches any prefix.
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("%kra"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("KR300"));
    // "_" matches one character of any kind, so each 8690-barcode with 0 in eighth place is found.
    // The rows are ordered by stock code, which puts EM600's barcode before XY400's.
    QTest::keyClicks(s.field("Edit4"), QStringLiteral("869000_0"));
    QCOMPARE(s.columnText(Barkod),
             QStringLiteral("8690001000011,8690001000028,8690002000010,8690006000010,8690004000010"));
    // A quote is a value like any other.
    QTest::keyClicks(s.field("Edit3"), QStringLiteral("'"));
    // A lone quote matches no special code; it is searched as a value and does not break the
    // statement.
    QCOMPARE(s.rows(), 0);
}

void TestBulForm::controlCharactersNeverReachThePattern() {
    SearchWindow s;
    // Without the dropped characters these are "ab", "Ic" and "869000"; with a NUL left in, the
    // pattern would end early and list every card of the department.
    s.field("Edit1")->setText(QStringLiteral("a") + QChar(0) + QStringLiteral("\u0001b\uffff"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("AB100,AB100,KR300,ZZ500"));
    // "%X" matches nothing in D1; with the NUL kept it would be "%" alone.
    s.field("Edit1")->setText(QStringLiteral("%") + QChar(0) + QStringLiteral("X"));
    QCOMPARE(s.rows(), 0);
    s.field("Edit3")->setText(QStringLiteral("\tI\ufffec"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("AB100,AB100,CY200"));
    // Dropping the NUL and BEL leaves "869000", giving the same five barcode rows as in
    // departmentFiltersTextAndSpecialCodeButNotBarcode.
    s.field("Edit4")->setText(QStringLiteral("86") + QChar(0) + QStringLiteral("9000\u0007"));
    QCOMPARE(s.columnText(Kod), QStringLiteral("AB100,AB100,CY200,EM600,XY400"));
}

void TestBulForm::barcodesMakeRowsAndCardsWithoutOneShowNoPrices() {
    SearchWindow s;
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("ab"));
    // KR300 has no barcode, so its row keeps an empty Barkod cell and, as the checks below show,
    // empty price cells too.
    QCOMPARE(s.columnText(Barkod), QStringLiteral("8690001000011,8690001000028,,AB5000000001"));
    QCOMPARE(s.cell(2, Kod), QStringLiteral("KR300"));
    QCOMPARE(s.cell(2, AlisFiyati), QString());
    QCOMPARE(s.cell(2, SatisFiyati), QString());
    QCOMPARE(s.cell(2, Aciklama), QStringLiteral("Abla Kraker"));
}

void TestBulForm::pricesAndVatDependOnTheSearch() {
    SearchWindow s;
    // "ab1" matches AB100 by code. Row 0 is its first barcode, so the purchase price comes from
    // slot 1 (10) and the sale price from slot 2 (15).
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("ab1"));
    QCOMPARE(s.cell(0, AlisFiyati), QStringLiteral("₺10,00")); // slot 1
    QCOMPARE(s.cell(0, SatisFiyati), QStringLiteral("₺15,00"));
    QCOMPARE(s.cell(0, Kdv), QStringLiteral("8")); // the master's rate, not a constant 18
    // A barcode search takes the purchase price from slot 3 (9) instead, and the sale price stays
    // slot 2. VAT group 1 maps to 8 in the master's KDVKISIM.
    QTest::keyClicks(s.field("Edit4"), QStringLiteral("8690001"));
    QCOMPARE(s.cell(0, AlisFiyati), QStringLiteral("₺9,00")); // slot 3
    QCOMPARE(s.cell(0, SatisFiyati), QStringLiteral("₺15,00"));
    QCOMPARE(s.cell(0, Kdv), QStringLiteral("8"));
}

void TestBulForm::liveDepotCountsAtTheNextSearch() {
    SearchWindow s;
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("a"));
    // In Merkez Depo AB100 has 10 in (flag 1) less 3 out (flag 2), giving 7. KR300 has only 4 out,
    // giving -4, and ZZ500 has no movement, giving 0.
    QCOMPARE(s.columnText(Mevcut), QStringLiteral("7,7,-4,0"));
    // The new depot counts only at the next keystroke: Şube Depo gives AB100 5 and the rest 0.
    s.fields.depotText = QStringLiteral("Şube Depo");
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("b"));
    QCOMPARE(s.columnText(Mevcut), QStringLiteral("5,5,0,0"));
    // A depot without movements gives 0 on every row, not an empty cell.
    s.fields.depotText = QStringLiteral("Yok Depo");
    erase(s.field("Edit1"), 1);
    QCOMPARE(s.columnText(Mevcut), QStringLiteral("0,0,0,0"));
}

void TestBulForm::failedSearchLeavesTheListClosed() {
    SearchWindow s;
    BoxRecorder boxes;
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("a"));
    QVERIFY(s.rows() > 0);
    // Dropping the price table makes the next search fail with one error box and an empty, closed
    // list.
    s.shop.column(QStringLiteral("DROP TABLE STKFIYAT"));
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("b"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QCOMPARE(s.rows(), 0);
    // Down acts on key release, so a bare release is enough to hit the closed list and raise the
    // second error box.
    QTest::keyRelease(s.field("Edit1"), Qt::Key_Down);
    QCOMPARE(boxes.count(), 2); // the list is closed
}

void TestBulForm::arrowKeysMoveTheCurrentRow() {
    SearchWindow s;
    BoxRecorder boxes;
    QLineEdit* edit = s.field("Edit1");
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(s.currentRow(), 0);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(s.currentRow(), 0); // first row: nothing to do
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(s.currentRow(), 1);
    // Held down: repeated presses and releases move once, when the key is let go.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the events as auto-repeat, as a key held down would send them.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
    QCOMPARE(s.currentRow(), 1);
    // From row 1 the third Down would pass the four rows, so the row stays at 3.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(s.currentRow(), 3); // last row
    QVERIFY(s.grid()->selectionModel()->isRowSelected(3, {}));
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(s.currentRow(), 2);
    // Arrows move the row without touching the field's text, and no box is shown.
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    QCOMPARE(boxes.count(), 0);
}

void TestBulForm::arrowKeysOnAClosedListReportAnError() {
    SearchWindow s;
    BoxRecorder boxes;
    // Before any search the list was never opened, so Down raises an error box with caption
    // MIRVAK.
    QTest::keyClick(s.field("Edit4"), Qt::Key_Down);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QCOMPARE(boxes.boxes().front().caption, QStringLiteral("MIRVAK"));
    // An open list without rows is no error.
    QTest::keyClicks(s.field("Edit4"), QStringLiteral("x"));
    QTest::keyClick(s.field("Edit4"), Qt::Key_Down);
    QCOMPARE(boxes.count(), 1);
}

void TestBulForm::enterInAFieldFocusesTheGrid() {
    SearchWindow s;
    QSignalSpy chosen(&s.window, &TBulForm1::productChosen);
    s.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.field("Edit3")->setFocus();
    QTest::keyClicks(s.field("Edit3"), QStringLiteral("ic"));
    // Enter in a field only moves focus to the grid: nothing is chosen and the window stays open.
    QTest::keyClick(s.field("Edit3"), Qt::Key_Return);
    QVERIFY(s.grid()->hasFocus());
    QCOMPARE(chosen.count(), 0);
    QVERIFY(s.window.isVisible());
    QTest::keyClick(s.grid(), Qt::Key_Escape); // Esc closes it, as every side window
    QVERIFY(!s.window.isVisible());
    QCOMPARE(chosen.count(), 0);
}

// Five ways of choosing; each must emit productChosen once and accept the dialog.
void TestBulForm::selectionHandsTheProductOver_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("enter in the grid") << QStringLiteral("enter");
    QTest::newRow("one enter in the field after the arrows") << QStringLiteral("enter in the field");
    QTest::newRow("double-click") << QStringLiteral("double-click");
    QTest::newRow("button") << QStringLiteral("button");
    QTest::newRow("menu entry") << QStringLiteral("menu");
}

void TestBulForm::selectionHandsTheProductOver() {
    QFETCH(QString, how);
    SearchWindow s;
    QSignalSpy chosen(&s.window, &TBulForm1::productChosen);
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("ab"));
    QTest::keyClick(s.field("Edit1"), Qt::Key_Down);
    // After "ab" the rows are AB100, AB100, KR300 and ZZ500, so two Downs land on KR300. Having no
    // barcode, it is handed over by stock code.
    QTest::keyClick(s.field("Edit1"), Qt::Key_Down); // KR300, without barcode
    const auto choose = [&] {
        if (how == QLatin1String("enter"))
            QTest::keyClick(s.grid(), Qt::Key_Return);
        else if (how == QLatin1String("enter in the field"))
            QTest::keyClick(s.field("Edit1"), Qt::Key_Return);
        else if (how == QLatin1String("double-click")) {
            // Aims at the centre of the current row's description cell, so the clicks hit that
            // row.
            const QPoint onRow = s.grid()->visualRect(s.model()->index(s.currentRow(), Aciklama)).center();
            QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, {},
                              onRow); // a double-click's first press
            QTest::mouseDClick(s.grid()->viewport(), Qt::LeftButton, {}, onRow);
        } else if (how == QLatin1String("button"))
            s.window.findChild<QToolButton*>(QStringLiteral("ToolButton1"))->click();
        else
            s.action("Se1")->trigger();
    };
    choose();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toString(), QStringLiteral("KR300"));
    QVERIFY(!s.window.isVisible());
    QCOMPARE(s.window.result(), int(QDialog::Accepted));

    // Shown again, the window keeps its list and row 2. Up moves to row 1, AB100's second barcode,
    // which is handed over as the barcode.
    s.window.show();
    QTest::keyClick(s.field("Edit1"), Qt::Key_Up);
    choose();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toString(), QStringLiteral("8690001000028")); // the barcode

    // Without a current row nothing is chosen and the window stays.
    s.window.show();
    // "abq" matches nothing, so no row is current and choosing does nothing.
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("q"));
    QCOMPARE(s.rows(), 0);
    s.action("Se1")->trigger();
    QCOMPARE(chosen.count(), 0);
    QVERIFY(s.window.isVisible());
}

// "Sil" on the current product: the question, the answer, and what is left of the card AB100
// (two barcodes, four prices, three movements) and of the six cards.
void TestBulForm::deletion_data() {
    // For each row: statements added to the shop, the manager flag, the search typed, the answer
    // given, and the expected boxes, remaining cards and AB100's barcode and price counts.
    QTest::addColumn<QStringList>("extraStatements");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("search"); // null: no search before "Sil"
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("boxes"); // kind and text of each box
    QTest::addColumn<QString>("cards");
    QTest::addColumn<int>("barcodes");
    QTest::addColumn<int>("prices");

    // The question names the card (the first row of the search), and an Enter typed by habit
    // answers No (below).
    const QString question = QStringLiteral(
        "Question: \"AB100 Abant Su 1,5 L\" stok kartı, barkodları ve fiyatları silinecek. Emin misiniz?");
    // All six card codes sorted; rows expecting this list delete nothing.
    const QString all = QStringLiteral("AB100,CY200,EM600,KR300,XY400,ZZ500");
    QTest::newRow("answered No: nothing deleted")
        << QStringList{} << true << "ab1" << int(QMessageBox::No) << QStringList{question} << all << 2 << 4;
    QTest::newRow("answered Yes: card, barcodes and prices go, movements stay")
        << QStringList{} << true << "ab" << int(QMessageBox::Yes) << QStringList{question}
        << "CY200,EM600,KR300,XY400,ZZ500" << 0 << 0;
    // The trigger aborts the barcode delete. The card and its prices survive with it, and the
    // error box carries the trigger's message.
    QTest::newRow("all or nothing: a refused barcode keeps the card and its prices")
        << QStringList{"CREATE TRIGGER refuse_barcode_delete BEFORE DELETE ON STKBARKOD "
                       "BEGIN SELECT RAISE(ABORT, 'barkod silinemez'); END"}
        << true << "ab1" << int(QMessageBox::Yes) << QStringList{question, "Error: barkod silinemez"} << all
        << 2 << 4;
    // With no search there is no current card, so "Sil" asks nothing and deletes nothing.
    QTest::newRow("never searched: no card to name, nothing asked")
        << QStringList{} << true << QString() << int(QMessageBox::Yes) << QStringList{} << all << 2 << 4;
    QTest::newRow("no rows: no card to name, nothing asked")
        << QStringList{} << true << "q" << int(QMessageBox::Yes) << QStringList{} << all << 2 << 4;
    // Without the manager flag the action is hidden, and triggering it anyway does nothing.
    QTest::newRow("not a manager: not offered")
        << QStringList{} << false << "ab1" << int(QMessageBox::Yes) << QStringList{} << all << 2 << 4;
}

void TestBulForm::deletion() {
    QFETCH(QStringList, extraStatements);
    QFETCH(bool, manager);
    QFETCH(QString, search);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QString, cards);
    QFETCH(int, barcodes);
    QFETCH(int, prices);
    SearchWindow s(extraStatements);
    // The recorder answers every question with the row's button.
    BoxRecorder recorder{QMessageBox::StandardButton(answer)};
    s.window.setManager(manager);
    QCOMPARE(s.action("Sil1")->isVisible(), manager);
    if (!search.isNull())
        QTest::keyClicks(s.field("Edit1"), search);

    s.action("Sil1")->trigger();

    QStringList shown;
    for (const BoxRequest& box : recorder.boxes()) {
        // A question is captioned Dikkat with No as default, so a stray Enter answers No. Errors
        // are captioned MIRVAK.
        QCOMPARE(box.caption, box.kind == BoxRequest::Kind::Question ? QStringLiteral("Dikkat") : QStringLiteral("MIRVAK"));
        if (box.kind == BoxRequest::Kind::Question)
            QCOMPARE(box.defaultButton, QMessageBox::No);
        shown << (box.kind == BoxRequest::Kind::Question ? QStringLiteral("Question: ") : QStringLiteral("Error: ")) +
                     box.text;
    }
    // The question word for word; an error by the reason it carries.
    QCOMPARE(shown.size(), boxes.size());
    // An error is matched by its reason after the 7 characters of "Error: ", since the box may
    // carry more text around it; a question must match word for word.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        QVERIFY2(boxes[i].startsWith(QStringLiteral("Error: "))
                     ? shown[i].startsWith(QStringLiteral("Error: ")) && shown[i].contains(boxes[i].mid(7))
                     : shown[i] == boxes[i],
                 qPrintable(shown[i]));
    QCOMPARE(s.shop.column(QStringLiteral("SELECT STKKOD FROM STKKART ORDER BY STKKOD")), cards);
    QCOMPARE(s.shop.column(QStringLiteral("SELECT COUNT(*) FROM STKBARKOD WHERE STKBARSTKKOD='AB100'")),
             QString::number(barcodes));
    QCOMPARE(s.shop.column(QStringLiteral("SELECT COUNT(*) FROM STKFIYAT WHERE STKFIYSTKKOD='AB100'")),
             QString::number(prices));
    // AB100's three stock movements stay in every case, including a Yes.
    QCOMPARE(s.shop.column(QStringLiteral("SELECT COUNT(*) FROM STKHAR WHERE STKHARSTKKOD='AB100'")),
             QStringLiteral("3"));
    // Turning the flag back on shows "Sil" again, and "Seç" stays visible throughout.
    s.window.setManager(true);
    QVERIFY(s.action("Sil1")->isVisible());
    QVERIFY(s.action("Se1")->isVisible());
}

// The list keeps a deleted card until the next search.
void TestBulForm::aDeletedCardStaysListedUntilTheNextSearch() {
    SearchWindow s;
    BoxRecorder boxes(QMessageBox::Yes);
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("ab"));
    s.action("Sil1")->trigger();
    // The model keeps AB100's rows after the delete. Backspace leaves "a", whose new search drops
    // them.
    QCOMPARE(s.columnText(Kod), QStringLiteral("AB100,AB100,KR300,ZZ500"));
    QTest::keyClick(s.field("Edit1"), Qt::Key_Backspace);
    QCOMPARE(s.columnText(Kod), QStringLiteral("KR300,ZZ500"));
}

void TestBulForm::rightClickMakesTheRowCurrent() {
    SearchWindow s;
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QTest::keyClicks(s.field("Edit1"), QStringLiteral("ab"));
    auto* menu = s.window.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    // The context menu is requested over the third row's Kod cell, in viewport and global
    // coordinates.
    const QPoint onThirdRow = s.grid()->visualRect(s.model()->index(2, Kod)).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, onThirdRow,
                              s.grid()->viewport()->mapToGlobal(onThirdRow));
    QApplication::sendEvent(s.grid()->viewport(), &request);
    QCOMPARE(s.currentRow(), 2);
    // The row becomes current before the menu opens. QTRY waits for the menu to appear, and it is
    // hidden again so it is not left open.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

void TestBulForm::closingKeepsFieldsAndList() {
    SearchWindow s;
    s.window.show();
    QTest::keyClicks(s.field("Edit3"), QStringLiteral("gi"));
    const QString listed = s.columnText(Kod);
    s.window.close();
    QVERIFY(!s.window.isVisible());
    // Every card is deleted while the window is closed, so a list that survives can only be the
    // one kept in the model.
    s.shop.column(QStringLiteral("DELETE FROM STKKART"));
    s.window.show();
    QCOMPARE(s.field("Edit3")->text(), QStringLiteral("gi"));
    // Showing again runs nothing: the list is the one left, though the cards are gone now.
    QCOMPARE(s.columnText(Kod), listed);
}

namespace {

// The terminal's window set on the search shop, as a store starts it.
struct Terminal : TerminalFixture {
    // Builds the whole window set on the search shop. Settings are the optional parameter text the
    // terminal starts with, and deletion reads Sil1 from the set's search window.
    explicit Terminal(const QByteArray& settings = {}) : TerminalFixture(searchShop(), settings) {}
    QAction* deletion() const { return windows->BulForm1()->findChild<QAction*>(QStringLiteral("Sil1")); }
};

} // namespace

void TestBulForm::chosenProductIsLookedUpOnTheMainWindow() {
    Terminal terminal;
    // BarkodForm1 is the main window that receives the chosen product.
    TBarkodForm1* main = terminal.windows->BarkodForm1;
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    TBulForm1* search = terminal.windows->BulForm1();
    search->show();
    auto* edit4 = search->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    QTest::keyClicks(edit4, QStringLiteral("8690001000028"));
    // Enter in Edit4 moves focus to the grid, and Enter there chooses the single row.
    QTest::keyClick(edit4, Qt::Key_Return);
    auto* grid = search->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QCOMPARE(grid->model()->rowCount(), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(!search->isVisible());
    auto* memo = main->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    // QTRY waits for the main window to look up the barcode and show its description in Memo1.
    QTRY_COMPARE(memo->toPlainText(), QStringLiteral("Abant Su 1,5 L"));
    QCOMPARE(terminal.boxes.count(), 0);

    // A card without barcode goes over by its stock code; the department is the one the
    // parameters window shows now.
    terminal.windows->ParamForm1()->findChild<QComboBox*>(QStringLiteral("cxComboBox7"))
        ->setEditText(QStringLiteral("D1"));
    // The search window is reused, so its department comes from the combo box just set.
    search->show();
    auto* edit1 = search->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QTest::keyClicks(edit1, QStringLiteral("abla"));
    QCOMPARE(grid->model()->rowCount(), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_COMPARE(memo->toPlainText(), QStringLiteral("Abla Kraker"));
    QCOMPARE(terminal.boxes.count(), 0);
}

void TestBulForm::managerFlagOfTheTerminalGovernsDeletion() {
    {
        Terminal manager;
        QVERIFY(manager.deletion()->isVisible());
        // A saved flag applies at once: "Sil" is hidden without reopening the window.
        emit manager.windows->ParamForm1()->managerFlagSaved(false);
        QVERIFY(!manager.deletion()->isVisible());
    }
    {
        // Saved before the search window is first opened, the flag counts all the same.
        Terminal manager;
        emit manager.windows->ParamForm1()->managerFlagSaved(false);
        QVERIFY(!manager.deletion()->isVisible());
    }
    // Yonetici=0 in the settings starts the terminal without deletion, and saving true offers it.
    Terminal kiosk("[Param]\r\nYonetici=0\r\n");
    QVERIFY(!kiosk.deletion()->isVisible());
    emit kiosk.windows->ParamForm1()->managerFlagSaved(true);
    QVERIFY(kiosk.deletion()->isVisible());
}

// 30 cards of department D1 beginning with "Su ": a search lists 25 and says there may be more;
// a narrower one lists all it finds and says how many.
void TestBulForm::statusBarSaysWhenOnlyTheFirst25Show() {
    QStringList cards;
    // The padding gives two-digit codes and descriptions, SU00 to SU29 and "Su 00" to "Su 29".
    for (int i = 0; i < 30; ++i)
        cards << QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKOZKOD2) VALUES "
                                "('SU%1', 'Su %1', 'ADET', 'D1')")
                     .arg(i, 2, 10, QLatin1Char('0'));
    SearchWindow w(cards);
    auto* status = w.window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    typeText(w.field("Edit1"), QStringLiteral("su "));
    // The list stops at 25 and the status bar says more may exist.
    QCOMPARE(w.rows(), 25);
    QCOMPARE(status->currentMessage(),
             QStringLiteral("İlk 25 satır gösteriliyor: daha fazlası olabilir, aramayı daraltın."));
    // "su 2" matches "Su 20" to "Su 29", ten rows, and the status bar gives the count.
    typeText(w.field("Edit1"), QStringLiteral("2"));
    QCOMPARE(w.rows(), 10);
    QCOMPARE(status->currentMessage(), QStringLiteral("10 satır"));
}

// Generates main, which creates the application and runs every slot of TestBulForm.
QTEST_MAIN(TestBulForm)
#include "test_bulform.moc"
