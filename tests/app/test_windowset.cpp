/*
 * Checks the terminal's window set. A fresh terminal holds only its main window. Each other window
 * is made on its first request, together with the windows it needs. Windows are destroyed in the
 * reverse of the order they were made. The windows() list is read both as the record of what
 * exists and as the order in which the windows were made.
 */
#include "app/WindowSet.h"
#include "backoffice/Birims.h"
#include "main/Anaform1.h"
#include "params/Paramform.h"
#include "reports/Kasarap.h"
#include "support/TerminalFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QtTest>

using namespace mirvak;

namespace {

// Instance and caption of each window made so far, in the order of making.
QList<std::pair<QString, QString>> made(const WindowSet& windows) {
    QList<std::pair<QString, QString>> list;
    for (QWidget* window : windows.windows())
        list.append({window->objectName(), window->windowTitle()});
    return list;
}

// Builds an expected instance and caption pair; the caption is read as UTF-8 so that Turkish
// captions such as "Fiyat Değişiklikleri" compare equal to the window titles.
std::pair<QString, QString> window(const char* name, const char* caption) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption)};
}

} // namespace

class TestWindowSet : public QObject {
    Q_OBJECT

private slots:
    void theTerminalStartsWithTheMainWindowAloneAndMakesEachOtherOnceAtItsFirstRequest();
    void windowsAreDestroyedInReverseOrderOfMaking();
};

void TestWindowSet::theTerminalStartsWithTheMainWindowAloneAndMakesEachOtherOnceAtItsFirstRequest() {
    test::TerminalFixture terminal;
    WindowSet& windows = *terminal.windows;
    QCOMPARE(made(windows), QList{window("BarkodForm1", "ZIRVO->MIRVAK 1.34")});
    terminal.show();
    // Showing the terminal makes no window: the count stays at one until a request arrives.
    QCOMPARE(windows.windows().size(), size_t(1));

    // A window comes with the ones it needs: the table windows' notice, the parameters whose
    // live fields the cash register report reads.
    emit terminal.form()->unitsRequested();
    // The repeated units request must not make a second BirimForm1; the list below holds it once.
    emit terminal.form()->unitsRequested();
    emit terminal.form()->cashRegisterReportRequested();
    emit terminal.form()->priceLogRequested();
    // A needed window comes before the window that asked for it: MesajForm1 before BirimForm1,
    // ParamForm1 before KasaRapor1.
    QCOMPARE(made(windows), (QList{window("BarkodForm1", "ZIRVO->MIRVAK 1.34"), window("MesajForm1", "MesajForm1"),
                                   window("BirimForm1", "Birimler"), window("ParamForm1", "Parametreler"),
                                   window("KasaRapor1", "Kasa Raporu"),
                                   window("FiyatLog1", "Fiyat Değişiklikleri")}));
    QVERIFY(windows.BirimForm1()->isVisible());
    QVERIFY(windows.KasaRapor1()->isVisible());
    // None of the four requests raised a message box.
    QCOMPARE(terminal.boxes.count(), 0);

    // Made late, a window closes with Esc like the others, and the parameters window holds the
    // settings the terminal started with.
    for (QWidget* side : {static_cast<QWidget*>(windows.BirimForm1()), static_cast<QWidget*>(windows.KasaRapor1())}) {
        // Calling the activated signal directly fires the shortcut as an Esc press would.
        side->findChild<QShortcut*>(QStringLiteral("EscapeShortcut1"))->activated();
        QVERIFY(!side->isVisible());
    }
    QCOMPARE(windows.ParamForm1()->depot(), terminal.form()->settings().depo);
    QVERIFY(!windows.ParamForm1()->isVisible());
    // Making and hiding the parameters window wrote no settings file at the terminal's settings
    // path.
    QVERIFY(!QFile::exists(terminal.settingsPath()));
}

void TestWindowSet::windowsAreDestroyedInReverseOrderOfMaking() {
    QStringList made;
    QStringList destroyed;
    {
        test::TerminalFixture terminal(std::nullopt);
        emit terminal.form()->priceLogRequested();
        emit terminal.form()->dailySalesRequested();
        for (QWidget* window : terminal.windows->windows()) {
            // Prepending reverses the order of making, so made ends up in the order destruction is
            // expected.
            made.prepend(window->objectName());
            // The name is captured by value at connect time because the lambda runs while the
            // window is being destroyed.
            connect(window, &QObject::destroyed, this, [&destroyed, name = window->objectName()] { destroyed << name; });
        }
    }
    // The fixture went out of scope at the closing brace above, so every connected window has
    // already been destroyed here.
    QCOMPARE(made, (QStringList{QStringLiteral("GunlukSatis1"), QStringLiteral("FiyatLog1"), QStringLiteral("BarkodForm1")}));
    QCOMPARE(destroyed, made);
}

QTEST_MAIN(TestWindowSet)
#include "test_windowset.moc"
