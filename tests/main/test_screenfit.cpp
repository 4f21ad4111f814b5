// Runs headless, and also under a bare X server without a window manager at the sizes of real
// shop screens (see tests/CMakeLists.txt): the window must fit and keep the focus by itself.

#include "app/WindowSet.h"
#include "backoffice/Fiyatdegis.h"
#include "config/PinDialog.h"
#include "main/Anaform1.h"
#include "main/CurrencyEdit.h"
#include "params/Paramform.h"
#include "reports/Gunlukrap.h"
#include "search/Bulform.h"
#include "support/QuickPin.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QtTest>

using namespace mirvak;

namespace {

// The on-screen look-up of the dearest product of the shop.
struct ScreenTerminal : test::TerminalFixture {
    explicit ScreenTerminal(const QByteArray& settings = {}) : TerminalFixture(test::lookupShop(), settings) {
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

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void theWindowAndTheWholePriceFitTheScreen();
    void aKioskFillsTheScreen();
    void theFocusComesBackAfterEachWindow();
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
        QTest::qWait(200);
    }));
    QVERIFY(terminal.clock()->isActive());
    QVERIFY(terminal.entryHasFocus());
}

QTEST_MAIN(TestScreenFit)
#include "test_screenfit.moc"
