/*
 * Checks the menu Alt keys: a table of captions drives withMnemonic, and a walk over the built
 * menu bar confirms that no two captions on one level share a key. The table's cases expect the
 * first letter to be preferred, then the first letter of the next word, then any letter not
 * already taken; a caption that already has a marker keeps it, and a caption with no free letter
 * comes back unchanged. The walk recurses into submenus, so a key only has to be unique among
 * siblings.
 */
#include "main/Anaform1.h"
#include "main/MenuMnemonics.h"
#include "support/TerminalFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace mirvak;

namespace {

// Every caption of a level with its Alt key, checking that no two share one.
void checkLevel(QWidget* level, const QString& path) {
    QStringList keys;
    for (QAction* action : level->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        // QKeySequence::mnemonic gives an empty sequence for a caption with no '&' marker, so the
        // next check fails for any unmarked caption and names its path.
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        QVERIFY2(!key.isEmpty(), qPrintable(path + action->text()));
        const QString name = key.toString();
        // Keys are compared by their text form, such as "Alt+F", and the failure message names the
        // caption path and the repeated key.
        QVERIFY2(!keys.contains(name), qPrintable(path + action->text() + QStringLiteral(" repeats ") + name));
        keys << name;
        if (action->menu())
            checkLevel(action->menu(), path + action->text() + QStringLiteral(" > "));
    }
}

} // namespace

class TestMenuMnemonics : public QObject {
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void everyMenuAndEntryHasItsOwnAltKey();
};

void TestMenuMnemonics::captions_data() {
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("marked");
    // Taken letters are written in lower case and still block capitals: with "fd" taken, "Fiyat
    // Değişiklikleri" skips F and D and marks the i of Fiyat.
    QTest::newRow("first letter") << "" << "İşlemler" << "&İşlemler";
    QTest::newRow("next word's first letter") << "f" << "Fiyat Değiştir" << "Fiyat &Değiştir";
    QTest::newRow("any free letter") << "fd" << "Fiyat Değişiklikleri" << "F&iyat Değişiklikleri";
    QTest::newRow("its own key stays") << "" << "Ü&nvan" << "Ü&nvan";
    QTest::newRow("nothing free") << "ab" << "ab" << "ab";
}

void TestMenuMnemonics::captions() {
    QFETCH(QString, taken);
    QFETCH(QString, caption);
    QFETCH(QString, marked);
    QCOMPARE(withMnemonic(caption, taken), marked);
}

void TestMenuMnemonics::everyMenuAndEntryHasItsOwnAltKey() {
    test::TerminalFixture terminal(std::nullopt);
    QMenuBar* bar = terminal.form()->menuBar();
    // The empty path starts the walk at the bar; each submenu level appends its caption and " > "
    // to the path.
    checkLevel(bar, QString());
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    QVERIFY2(titles.contains(QStringLiteral("&İşlemler")), qPrintable(titles.join(QLatin1Char('|'))));
    // The dotted capital İ must give Alt plus its own key code, not Alt plus a plain I.
    QCOMPARE(QKeySequence::mnemonic(QStringLiteral("&İşlemler")), QKeySequence(Qt::ALT | Qt::Key(0x130)) /* İ */);
}

QTEST_MAIN(TestMenuMnemonics)
#include "test_menumnemonics.moc"
