/*
 * Drives the back-office table windows for units, groups, special codes, invoice movements, the
 * message notice and the picture window through their Qt widgets, the way a user would. Each test
 * finds navigator actions and grids by object name, types into cell editors, triggers actions, and
 * then reads the database through the shop fixture to see what was actually posted. Each test
 * builds its own ShopFixture, seeded with tableRows() where rows are needed. A BoxRecorder counts
 * message boxes, checks their kind and chooses their answers. A window's table is opened before
 * its grid holds rows, and the window is shown before a visible cell editor can be found.
 */
#include "backoffice/BackOfficeTables.h"
#include "backoffice/Birims.h"
#include "backoffice/Gruptanim.h"
#include "backoffice/Hareketform.h"
#include "backoffice/Mesajform.h"
#include "backoffice/Ozelk1.h"
#include "backoffice/Resim.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "backoffice/BoundTableModel.h"
#include <QTableView>
#include <QToolBar>
#include <QtTest>

using namespace mirvak;
using mirvak::test::BoxRecorder;
using mirvak::test::ShopFixture;

namespace {

// Two units, two groups, two invoice headers inserted with reference 2 before 1, and three invoice
// lines: two on invoice 2 and one on invoice 1. The movements test relies on the shown order
// differing from this insertion order.
QStringList tableRows() {
    return {
        QStringLiteral("INSERT INTO STKBIRIM VALUES ('ADET', 'Adet', 1, 1), ('KG', 'Kilogram', 1, 1)"),
        QStringLiteral("INSERT INTO STKGRUP VALUES ('GIDA', 'Gıda', '', ''), ('ICECEK', 'İçecek', '', '')"),
        QStringLiteral(
            "INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISCARKOD, FATFISCARUNVAN, "
            "FATFISGENTOPLAM, FATFISKDVTUTARI) VALUES "
            "(2, '2026-12-12', '10:15:00', '120.01', 'AYŞE TEKSTİL', 1234.5, 18),"
            "(1, '2026-12-11', '09:00:00', '120.02', 'KARA GIDA', 80, 8)"),
        QStringLiteral("INSERT INTO FATHAR (FATHARREFNO, FATHARSTKKOD, FATHARSTKCINS, FATHARMIKTAR, "
                       "FATHARSTKBRM, FATHARFIYAT, FATHARTUTAR) VALUES "
                       "(2, 'AB100', 'Abant Su 1,5 L', 2, 'ADET', 15, 30), (1, 'CY200', 'Çay Rize 500 g', 1, "
                       "'PAKET', 55, 55), (2, 'KR300', 'Abla Kraker', 3, 'ADET', 25, 75)")};
}

// Returns null when the window has no action of that name, which navigatorsCarryTheirTooltips
// relies on when it checks that the units window has no "nbCancel".
QAction* button(QWidget& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// Types into a cell's editor as the user would, ending with Enter unless the editor is to stay open.
void typeIntoCell(QTableView* grid, int row, int column, const QString& text, bool enter = true) {
    // The editor is opened on the current index so the grid's delegate creates it. Only a visible
    // QLineEdit in the viewport is taken, and the last visible one wins if there are several.
    grid->setCurrentIndex(grid->model()->index(row, column));
    grid->edit(grid->currentIndex());
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : grid->viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible())
            editor = candidate;
    // A failed QVERIFY only returns from this helper; the calling test carries on with the failure
    // already recorded.
    QVERIFY(editor);
    // Selecting all first makes the typed text replace the cell's value instead of being added to
    // it.
    editor->selectAll();
    test::typeText(editor, text);
    // With enter false the editor stays open, so a test can check that posting also takes an
    // editor's unfinished text.
    if (!enter)
        return;
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the grid takes the editor's text after the key
}

// Reads display texts in the row order of the grid's model, so any sorting or filtering done by
// that model shows up in the list.
QStringList columnTexts(QTableView* grid, int column) {
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

} // namespace

class TestTableWindows : public QObject {
    Q_OBJECT

private slots:
    void navigatorsCarryTheirTooltips();
    void unitChangeIsPostedWithKaydet();
    void groupInsertIsPostedWhenMovingOn();
    void deleteAsksAndPosts();
    void cancelDropsUnpostedChange();
    void refusedPostShowsErrorAndKeepsEdit();
    void specialCodeTableIsMadeWhenMissing();
    void movementsShowInvoicesReadOnly();
    void movementsReadTheNewestReceiptsAPageAtATime();
    void messageWindowHidesOnClick();
    void pictureWindowFitsPicture();
};

// Neither table is opened here, because tooltips and titles are already set on the unopened
// windows.
void TestTableWindows::navigatorsCarryTheirTooltips() {
    ShopFixture shop;
    TGrupTanim1 groups(shop.connection, nullptr);
    TBirimForm1 units(shop.connection, nullptr);
    QStringList tips;
    for (QAction* action : groups.findChild<QToolBar*>(QStringLiteral("RzDBNavigator1"))->actions())
        tips << action->toolTip();
    QCOMPARE(tips, (QStringList{"İlk Kayıt", "Önceki", "Sonraki", "Son Kayıt", "Ekle", "Sil", "Düzenle",
                                "Kaydet", "Vazgeç", "Yenile"}));
    // The units navigator has nine actions against the groups' ten; the one it lacks is cancel.
    QCOMPARE(units.findChild<QToolBar*>(QStringLiteral("DBNavigator1"))->actions().size(), 9); // no cancel
    QVERIFY(!button(units, "nbCancel"));
    QCOMPARE(groups.windowTitle(), QStringLiteral("Grup Tanımları"));
    QCOMPARE(units.windowTitle(), QStringLiteral("Birimler"));
}

void TestTableWindows::unitChangeIsPostedWithKaydet() {
    BoxRecorder boxes;
    ShopFixture shop(test::searchShop().with(tableRows()));
    TMesajForm1 notice;
    TBirimForm1 units(shop.connection, &notice);
    units.openTable();
    units.show();
    // Headings are read through logicalIndex, so the order checked is the order on screen even if
    // header sections were moved.
    auto* grid = units.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QStringList headings;
    for (int visual = 0; visual < 4; ++visual)
        headings << grid->model()
                        ->headerData(grid->horizontalHeader()->logicalIndex(visual), Qt::Horizontal)
                        .toString();
    QCOMPARE(headings, (QStringList{"Birim Kodu", "Birim Adı", "Çarpan", "Bölen"}));

    // Editing row 1, the KG unit, leaves the database unchanged until nbPost is triggered, as the
    // next check shows.
    typeIntoCell(grid, 1, 1, QStringLiteral("Kilogram (tartılı)"));
    QCOMPARE(shop.column(QStringLiteral("SELECT STKBIRIMAD FROM STKBIRIM WHERE STKBIRIMKOD='KG'")),
             QStringLiteral("Kilogram"));
    button(units, "nbPost")->trigger();
    QCOMPARE(shop.column(QStringLiteral("SELECT STKBIRIMAD FROM STKBIRIM WHERE STKBIRIMKOD='KG'")),
             QStringLiteral("Kilogram (tartılı)"));
    // Posting keeps the cursor on the edited row instead of moving it.
    QCOMPARE(grid->currentIndex().row(), 1);
    // The notice window given to the units form is not visible after the post finishes.
    QVERIFY(!notice.isVisible());

    // "Kaydet" while the cell is still being edited posts the cell's text too.
    typeIntoCell(grid, 0, 2, QStringLiteral("1.5"), false);
    button(units, "nbPost")->trigger();
    QCOMPARE(shop.column(QStringLiteral("SELECT STKBIRIMCARPAN FROM STKBIRIM WHERE STKBIRIMKOD='ADET'")),
             QStringLiteral("1.5"));
    // No message box appears anywhere in the edit-and-post sequence.
    QCOMPARE(boxes.count(), 0);
}

void TestTableWindows::groupInsertIsPostedWhenMovingOn() {
    BoxRecorder boxes;
    ShopFixture shop(test::searchShop().with(tableRows()));
    TGrupTanim1 groups(shop.connection, nullptr);
    groups.openTable();
    groups.show();
    auto* grid = groups.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // Moving to the last row first puts the inserted row after the two seeded groups, at row 2.
    button(groups, "nbLast")->trigger();
    button(groups, "nbInsert")->trigger();
    QCOMPARE(grid->currentIndex().row(), 2);
    typeIntoCell(grid, 2, 0, QStringLiteral("ŞARKÜTERİ"));
    typeIntoCell(grid, 2, 1, QStringLiteral("Şarküteri"));
    // Leaving the new row posts it without nbPost. QTRY_COMPARE polls because the write may land
    // only after events are processed.
    button(groups, "nbFirst")->trigger();
    QTRY_COMPARE(shop.column(QStringLiteral("SELECT STKGRPADI FROM STKGRUP ORDER BY STKGRPKOD")),
                 QStringLiteral("Gıda,İçecek,Şarküteri"));
    QCOMPARE(grid->currentIndex().row(), 0);
}

void TestTableWindows::deleteAsksAndPosts() {
    ShopFixture shop(test::searchShop().with(tableRows()));
    TGrupTanim1 groups(shop.connection, nullptr);
    groups.openTable();
    // The recorder is made after openTable and answers No first. nbNext moves to ICECEK, so the
    // refused delete leaves both groups in place.
    BoxRecorder boxes(QMessageBox::No);
    button(groups, "nbNext")->trigger();
    button(groups, "nbDelete")->trigger();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(shop.column(QStringLiteral("SELECT STKGRPKOD FROM STKGRUP ORDER BY 1")),
             QStringLiteral("GIDA,ICECEK"));
    // With Yes the same delete removes ICECEK, leaving only GIDA.
    boxes.answerWith(QMessageBox::Yes);
    button(groups, "nbDelete")->trigger();
    QCOMPARE(shop.column(QStringLiteral("SELECT STKGRPKOD FROM STKGRUP ORDER BY 1")), QStringLiteral("GIDA"));
}

void TestTableWindows::cancelDropsUnpostedChange() {
    BoxRecorder boxes;
    ShopFixture shop(test::searchShop().with(tableRows()));
    TGrupTanim1 groups(shop.connection, nullptr);
    groups.openTable();
    groups.show();
    auto* grid = groups.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // Cancel restores the shown value. The post afterwards shows that no pending change is left to
    // write.
    typeIntoCell(grid, 0, 1, QStringLiteral("Yiyecek"));
    button(groups, "nbCancel")->trigger();
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("Gıda"));
    button(groups, "nbPost")->trigger();
    QCOMPARE(shop.column(QStringLiteral("SELECT STKGRPADI FROM STKGRUP WHERE STKGRPKOD='GIDA'")),
             QStringLiteral("Gıda"));
}

