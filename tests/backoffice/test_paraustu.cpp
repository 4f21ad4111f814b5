/*
 * Drives the change window through its widgets under a Turkish locale and checks the texts it
 * shows. A small fixture builds and shows the window, clicks denomination buttons by object name
 * and reads the line edits for the amount due and the change, while the received amount is reached
 * through its CalcEdit. The tests set an amount due, add money by buttons or typed expressions,
 * and compare the formatted amounts. Others check that F2, F5 and the two closing buttons hide the
 * window and set Hint() to the outcome. The expression evaluator is also tested alone, row by row.
 */
#include "backoffice/CalcEdit.h"
#include "backoffice/ChangeCalculator.h"
#include "backoffice/Paraustu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace mirvak;

namespace {

// Each test builds its own fixture, so every test starts with a fresh window and nothing received.
// The Turkish default locale set here lasts until the fixture is destroyed.
struct Window {
    Window() {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        window.show();
    }
    // Puts the C locale back, so the next test, which builds its own fixture, begins from the same
    // default.
    ~Window() { QLocale::setDefault(QLocale::c()); }

    void press(const char* name) {
        QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    QString shown(const char* name) {
        return window.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

    TParaUstu1 window;
    // Must stay declared after window: members are built in declaration order, and this lookup
    // searches the window's children.
    CalcEdit* received = window.findChild<CalcEdit*>(QStringLiteral("cxCalcEdit1"));
};

} // namespace

class TestParaUstu : public QObject {
    Q_OBJECT

private slots:
    void expressions_data();
    void expressions();
    void denominationsAddUpAndChangeFollows();
    void typedReceivedAmountCountsAtOnce();
    void buttonsShowTheLiraSign();
    void f2AnywhereConfirmsAndF5Cancels();
    void laterCloseDecidesTheResultAndAmountsStay();
};

void TestParaUstu::expressions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("number") << "37,5" << 37.5 << true;
    QTest::newRow("sum") << "20+10+10" << 40.0 << true;
    // Multiplication and the bracket bind first: 2*(3+4) is 14 and 1/4 is 0.25, so 14 - 0.25 gives
    // 13.75.
    QTest::newRow("precedence and brackets") << "2*(3+4)-1/4" << 13.75 << true;
    QTest::newRow("unary minus") << "-5+2" << -3.0 << true;
    // Invalid input yields an empty optional, and the value column of such rows is never compared.
    QTest::newRow("division by zero") << "5/0" << 0.0 << false;
    QTest::newRow("dangling operator") << "5+" << 0.0 << false;
    QTest::newRow("letters") << "abc" << 0.0 << false;
}

void TestParaUstu::expressions() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, valid);
    // The locale is set only around the call, so that "37,5" reads with a comma decimal. It is
    // reset before the checks because a failing QCOMPARE returns from the function at once and
    // would leave it set.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const std::optional<double> result = evaluateExpression(text);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value);
}

void TestParaUstu::denominationsAddUpAndChangeFollows() {
    Window w;
    w.window.setAmountDue(37.5);
    QCOMPARE(w.shown("cxCurrencyEdit1"), QStringLiteral("37,50 "));
    QCOMPARE(w.shown("cxCurrencyEdit2"), QString()); // nothing received yet: no change, no minus
    // SpeedButton6 adds 20 to the received amount, and 20 - 37.50 gives -17,50.
    w.press("SpeedButton6");
    QCOMPARE(w.shown("cxCurrencyEdit2"), QStringLiteral("-17,50 ")); // below the amount due: negative
    // Each SpeedButton5 press adds 10: 20 + 10 + 10 is 40, and 40 - 37.50 leaves 2,50 of change.
    w.press("SpeedButton5");
    w.press("SpeedButton5");
    QCOMPARE(w.received->text(), QStringLiteral("40,00 ")); // as the other amounts show theirs
    QCOMPARE(w.shown("cxCurrencyEdit2"), QStringLiteral("2,50 "));

    // The buttons add to whatever value the field holds, so it is cleared to zero to start a new
    // count.
    w.received->setValue(0);
    w.press("SpeedButton8");
    w.press("SpeedButton8");
    QCOMPARE(w.received->value(), 200.0);
    // 50 + 5 + 1 on top of the two 100s makes 256 received, and 256 - 37.50 = 218,50.
    for (const char* button : {"SpeedButton7", "SpeedButton4", "SpeedButton3"})
        w.press(button);
    QCOMPARE(w.received->value(), 256.0);
    QCOMPARE(w.shown("cxCurrencyEdit2"), QStringLiteral("218,50 "));
    // Changing only the amount due recomputes the change: 256 - 1500 = -1244, shown with a dot
    // between thousands.
    w.window.setAmountDue(1500);
    QCOMPARE(w.shown("cxCurrencyEdit2"), QStringLiteral("-1.244,00 "));
    // The 200 note, and a received amount with thousands reads as the others do.
    for (int i = 0; i < 6; ++i)
        w.press("SpeedButton9");
    // Six presses of the 200 button: 256 + 1200 = 1456, and 1456 - 1500 = -44.
    QCOMPARE(w.received->text(), QStringLiteral("1.456,00 "));
    QCOMPARE(w.received->value(), 1456.0);
    QCOMPARE(w.shown("cxCurrencyEdit2"), QStringLiteral("-44,00 "));
}

