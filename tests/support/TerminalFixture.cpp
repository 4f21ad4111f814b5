/*
 * Drives the terminal's main window in tests. The constructor prepares the working directory and
 * builds the window set. The accessors find the form's widgets by object name and stop the run
 * with qFatal when one is missing. scan feeds text to the entry field as key events followed by
 * Enter.
 */
#include "support/TerminalFixture.h"

#include "main/Anaform1.h"
#include "main/CurrencyEdit.h"
#include "main/StatusPanels.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace mirvak::test {

// dir and boxes are built before the body runs, so the shop and mirvak.INI land in the temporary
// folder and message boxes are already recorded when WindowSet is made. An empty optional writes
// no database, and empty settings write no file.
TerminalFixture::TerminalFixture(const std::optional<Shop>& shop, const QByteArray& settings) {
    if (shop)
        writeShop(*shop);
    if (!settings.isEmpty())
        dir.writeFile(QStringLiteral("mirvak.INI"), settings);
    windows = std::make_unique<WindowSet>(settingsPath());
}

TBarkodForm1* TerminalFixture::form() const {
    return windows->BarkodForm1;
}

// The header knows TBarkodForm1 only by a forward declaration, so the conversion to QObject that
// child() needs happens here.
QObject* TerminalFixture::formObject() const {
    return windows->BarkodForm1;
}

QLineEdit* TerminalFixture::entry() const {
    return child<QLineEdit>(QStringLiteral("cxEdit1"));
}

QString TerminalFixture::memo() const {
    return child<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText();
}

QString TerminalFixture::unit() const {
    return child<QLineEdit>(QStringLiteral("cxTextEdit1"))->text();
}

double TerminalFixture::price() const {
    return child<CurrencyEdit>(QStringLiteral("cxCurrencyEdit6"))->value();
}

StatusPanels* TerminalFixture::statusBar() const {
    return child<StatusPanels>(QStringLiteral("StatusBar1"));
}

QTimer* TerminalFixture::clock() const {
    return child<QTimer>(QStringLiteral("Timer1"));
}

void TerminalFixture::show() {
    form()->show();
    // A window that never appears only logs a warning; the test goes on.
    if (!QTest::qWaitForWindowExposed(form()))
        qWarning("the main window did not appear");
}

void TerminalFixture::scan(const QString& text) {
    QLineEdit* field = entry();
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else // keyClicks refuses letters outside ASCII
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace mirvak::test