void TestTableWindows::refusedPostShowsErrorAndKeepsEdit() {
    ShopFixture shop(test::searchShop().with(tableRows()));
    TGrupTanim1 groups(shop.connection, nullptr);
    groups.openTable();
    groups.show();
    auto* grid = groups.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // Giving row 1 the key GIDA duplicates row 0's key, so the database refuses the post.
    typeIntoCell(grid, 1, 0, QStringLiteral("GIDA")); // the key of the first row
    // The recorder is created after typing, so only the boxes raised by the post are counted.
    BoxRecorder boxes;
    button(groups, "nbPost")->trigger();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    // After the refusal the model still holds the unposted edit, and the table is unchanged.
    QVERIFY(groups.model()->isDirty());
    QCOMPARE(shop.column(QStringLiteral("SELECT STKGRPKOD FROM STKGRUP ORDER BY 1")),
             QStringLiteral("GIDA,ICECEK"));
}

void TestTableWindows::specialCodeTableIsMadeWhenMissing() {
    BoxRecorder boxes;
    // The fixture drops OzelGrup1, so openTable has to create it before the grid can show
    // anything.
    ShopFixture shop(test::searchShop().with({QStringLiteral("DROP TABLE OzelGrup1")}));
    TOzelKod1 codes(shop.connection, nullptr);
    codes.openTable();
    codes.show();
    auto* grid = codes.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // Only one column is visible. Its logical index is found through the first visual section
    // instead of being assumed to be 0.
    const int shown = grid->horizontalHeader()->logicalIndex(0);
    QCOMPARE(grid->model()->headerData(shown, Qt::Horizontal).toString(), QStringLiteral("Özel Kod 1"));
    QCOMPARE(grid->horizontalHeader()->count() - grid->horizontalHeader()->hiddenSectionCount(), 1);
    button(codes, "nbInsert")->trigger();
    typeIntoCell(grid, 0, shown, QStringLiteral("İNDİRİMLİ"));
    button(codes, "nbPost")->trigger();
    button(codes, "nbInsert")->trigger();
    typeIntoCell(grid, 1, shown, QStringLiteral("YENİ"));
    button(codes, "nbPost")->trigger();
    // Ids 1 and 2 follow the order in which the two rows were posted.
    QCOMPARE(shop.column(QStringLiteral("SELECT Id || ':' || OzelKod1 FROM OzelGrup1 ORDER BY Id")),
             QStringLiteral("1:İNDİRİMLİ,2:YENİ"));
    codes.openTable(); // a second opening finds the table there
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(boxes.count(), 0);
}