void TestParaUstu::typedReceivedAmountCountsAtOnce() {
    Window w;
    w.window.setAmountDue(37.5);
    w.received->clear();
    // The change follows each keystroke, before Return: 50 - 37.50 is 12,50.
    QTest::keyClicks(w.received, "50");
    QCOMPARE(w.shown("cxCurrencyEdit2"), QStringLiteral("12,50 "));
    QTest::keyClicks(w.received, "+10");
    // Return evaluates the typed expression 50+10 and replaces the text with the formatted 60,00.
    QTest::keyClick(w.received, Qt::Key_Return);
    QCOMPARE(w.received->text(), QStringLiteral("60,00 "));
    QCOMPARE(w.shown("cxCurrencyEdit2"), QStringLiteral("22,50 "));
}

void TestParaUstu::buttonsShowTheLiraSign() {
    Window w;
    // Labels in the order of the names below, from the 200 button down to the 1 button. Their
    // inner spacing is compared exactly.
    const QStringList expected = {"200 ₺", "100 ₺", "50  ₺", "20  ₺", "10  ₺", "5  ₺", "1 ₺"};
    const char* names[] = {"SpeedButton9", "SpeedButton8", "SpeedButton7", "SpeedButton6",
                           "SpeedButton5", "SpeedButton4", "SpeedButton3"};
    for (int i = 0; i < 7; ++i) {
        auto* button = w.window.findChild<QPushButton*>(QString::fromLatin1(names[i]));
        QCOMPARE(button->text(), expected[i]);
        // Each button is whole on the window and nothing lies over it: a touch at its middle hits it.
        QVERIFY(w.window.rect().contains(QRect(button->mapTo(&w.window, QPoint()), button->size())));
        // childAt at the button's centre returns the topmost widget there, so an overlapping
        // sibling would be found instead of the button.
        QCOMPARE(w.window.childAt(button->mapTo(&w.window, button->rect().center())), button);
    }
    QCOMPARE(w.window.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->toolTip(),
             QStringLiteral("Nakit tahsilat"));
    // The title bar has no close button, and the window stays above other windows.
    QVERIFY(!(w.window.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(w.window.windowFlags() & Qt::WindowStaysOnTopHint);
}

void TestParaUstu::f2AnywhereConfirmsAndF5Cancels() {
    Window w;
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(w.received->hasFocus()); // the received amount is where the cashier starts
    // F2 sent to the received field confirms: the window hides and Hint() becomes Ok.
    QTest::keyClick(w.received, Qt::Key_F2);
    QVERIFY(!w.window.isVisible());
    QCOMPARE(w.window.Hint(), QStringLiteral("Ok"));

    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // F5 sent to another field, the change display, still cancels, so the keys work whichever
    // child has focus.
    QTest::keyClick(w.window.findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit2")), Qt::Key_F5);
    QVERIFY(!w.window.isVisible());
    QCOMPARE(w.window.Hint(), QStringLiteral("Vazgeç"));
}

void TestParaUstu::laterCloseDecidesTheResultAndAmountsStay() {
    Window w;
    QCOMPARE(w.window.Hint(), QString());
    w.window.setAmountDue(10);
    w.press("SpeedButton6");
    // Clicking SpeedButton1 hides the window with Ok. Showing it again and clicking SpeedButton2
    // replaces that result with Vazgeç.
    w.press("SpeedButton1");
    QCOMPARE(w.window.Hint(), QStringLiteral("Ok"));
    w.window.show();
    w.press("SpeedButton2");
    QCOMPARE(w.window.Hint(), QStringLiteral("Vazgeç"));
    // Closing leaves the amounts as they were: 20 received, and 20 - 10 = 10 of change.
    QCOMPARE(w.received->value(), 20.0);
    QCOMPARE(w.window.changeAmount(), 10.0);
}

QTEST_MAIN(TestParaUstu)
#include "test_paraustu.moc"
