// Runs headless, and also under a bare X server without a window manager at the sizes of real
// shop screens (see tests/CMakeLists.txt): the window must fit and keep the focus by itself.

#include "app/WindowSet.h"
#include "backoffice/Fiyatdegis.h"
#include "config/PinDialog.h"
#include "main/Anaform1.h"
#include "main/CurrencyEdit.h"
#include "main/StatusPanels.h"
#include "params/Paramform.h"
#include "reports/Gunlukrap.h"
#include "search/Bulform.h"
#include "reports/DailySalesFixture.h"
#include "support/QuickPin.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QApplication>
#include <QScreen>
#include <QtTest>

using namespace mirvak;

namespace {

// The on-screen look-up of the dearest product of the shop.
struct ScreenTerminal : test::TerminalFixture {
    explicit ScreenTerminal(const QByteArray& settings = {}, const test::Shop& shop = test::lookupShop())
        : TerminalFixture(shop, settings) {
        show();
        QVERIFY2(QTest::qWaitForWindowActive(form()), "the main window did not become active");
    }

    bool entryHasFocus() const {
        return QApplication::activeWindow() == form() && QApplication::focusWidget() == entry();
    }
};

// Opens a window through `open`, closes it with Esc once it is active, and tells whether the
// main window and its entry field got the focus back by themselves.
// focusedOnOpen, when given, receives the field that had the focus when the window opened.
bool focusComesBack(ScreenTerminal& terminal, QWidget* window, const std::function<void()>& open,
                    QWidget** focusedOnOpen = nullptr) {
    bool closedByEscape = false;
    QTimer::singleShot(0, window, [&] {
        if (!QTest::qWaitFor([&] { return window->isVisible() && QApplication::activeWindow() == window; },
                             3000))
            qWarning("%s did not become active", qPrintable(window->objectName()));
        if (focusedOnOpen)
            *focusedOnOpen = QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        closedByEscape = !window->isVisible();
        window->close(); // whatever happened, the test goes on
    });
    open();
    if (!closedByEscape)
        qWarning("%s did not close with Esc", qPrintable(window->objectName()));
    return closedByEscape && QTest::qWaitFor([&] { return terminal.entryHasFocus(); }, 3000);
}

// What a window was like while it was open: where it lay, where the focus was, whether Esc
// closed it.
struct Visit {
    QString window;
    QRect frame;
    QString focus;
    bool focusInside = false;
    bool closedByEscape = false;
};

// Opens a window through `open` and, once a window other than the main one (and `from`, the
// window it is opened from) is active, takes its measure and presses Esc in it; `during`, when
// given, runs first on the open window (to open another from it). Works for modal windows (checked
// from inside their own loop) and modeless ones.
Visit visit(ScreenTerminal& terminal, const std::function<void()>& open,
            const std::function<void(QWidget*)>& during = {}, QWidget* from = nullptr) {
    Visit seen;
    bool done = false;
    const auto look = [&] {
        QWidget* window = nullptr;
        QTest::qWaitFor(
            [&] {
                window = QApplication::activeWindow();
                return window && window != terminal.form() && window != from && window->isVisible();
            },
            5000);
        if (!window || window == terminal.form() || window == from) {
            done = true;
            return;
        }
        seen.window = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                     : window->objectName();
        seen.frame = window->frameGeometry();
        QWidget* focus = QApplication::focusWidget();
        seen.focus = focus ? focus->objectName() + QLatin1Char(':') + QLatin1String(focus->metaObject()->className())
                           : QStringLiteral("(none)");
        seen.focusInside = focus && window->isAncestorOf(focus);
        if (during)
            during(window);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        seen.closedByEscape = !window->isVisible();
        window->close(); // whatever happened, the test goes on
        done = true;
    };
    QTimer::singleShot(0, terminal.form(), look);
    open();
    QTest::qWaitFor([&] { return done; }, 10000);
    return seen;
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void theWindowAndTheWholePriceFitTheScreen();
    void aKioskFillsTheScreen();
    void aKioskShowsThePriceBiggest();
    void theStatusBarFitsAndTheCustomerSeesOnlyTheStoresOwnPanels();
    void theFocusComesBackAfterEachWindow();
    void everyWindowLiesOnTheScreenTakesTheFocusAndClosesWithEsc_data();
    void everyWindowLiesOnTheScreenTakesTheFocusAndClosesWithEsc();
    void aReportDialogStaysInFrontAfterItsPreviewCloses();
};

void TestScreenFit::theWindowAndTheWholePriceFitTheScreen() {
    ScreenTerminal terminal;
    const QRect free = terminal.form()->screen()->availableGeometry();
    qInfo("screen %dx%d", free.width(), free.height());
    QVERIFY2(free.contains(terminal.form()->frameGeometry()), "the window is larger than the screen");
    terminal.scan(QStringLiteral("AX1")); // ZEYTİNYAĞI 1 LT, 349,00
    auto* price = terminal.child<CurrencyEdit>(QStringLiteral("cxCurrencyEdit6"));
    QCOMPARE(price->value(), 349.0);
    // A price the size of a large one (five digits before the comma) is shown whole as well.
    price->setValue(12345.67);
    const QRect onWindow(price->mapTo(terminal.form(), QPoint(0, 0)), price->size());
    QVERIFY(terminal.form()->rect().contains(onWindow));
    const int textWidth = price->fontMetrics().horizontalAdvance(price->text());
    qInfo("window %dx%d, price type %d px, \"%s\" %d px wide in a box of %d px", terminal.form()->width(),
          terminal.form()->height(), price->font().pixelSize(), qPrintable(price->text()), textWidth,
          price->contentsRect().width());
    QVERIFY2(textWidth < price->contentsRect().width(),
             qPrintable(
                 QStringLiteral("%1 px of text in %2 px").arg(textWidth).arg(price->contentsRect().width())));
    // The entry field does not lie under the unit and price boxes.
    auto* unit = terminal.child<QLineEdit>(QStringLiteral("cxTextEdit1"));
    QVERIFY(!unit->geometry().intersects(terminal.entry()->geometry()));
}

void TestScreenFit::aKioskFillsTheScreen() {
    ScreenTerminal kiosk("[Param]\r\nKiosk=1\r\n");
    // Without a window manager Qt's X11 full-screen window may overhang by a pixel; what counts is
    // that it covers the whole screen.
    QVERIFY(kiosk.form()->windowState() & Qt::WindowFullScreen);
    const auto covered = [&] { return kiosk.form()->geometry().contains(kiosk.form()->screen()->geometry()); };
    QVERIFY2(QTest::qWaitFor(covered, 5000),
             qPrintable(QStringLiteral("window %1,%2 %3x%4")
                            .arg(kiosk.form()->x())
                            .arg(kiosk.form()->y())
                            .arg(kiosk.form()->width())
                            .arg(kiosk.form()->height())));
    QVERIFY(kiosk.entryHasFocus());
}

// The customer's screen read from a step or two away: the price's digits at least twice as high as
// the description's, no type on the page larger, what the price buys beside it on the same line,
// a weighed label's reckoning under the amount, and no editing menu on a right click.
void TestScreenFit::aKioskShowsThePriceBiggest() {
    const test::Shop shop = test::lookupShop().with(
        {QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM) VALUES ('T001', 'KAŞAR PEYNİRİ', 'KG')"),
         QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP, STKBARKATSAYI) VALUES "
                        "('2710001', 'T001', 1, 1)"),
         QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) VALUES "
                        "('T001', 2, 1, 125.00)")});
    ScreenTerminal kiosk("[Param]\r\nKiosk=1\r\n", shop);
    kiosk.scan(QStringLiteral("8690000000035")); // YEŞİL ELMA, a pack of six at 27,00
    auto* price = kiosk.child<CurrencyEdit>(QStringLiteral("cxCurrencyEdit6"));
    auto* unit = kiosk.child<QLineEdit>(QStringLiteral("cxTextEdit1"));
    auto* memo = kiosk.child<QPlainTextEdit>(QStringLiteral("Memo1"));
    QCOMPARE(unit->text(), QStringLiteral("6 KG"));
    const QFont drawn = price->drawnFont();
    const QString digits = QStringLiteral("0123456789");
    const int priceDigits = QFontMetrics(drawn).tightBoundingRect(digits).height();
    const int descriptionDigits = QFontMetrics(memo->font()).tightBoundingRect(digits).height();
    const QSize screen = kiosk.form()->screen()->size();
    qInfo("screen %dx%d: price digits %d px high (type %d px), description digits %d px (type %d px)",
          screen.width(), screen.height(), priceDigits, drawn.pixelSize(), descriptionDigits,
          QFontInfo(memo->font()).pixelSize());
    QVERIFY2(priceDigits >= 2 * descriptionDigits, qPrintable(QString::number(priceDigits)));
    for (const QWidget* control : kiosk.child<QWidget>(QStringLiteral("TabSheet1"))->findChildren<QWidget*>())
        if (control != price && control->isVisible())
            QVERIFY2(QFontInfo(control->font()).pixelSize() < drawn.pixelSize(), qPrintable(control->objectName()));
    const QRect priceBox(price->mapTo(kiosk.form(), QPoint()), price->size());
    const QRect unitBox(unit->mapTo(kiosk.form(), QPoint()), unit->size());
    QVERIFY(kiosk.form()->rect().contains(priceBox) && kiosk.form()->rect().contains(unitBox));
    QVERIFY2(unitBox.left() >= priceBox.right() && unitBox.top() < priceBox.bottom() &&
                 unitBox.bottom() > priceBox.top(),
             "the unit is not beside the price");
    QVERIFY(QFontMetrics(drawn).horizontalAdvance(price->text()) <= price->contentsRect().width());
    // The keyboard and search buttons are targets a finger hits.
    for (const char* button : {"SpeedButton7", "SpeedButton3"}) {
        const QSize size = kiosk.child<QWidget>(QString::fromLatin1(button))->size();
        QVERIFY2(size.width() >= 44 && size.height() >= 44, button);
    }

    kiosk.scan(QStringLiteral("2710001023417")); // 2,341 kg at 125,00 a kilogram
    auto* note = kiosk.child<QLabel>(QStringLiteral("PriceNote1"));
    QCOMPARE(price->value(), 292.63);
    QCOMPARE(unit->text(), QStringLiteral("2,341 KG"));
    QCOMPARE(note->text(), QStringLiteral("2,341 kg × ₺125,00/kg"));
    QVERIFY(note->isVisible() && note->geometry().top() >= price->geometry().bottom());
    QCOMPARE(kiosk.memo(), QStringLiteral("KAŞAR PEYNİRİ"));

    // A right click on the description opens no editing menu. A menu run by exec() is closed and
    // counted by a timer inside its own loop; one merely popped up is still open afterwards.
    int menus = 0;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&menus] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ++menus;
            popup->close();
        }
    });
    closer.start();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, memo->viewport()->rect().center(),
                                 memo->viewport()->mapToGlobal(memo->viewport()->rect().center()));
    QApplication::sendEvent(memo->viewport(), &rightClick);
    closer.stop();
    if (QApplication::activePopupWidget())
        ++menus;
    QCOMPARE(menus, 0);
}