void TestTableWindows::movementsShowInvoicesReadOnly() {
    // The Turkish locale gives comma decimals and dd.MM.yyyy dates; it is reset to C at the end of
    // the test.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ShopFixture shop(test::searchShop().with(tableRows()));
    THareketForm1 movements(shop.connection);
    movements.openQueries();
    movements.show();
    auto* headers = movements.findChild<QTableView*>(QStringLiteral("cxGrid1"));
    auto* lines = movements.findChild<QTableView*>(QStringLiteral("cxGrid2"));
    // Headers are listed by ascending reference even though invoice 2 was inserted first.
    QCOMPARE(columnTexts(headers, 2), (QStringList{"1", "2"}));
    QCOMPARE(columnTexts(headers, 0), (QStringList{"11.12.2026", "12.12.2026"}));
    // The lines grid holds the lines of every receipt on the page: invoice 1's line first, then
    // invoice 2's two lines.
    QCOMPARE(columnTexts(lines, 4), (QStringList{"55,00", "15,00", "25,00"})); // prices as money
    // A window to read in: resizable, its columns as wide as their values, and no dead buttons.
    QVERIFY(movements.minimumSize() != movements.maximumSize());
    QVERIFY(movements.findChildren<QToolBar*>().isEmpty());
    // The customer column is at least as wide as its longest name.
    QVERIFY(headers->columnWidth(6) >= headers->fontMetrics().horizontalAdvance(QStringLiteral("AYŞE TEKSTİL")));
    // A click on "Toplam" sorts the headers by the amount.
    QTest::mouseClick(headers->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(headers->horizontalHeader()->sectionViewportPosition(12) + 5, 5));
    const bool ascending = headers->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
    QCOMPARE(columnTexts(headers, 12), ascending ? (QStringList{"80,00 TL", "1234,50 TL"})
                                                 : (QStringList{"1234,50 TL", "80,00 TL"}));
    // Sorting by reference ascending puts KARA GIDA, reference 1, first.
    headers->sortByColumn(2, Qt::AscendingOrder);
    QCOMPARE(columnTexts(headers, 6), (QStringList{"KARA GIDA", "AYŞE TEKSTİL"}));
    QCOMPARE(columnTexts(headers, 12), (QStringList{"80,00 TL", "1234,50 TL"}));
    QCOMPARE(headers->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Toplam"));
    QCOMPARE(columnTexts(lines, 0), (QStringList{"CY200", "AB100", "KR300"}));
    QCOMPARE(lines->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("IskTutar"));
    QCOMPARE(headers->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(lines->editTriggers(), QAbstractItemView::NoEditTriggers);

    auto* lineFilter = movements.findChild<QLineEdit*>(QStringLiteral("cxGrid2FilterRow"));
    QCOMPARE(lineFilter->placeholderText(), QStringLiteral("ARA BUL"));
    // The filter ignores case: "kraker" matches "Abla Kraker".
    QTest::keyClicks(lineFilter, "kraker");
    QCOMPARE(columnTexts(lines, 0), (QStringList{"KR300"}));

    // Typing in the header grid finds a reference number.
    headers->setFocus();
    // Keyboard search for "2" lands on row 1, which holds reference 2 after the ascending sort.
    QTest::keyClicks(headers, "2");
    QCOMPARE(headers->currentIndex().row(), 1);
    QLocale::setDefault(QLocale::c());
}

// A store's years of receipts are read a page at a time: the newest page first, the page before
// it on "Daha Eski Fişler", each with the lines of its own receipts only.
void TestTableWindows::movementsReadTheNewestReceiptsAPageAtATime() {
    // One page plus five receipts, all on the same date. Line ESKI belongs to receipt 3, and line
    // YENI to the last receipt.
    const int receipts = kMovementReceipts + 5;
    ShopFixture shop(test::searchShop().with(
        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                        "INSERT INTO FATFIS (FATFISREFNO, FATFISTAR) SELECT i, '2026-12-13' FROM n")
             .arg(receipts),
         QStringLiteral("INSERT INTO FATHAR (FATHARREFNO, FATHARSTKKOD) VALUES (3, 'ESKI'), (%1, 'YENI')").arg(receipts)}));
    BoxRecorder boxes;
    THareketForm1 movements(shop.connection);
    movements.openQueries();
    auto* headers = movements.findChild<QTableView*>(QStringLiteral("cxGrid1"));
    auto* lines = movements.findChild<QTableView*>(QStringLiteral("cxGrid2"));
    auto* older = movements.findChild<QPushButton*>(QStringLiteral("OlderReceipts"));
    auto* newest = movements.findChild<QPushButton*>(QStringLiteral("NewestReceipts"));
    // The newest page holds kMovementReceipts receipts starting at reference 6, so only YENI's
    // receipt has a line on it.
    QCOMPARE(headers->model()->rowCount(), kMovementReceipts);
    QCOMPARE(headers->model()->index(0, 2).data().toString(), QStringLiteral("6"));
    QCOMPARE(columnTexts(lines, 0), QStringList{QStringLiteral("YENI")});
    // On the newest page only the button for older receipts is enabled.
    QVERIFY(older->isEnabled());
    QVERIFY(!newest->isEnabled());
    // The older page holds the remaining receipts 1 to 5 and only ESKI's line. It is the oldest
    // page, so its own older button is disabled.
    older->click();
    QCOMPARE(columnTexts(headers, 2), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(columnTexts(lines, 0), QStringList{QStringLiteral("ESKI")});
    QVERIFY(!older->isEnabled());
    newest->click();
    QCOMPARE(headers->model()->rowCount(), kMovementReceipts);
    QCOMPARE(boxes.count(), 0);
}

void TestTableWindows::messageWindowHidesOnClick() {
    TMesajForm1 notice;
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    QVERIFY(notice.windowFlags() & Qt::FramelessWindowHint);
    // The notice is a frameless window of fixed size 297 by 49.
    QCOMPARE(notice.size(), QSize(297, 49));
    auto* label = notice.findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(label->text(), QStringLiteral("Kayıt Yapılıyor"));
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!notice.isVisible());
}

// A 200 by 120 picture is written to a working directory so loadPicture has a real file to read.
void TestTableWindows::pictureWindowFitsPicture() {
    test::WorkingDir dir;
    QImage picture(200, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("urun.png"))));
    TResim1 window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Resim1"));
    QVERIFY(window.loadPicture(dir.filePath(QStringLiteral("urun.png"))));
    // Loading the picture changes the title from "Resim1" to "100".
    QCOMPARE(window.windowTitle(), QStringLiteral("100"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The shown window takes the picture's exact size.
    QCOMPARE(window.size(), QSize(200, 120));
    // A missing file makes loadPicture return false.
    QVERIFY(!window.loadPicture(dir.filePath(QStringLiteral("yok.png"))));
}

QTEST_MAIN(TestTableWindows)
#include "test_tablewindows.moc"
