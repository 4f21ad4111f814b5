#include "app/WindowSet.h"
#include "backoffice/Fiyatdegis.h"
#include "config/IniFile.h"
#include "config/PinDialog.h"
#include "config/PinHash.h"
#include "main/Anaform1.h"
#include "params/Paramform.h"
#include "search/Bulform.h"
#include "support/QuickPin.h"
#include "support/ProgramRun.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <sys/stat.h>

using namespace mirvak;

namespace {

const QString kPin = test::kQuickPin;

QByteArray settingsWith(bool kiosk, const QString& pinHash) {
    return QStringLiteral("[Param]\r\nKiosk=%1\r\nYoneticiPin=%2\r\nBosEkranSn=0\r\n")
        .arg(kiosk ? 1 : 0)
        .arg(pinHash)
        .toUtf8();
}

// Stands in for the person at the terminal: whenever a modal window opens, the PIN prompt gets
// the PIN set here (or "Vazgeç" when there is none) and any other window is noted and closed.
class ModalResponder : public QObject {
public:
    explicit ModalResponder(QString pin = kPin) : pin(std::move(pin)) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalResponder::answer);
        m_timer.start();
    }

    QString pin;
    int prompts = 0;
    QStringList windows; // the other modal windows, by object name
    QStringList promptMessages;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* prompt = qobject_cast<PinDialog*>(modal)) {
            if (prompt->property("answered").toBool())
                return;
            prompt->setProperty("answered", true);
            ++prompts;
            const QList<QPushButton*> buttons = prompt->findChildren<QPushButton*>();
            const auto button = [&](const QString& text) {
                return *std::find_if(buttons.begin(), buttons.end(),
                                     [&](QPushButton* b) { return b->text() == text; });
            };
            if (pin.isEmpty()) {
                button(QStringLiteral("Vazgeç"))->click();
                return;
            }
            prompt->findChild<QLineEdit*>(QStringLiteral("PinEdit1"))->setText(pin);
            button(QStringLiteral("Tamam"))->click();
            if (prompt->isVisible()) { // refused: say so, then give up
                promptMessages << prompt->findChild<QLabel*>(QStringLiteral("PinMessage1"))->text();
                prompt->reject();
            }
            return;
        }
        windows << modal->objectName();
        modal->close();
    }

    QTimer m_timer;
};

struct PinTerminal : test::TerminalFixture {
    PinTerminal(bool kiosk, const QString& pinHash = test::kQuickPinHash)
        : TerminalFixture(test::lookupShop(), settingsWith(kiosk, pinHash)) {
        show();
        form()->activateWindow();
    }

    QAction* action(const char* name) const { return child<QAction>(QString::fromLatin1(name)); }
    bool menusShown() const { return !form()->menuBar()->isHidden(); }
    QTimer* idleTimer() const {
        return windows->managerLock.findChild<QTimer*>(QStringLiteral("ManagerIdleTimer1"));
    }
    // Keys reach the window once it is active again (after a prompt it becomes so by itself).
    bool pressOnActiveWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == form(); }, 3000))
            return false;
        QTest::keyClick(form(), key, modifiers);
        return true;
    }
    void pressChord() { QVERIFY(pressOnActiveWindow(Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier)); }
    void pressF8() { QVERIFY(pressOnActiveWindow(Qt::Key_F8)); }
};

// The manager's actions of the main window, each with the window it opens.
const std::pair<const char*, const char*> kManagerActions[] = {
    {"Parametreler1", "ParamForm1"}, {"FiyatDeitir1", "FiyatDegis1"},     {"CariBul1", "CariBul1"},
    {"Birimler1", "BirimForm1"},     {"GunlukSatislar1", "GunlukSatis1"}, {"KasaRapo1", "KasaRapor1"},
};

bool anyOpened(const test::TerminalFixture& terminal) {
    for (QWidget* window : terminal.windows->windows())
        if (window != terminal.form() && window->isVisible())
            return true;
    return false;
}

} // namespace

class TestManagerPin : public QObject {
    Q_OBJECT

private slots:
    void aKioskCustomerReachesNoManagerAction();
    void theChordAndThePinOpenTheKioskUntilItLocksAgain();
    void aWrongPinOpensNothing();
    void anAttendedTerminalAsksThePinOnceForAWhile();
    void withoutAPinNothingIsAsked();
    void deletingACardNeedsThePinAndNamesTheCard();
    void theParametersWindowStoresOnlyTheHash();
    void theCommandLineStoresOnlyTheHash();
    void theSettingsFileIsItsOwnersWhateverTheUmask_data();
    void theSettingsFileIsItsOwnersWhateverTheUmask();
};