// The manager's status bar shows every panel whole at the screen's width (the long server name
// may end in "…"); a kiosk's customer sees only the depot, the date and the time.
void TestScreenFit::theStatusBarFitsAndTheCustomerSeesOnlyTheStoresOwnPanels() {
    // The texts of the panels shown; `cut` receives each panel whose text does not fit.
    const auto shownPanels = [](const test::TerminalFixture& terminal, QStringList& cut) {
        QStringList shown;
        StatusPanels* bar = terminal.statusBar();
        for (int i = 0; i < bar->panelCount(); ++i) {
            QLabel* panel = bar->panel(i);
            if (!panel->isVisible())
                continue;
            shown << bar->panelText(i);
            const int needed = panel->fontMetrics().horizontalAdvance(panel->text());
            if (i != 1 && needed > panel->contentsRect().width()) // the server's panel elides
                cut << QStringLiteral("panel %1 \"%2\": %3 px of text in %4 px")
                           .arg(i)
                           .arg(panel->text())
                           .arg(needed)
                           .arg(panel->contentsRect().width());
        }
        return shown;
    };
    QStringList cut;
    {
        ScreenTerminal manager;
        manager.form()->showDepot(QStringLiteral("Merkez Depo"));
        const QStringList shown = shownPanels(manager, cut);
        QVERIFY2(shown.size() == 10, qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
    ScreenTerminal kiosk("[Param]\r\nKiosk=1\r\n");
    const QStringList shown = shownPanels(kiosk, cut);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QCOMPARE(shown.size(), 6);
    QCOMPARE(shown.at(0), QStringLiteral("Depo:"));
    QCOMPARE(shown.at(4), QStringLiteral("Saat:"));
    QVERIFY(!kiosk.child<QWidget>(QStringLiteral("SnapshotPanel"))->isVisible());
}

void TestScreenFit::theFocusComesBackAfterEachWindow() {
    const QString pinHash = test::kQuickPinHash;
    ScreenTerminal terminal(QStringLiteral("[Param]\r\nYoneticiPin=%1\r\n").arg(pinHash).toUtf8());
    terminal.scan(QStringLiteral("8690000000011"));
    QVERIFY(terminal.entryHasFocus());
    WindowSet& windows = *terminal.windows;

    QVERIFY(focusComesBack(terminal, windows.BulForm1(), [&] { terminal.form()->UrunListeAc(); }));
    // The search opens ready for typing.
    QWidget* focused = nullptr;
    QVERIFY(focusComesBack(
        terminal, windows.BulForm1(), [&] { terminal.form()->UrunListeAc(); }, &focused));
    QCOMPARE(focused, windows.BulForm1()->findChild<QWidget*>(QStringLiteral("Edit1")));
    // The PIN prompt, given up with Esc.
    QWidget* prompt = nullptr;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitFor([&] { return qobject_cast<PinDialog*>(QApplication::activeModalWidget()); }, 3000))
            return;
        prompt = QApplication::activeModalWidget();
        QTest::keyClick(prompt, Qt::Key_Escape);
    });
    terminal.child<QAction>(QStringLiteral("Parametreler1"))->trigger();
    QVERIFY(prompt);
    QVERIFY(QTest::qWaitFor([&] { return terminal.entryHasFocus(); }, 3000));

    windows.managerLock.tryPin(QStringLiteral("4829"));
    QVERIFY(focusComesBack(terminal, windows.ParamForm1(),
                           [&] { terminal.child<QAction>(QStringLiteral("Parametreler1"))->trigger(); }));
    QVERIFY(
        focusComesBack(terminal, windows.FiyatDegis1(), [&] { QTest::keyClick(terminal.form(), Qt::Key_F8); }));
    // A modeless window too, and the clock runs on after all of them.
    QVERIFY(focusComesBack(terminal, windows.GunlukSatis1(), [&] {
        terminal.child<QAction>(QStringLiteral("GunlukSatislar1"))->trigger();
        // Shown without a loop of its own: the events run until Esc has closed it.
        QVERIFY(QTest::qWaitFor([&] { return !windows.GunlukSatis1()->isVisible(); }, 10000));
    }));
    QVERIFY(terminal.clock()->isActive());
    QVERIFY(terminal.entryHasFocus());
}