void TestManagerPin::aKioskCustomerReachesNoManagerAction() {
    ModalResponder person;
    PinTerminal kiosk(true);
    QVERIFY(!kiosk.menusShown());
    QVERIFY(kiosk.form()->windowState() & Qt::WindowFullScreen);
    QCOMPARE(kiosk.entry()->contextMenuPolicy(), Qt::NoContextMenu);

    kiosk.pressF8();
    for (const auto& [action, window] : kManagerActions)
        kiosk.action(action)->trigger(); // even a shortcut that reached one
    QVERIFY(!kiosk.form()->close());
    QVERIFY(kiosk.form()->isVisible());
    test::deliverPendingEvents();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(person.prompts, 0); // not even the PIN is asked
    QCOMPARE(person.windows, QStringList());
    QVERIFY(!anyOpened(kiosk));

    // The search shows a customer what a customer may see: no purchase price, no stock, no "Sil".
    TBulForm1* search = kiosk.windows->BulForm1();
    auto* grid = search->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    const auto columnShown = [&](const QString& title) {
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (grid->model()->headerData(column, Qt::Horizontal).toString() == title)
                return !grid->isColumnHidden(column);
        return false;
    };
    QVERIFY(!columnShown(QStringLiteral("Alış Fiyatı")));
    QVERIFY(!columnShown(QStringLiteral("Mevcut")));
    QVERIFY(columnShown(QStringLiteral("Satış Fiyatı")));
    QVERIFY(!search->findChild<QAction*>(QStringLiteral("Sil1"))->isEnabled());
}

void TestManagerPin::theChordAndThePinOpenTheKioskUntilItLocksAgain() {
    ModalResponder person;
    PinTerminal kiosk(true);
    kiosk.scan(QStringLiteral("8690000000011"));
    kiosk.pressChord();
    QCOMPARE(person.prompts, 1);
    QVERIFY(kiosk.menusShown());
    auto* grid = kiosk.windows->BulForm1()->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QVERIFY(!grid->isColumnHidden(grid->model()->columnCount() - 2)); // "Mevcut" is back

    // The manager's actions now open their windows without asking again.
    for (const auto& [action, window] : kManagerActions)
        kiosk.action(action)->trigger(); // a modal one is closed by the person when it opens
    QCOMPARE(person.prompts, 1);
    for (const auto& [action, window] : kManagerActions) {
        QWidget* opened = kiosk.form()->findChild<QWidget*>(QString::fromLatin1(window));
        QVERIFY2(person.windows.contains(QString::fromLatin1(window)) || opened->isVisible(), window);
        opened->close();
    }

    // Some time without a key press, and the customer's screen is back.
    QVERIFY(kiosk.idleTimer()->isActive());
    QVERIFY(QMetaObject::invokeMethod(kiosk.idleTimer(), "timeout"));
    QVERIFY(!kiosk.menusShown());
    QVERIFY(grid->isColumnHidden(grid->model()->columnCount() - 2));
    kiosk.pressF8();
    test::deliverPendingEvents();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(person.prompts, 1);
    QVERIFY(!kiosk.windows->FiyatDegis1()->isVisible());

    // The chord also shuts the menus at once (given a minute before the idle lock would).
    kiosk.idleTimer()->setInterval(60000);
    kiosk.pressChord();
    QVERIFY(kiosk.menusShown());
    kiosk.pressChord();
    QVERIFY(!kiosk.menusShown());
    QCOMPARE(kiosk.memo(), QStringLiteral("KIRMIZI ELMA")); // the customer's screen went on as it was
}

void TestManagerPin::aWrongPinOpensNothing() {
    ModalResponder person(QStringLiteral("111111"));
    PinTerminal kiosk(true);
    kiosk.pressChord();
    QCOMPARE(person.prompts, 1);
    QCOMPARE(person.promptMessages, QStringList{QStringLiteral("PIN yanlış.")});
    QVERIFY(!kiosk.menusShown());

    // Five wrong in a row shut the prompt; then even the right PIN is turned away for a minute.
    for (int attempt = 2; attempt <= 5; ++attempt)
        kiosk.pressChord();
    QVERIFY(person.promptMessages.last().startsWith(QStringLiteral("Çok fazla yanlış PIN")));
    person.pin = kPin;
    kiosk.pressChord();
    QVERIFY(person.promptMessages.last().startsWith(QStringLiteral("Çok fazla yanlış PIN")));
    QVERIFY(!kiosk.menusShown());
    QCOMPARE(kiosk.boxes.count(), 0);
}

void TestManagerPin::anAttendedTerminalAsksThePinOnceForAWhile() {
    ModalResponder person{QString()}; // gives up at the prompt
    PinTerminal terminal(false);
    QVERIFY(terminal.menusShown());
    terminal.action("Parametreler1")->trigger();
    terminal.pressF8();
    QCOMPARE(person.prompts, 2);
    QCOMPARE(person.windows, QStringList());

    person.pin = kPin;
    terminal.action("Parametreler1")->trigger();
    QCOMPARE(person.prompts, 3);
    QCOMPARE(person.windows, QStringList{QStringLiteral("ParamForm1")});
    terminal.action("Parametreler1")->trigger();
    QCOMPARE(person.prompts, 3); // still open: not asked again
    QCOMPARE(person.windows.size(), 2);

    QVERIFY(terminal.idleTimer()->isActive());
    QVERIFY(QMetaObject::invokeMethod(terminal.idleTimer(), "timeout")); // the idle minutes have passed
    QVERIFY(!terminal.windows->managerLock.isUnlocked());
    terminal.action("Parametreler1")->trigger();
    QCOMPARE(person.prompts, 4);
    // An attended terminal is left without the PIN.
    QVERIFY(terminal.form()->close());
}

void TestManagerPin::withoutAPinNothingIsAsked() {
    ModalResponder person;
    PinTerminal terminal(false, QString());
    terminal.action("Parametreler1")->trigger();
    QCOMPARE(person.prompts, 0);
    QCOMPARE(person.windows, QStringList{QStringLiteral("ParamForm1")});

    // A kiosk without a PIN would be open to anyone with a keyboard: its chord opens nothing and
    // says how to set a PIN.
    PinTerminal kiosk(true, QString());
    QVERIFY(!kiosk.menusShown());
    kiosk.pressChord();
    QVERIFY(!kiosk.menusShown());
    QVERIFY(!kiosk.windows->managerLock.isUnlocked());
    QCOMPARE(person.prompts, 0);
    QCOMPARE(kiosk.boxes.count(), 1);
    QVERIFY2(kiosk.boxes.boxes().front().text.contains(QStringLiteral("sudo mirvak-cli set-pin")),
             qPrintable(kiosk.boxes.boxes().front().text));
}

void TestManagerPin::deletingACardNeedsThePinAndNamesTheCard() {
    ModalResponder person{QString()};
    PinTerminal terminal(false);
    TBulForm1* search = terminal.windows->BulForm1(); // the barcode field searches every department
    search->findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("8690000000011"));
    auto* sil = search->findChild<QAction*>(QStringLiteral("Sil1"));
    QVERIFY(sil->isVisible());
    sil->trigger(); // the PIN is refused: no question, nothing deleted
    QCOMPARE(person.prompts, 1);
    QCOMPARE(terminal.boxes.count(), 0);

    person.pin = kPin;
    terminal.boxes.answerWith(QMessageBox::No);
    sil->trigger();
    QCOMPARE(person.prompts, 2);
    QCOMPARE(terminal.boxes.count(), 1);
    const BoxRequest question = terminal.boxes.boxes().front();
    QCOMPARE(question.caption, QStringLiteral("Dikkat"));
    QVERIFY2(question.text.contains(QStringLiteral("1001 KIRMIZI ELMA")), qPrintable(question.text));
    QCOMPARE(question.defaultButton, QMessageBox::No);
    search->findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("869000000001"));
    QCOMPARE(search->findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 1);

    terminal.boxes.answerWith(QMessageBox::Yes);
    sil->trigger();
    QCOMPARE(person.prompts, 2); // the PIN was given a moment ago
    search->findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("8690000000011"));
    QCOMPARE(search->findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
}

void TestManagerPin::theParametersWindowStoresOnlyTheHash() {
    ModalResponder person;
    PinTerminal terminal(false, QString());
    TParamForm1* params = terminal.windows->ParamForm1();
    const auto save = [&](const QString& pin) {
        params->findChild<QLineEdit*>(QStringLiteral("YeniPin1"))->setText(pin);
        params->ToolButton1Click();
    };
    save(QStringLiteral("12a"));
    QCOMPARE(terminal.boxes.count(), 1); // refused and said so
    QVERIFY(!terminal.dir.readFile(QStringLiteral("mirvak.INI")).contains("YoneticiPin=p"));

    save(kPin);
    const QByteArray file = terminal.dir.readFile(QStringLiteral("mirvak.INI"));
    QVERIFY(!file.contains(kPin.toLatin1()));
    const QString stored = IniFile(terminal.settingsPath())
                               .readString(QStringLiteral("Param"), QStringLiteral("YoneticiPin"), {});
    QVERIFY(pinMatches(kPin, stored));
    QVERIFY(params->findChild<QLineEdit*>(QStringLiteral("YeniPin1"))->text().isEmpty());

    // The new PIN counts at once, and a later save without a new one keeps it.
    terminal.action("Parametreler1")->trigger();
    QCOMPARE(person.prompts, 1);
    params->ToolButton1Click();
    QCOMPARE(IniFile(terminal.settingsPath())
                 .readString(QStringLiteral("Param"), QStringLiteral("YoneticiPin"), {}),
             stored);
}