// Every window of the program, opened as a user opens it, under the screen this test runs on
// (1024 by 768 and 1280 by 1024 under a bare X server, see tests/CMakeLists.txt).
void TestScreenFit::everyWindowLiesOnTheScreenTakesTheFocusAndClosesWithEsc_data() {
    QTest::addColumn<QString>("opener"); // an action of the main window, or a key
    for (const char* action :
         {"SpeedButton3", "Parametreler1", "F8", "CariBul1", "Birimler1", "GrupTanmlar1", "zelKod11", "Hareketler1",
          "FiyatDegisiklikleri1", "ParaUst1", "GunlukSatislar1", "GunlukHesapMenu1", "DepartmanRapMenu1", "KasaRapo1",
          "SatrDzenle1", "HesapRapDzenle1", "DepartmanRapDzenle1"})
        QTest::newRow(action) << QString::fromLatin1(action);
}

void TestScreenFit::everyWindowLiesOnTheScreenTakesTheFocusAndClosesWithEsc() {
    QFETCH(QString, opener);
    ScreenTerminal terminal;
    terminal.scan(QStringLiteral("8690000000011")); // a product on the screen, for F8 and Para Üstü
    const Visit seen = visit(terminal, [&] {
        if (opener == QLatin1String("F8"))
            QTest::keyClick(terminal.form(), Qt::Key_F8);
        else if (opener == QLatin1String("SpeedButton3"))
            terminal.form()->UrunListeAc();
        else
            terminal.child<QAction>(opener)->trigger();
    });
    const QRect free = terminal.form()->screen()->availableGeometry();
    qInfo("%s: %s at %d,%d %dx%d, focus %s", qPrintable(opener), qPrintable(seen.window), seen.frame.x(),
          seen.frame.y(), seen.frame.width(), seen.frame.height(), qPrintable(seen.focus));
    QVERIFY2(!seen.window.isEmpty(), "no window became active");
    QVERIFY2(free.contains(seen.frame), qPrintable(QStringLiteral("%1 does not lie on the %2x%3 screen")
                                                        .arg(seen.window)
                                                        .arg(free.width())
                                                        .arg(free.height())));
    QVERIFY2(seen.focusInside, qPrintable(QStringLiteral("the focus is on %1").arg(seen.focus)));
    QVERIFY(seen.closedByEscape);
    QVERIFY(QTest::qWaitFor([&] { return terminal.entryHasFocus(); }, 3000));
    QCOMPARE(terminal.boxes.count(), 0);
}