void TestManagerPin::theCommandLineStoresOnlyTheHash() {
    test::WorkingDir dir;
    const QString path = dir.filePath(QStringLiteral("mirvak.INI"));
    dir.writeFile(QStringLiteral("mirvak.INI"), "[Param]\r\nDepo=Şube Depo\r\n");
    const auto run = [&](const QStringList& arguments, const QByteArray& input) {
        return test::runProgram(QStringLiteral(MIRVAK_CLI),
                                QStringList{QStringLiteral("set-pin")} + arguments, input)
            .exitCode;
    };
    QCOMPARE(run({QStringLiteral("--settings"), path}, "12\n"), 1); // too short
    QCOMPARE(run({QStringLiteral("--settings"), path}, "12345\n"), 1); // new PINs have six digits at least
    QCOMPARE(run({QStringLiteral("--settings"), path}, kPin.toLatin1() + "\n"), 0);
    const QByteArray file = dir.readFile(QStringLiteral("mirvak.INI"));
    QVERIFY(!file.contains(kPin.toLatin1()));
    QVERIFY(file.contains("Depo=")); // the other keys stay
    QVERIFY(pinMatches(kPin,
                       IniFile(path).readString(QStringLiteral("Param"), QStringLiteral("YoneticiPin"), {})));
    QCOMPARE(run({QStringLiteral("--clear"), QStringLiteral("--settings"), path}, {}), 0);
    QCOMPARE(
        IniFile(path).readString(QStringLiteral("Param"), QStringLiteral("YoneticiPin"), QStringLiteral("x")),
        QString());
    QCOMPARE(run({kPin}, {}), 2); // a PIN on the command line would show in the process list
}

void TestManagerPin::theSettingsFileIsItsOwnersWhateverTheUmask_data() {
    QTest::addColumn<QString>("umask");
    QTest::addColumn<QString>("folder"); // "missing", "own" or "shared" (setgid, a group's)
    QTest::addColumn<bool>("fileBefore");
    QTest::addColumn<int>("mode");
    for (const char* umask : {"022", "002"}) {
        QTest::addRow("umask %s, new file", umask) << umask << "own" << false << 0600;
        QTest::addRow("umask %s, a file every account could read", umask) << umask << "own" << true << 0600;
        QTest::addRow("umask %s, no folder yet", umask) << umask << "missing" << false << 0600;
        QTest::addRow("umask %s, the kiosk's shared folder", umask) << umask << "shared" << true << 0660;
    }
}

// The settings file holds the PIN's hash, which an offline search could try: whatever the umask,
// set-pin leaves it to its owner (and, in a folder shared with the administrators' group, to that
// group), and makes a missing settings folder for its owner only.
void TestManagerPin::theSettingsFileIsItsOwnersWhateverTheUmask() {
    QFETCH(QString, umask);
    QFETCH(QString, folder);
    QFETCH(bool, fileBefore);
    QFETCH(int, mode);
    test::WorkingDir dir;
    const QString settingsFolder = dir.filePath(QStringLiteral("config/mirvak"));
    const QString path = settingsFolder + QStringLiteral("/mirvak.INI");
    if (folder != QLatin1String("missing"))
        QVERIFY(QDir().mkpath(settingsFolder));
    if (folder == QLatin1String("shared"))
        QCOMPARE(::chmod(QFile::encodeName(settingsFolder).constData(), 02770), 0);
    if (fileBefore) {
        dir.writeFile(QStringLiteral("config/mirvak/mirvak.INI"), "[Param]\r\nDepo=Şube Depo\r\n");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    }
    QProcess process;
    const test::ProgramRun run = test::runProgram(
        process, QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("umask %1; exec \"$0\" set-pin --settings \"$1\"").arg(umask),
         QStringLiteral(MIRVAK_CLI), path},
        60000, kPin.toLatin1() + "\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(int(status.st_mode & 07777), mode);
    if (folder == QLatin1String("missing")) {
        QCOMPARE(::stat(QFile::encodeName(settingsFolder).constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 07777), 0700);
    }
    QVERIFY(pinMatches(kPin, IniFile(path).readString(QStringLiteral("Param"), QStringLiteral("YoneticiPin"), {})));
}

QTEST_MAIN(TestManagerPin)
#include "test_managerpin.moc"