// The preview of a report is modal over its dialog; when it closes the dialog comes back in
// front (not behind the look-up screen, hidden and still open), and Esc then closes it.
void TestScreenFit::aReportDialogStaysInFrontAfterItsPreviewCloses() {
    ScreenTerminal terminal({}, test::lookupShop().with(test::receiptRows()));
    test::copyTemplates(terminal.dir, {QStringLiteral("FRF/SatisRap.frf")});
    QWidget* dialog = terminal.windows->GunlukSatis1();
    bool inFront = false;
    const Visit seen = visit(
        terminal, [&] { terminal.child<QAction>(QStringLiteral("GunlukSatislar1"))->trigger(); },
        [&](QWidget* window) {
            window->findChild<QDateTimeEdit*>(QStringLiteral("cxDateEdit1"))->setDate(QDate(2026, 3, 1));
            window->findChild<QDateTimeEdit*>(QStringLiteral("cxDateEdit2"))->setDate(QDate(2026, 3, 4));
            const Visit preview = visit(
                terminal,
                [&] { QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton); },
                {}, window);
            qInfo("preview: %s", qPrintable(preview.window));
            QVERIFY(preview.closedByEscape);
            inFront = QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 3000);
        });
    QCOMPARE(seen.window, dialog->objectName());
    QVERIFY2(inFront, "the report dialog did not come back in front");
    QVERIFY(seen.closedByEscape);
    QVERIFY(QTest::qWaitFor([&] { return terminal.entryHasFocus(); }, 3000));
}

QTEST_MAIN(TestScreenFit)
#include "test_screenfit.moc"
