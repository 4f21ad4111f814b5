#include "app/WindowSet.h"
#include "config/ErrorBox.h"
#include "main/Anaform1.h"
#include "params/Paramform.h"
#include "search/Bulform.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace mirvak;

class TestWindowSet : public QObject {
    Q_OBJECT

private slots:
    void errorBoxTextAppendsFullStopAfterLetters_data();
    void errorBoxTextAppendsFullStopAfterLetters();
    void guardedReportsTheErrorAndGoesOn();
    void boxesHaveTurkishButtonsInAnyLocale_data();
    void boxesHaveTurkishButtonsInAnyLocale();
    void windowsAreCreatedInOrderAndOnlyTheMainWindowShows();
    void windowsAreDestroyedInReverseOrder();
};

void TestWindowSet::errorBoxTextAppendsFullStopAfterLetters_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Bağlantı kurulamadı" << "Bağlantı kurulamadı.";
    QTest::newRow("full stop") << "Bitti." << "Bitti.";
    QTest::newRow("exclamation sorts before") << "Dur!" << "Dur!";
    QTest::newRow("digit sorts after") << "Hata 42" << "Hata 42.";
    QTest::newRow("closing bracket sorts before") << "Hata (x)" << "Hata (x)";
    QTest::newRow("empty") << "" << "";
}

void TestWindowSet::errorBoxTextAppendsFullStopAfterLetters() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void TestWindowSet::guardedReportsTheErrorAndGoesOn() {
    test::BoxRecorder boxes;
    QVERIFY(!guarded(nullptr, [] { throw AppError(QStringLiteral("Unable to write to ./DBConfig.INI")); }));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QCOMPARE(boxes.boxes().front().caption, QStringLiteral("MIRVAK"));
    QCOMPARE(boxes.lastText(), QStringLiteral("Unable to write to ./DBConfig.INI."));
    QVERIFY(guarded(nullptr, [] {}));
    QCOMPARE(boxes.count(), 1);
}

void TestWindowSet::windowsAreCreatedInOrderAndOnlyTheMainWindowShows() {
    test::WorkingDir dir;
    test::BoxRecorder boxes;
    WindowSet windows(dir.filePath(QStringLiteral("mirvak.INI")));
    QStringList names;
    for (QWidget* window : windows.windows())
        names << window->objectName();
    QCOMPARE(names, (QStringList{QStringLiteral("BarkodForm1"), QStringLiteral("ParamForm1"),
                                 QStringLiteral("BulForm1")}));
    QCOMPARE(windows.BarkodForm1->windowTitle(), QStringLiteral("ZIRVO->MIRVAK 1.34"));
    QCOMPARE(windows.ParamForm1->windowTitle(), QStringLiteral("Parametreler"));
    QCOMPARE(windows.BulForm1->windowTitle(), QStringLiteral("Stok Bul"));
    for (QWidget* window : windows.windows())
        QVERIFY(!window->isVisible());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("mirvak.INI"))));
}

void TestWindowSet::windowsAreDestroyedInReverseOrder() {
    test::WorkingDir dir;
    QStringList destroyed;
    {
        WindowSet windows(dir.filePath(QStringLiteral("mirvak.INI")));
        for (QWidget* window : windows.windows())
            connect(window, &QObject::destroyed, this,
                    [&destroyed, name = window->objectName()] { destroyed << name; });
    }
    QCOMPARE(destroyed, (QStringList{QStringLiteral("BulForm1"), QStringLiteral("ParamForm1"),
                                     QStringLiteral("BarkodForm1")}));
}

void TestWindowSet::boxesHaveTurkishButtonsInAnyLocale_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::newRow("error") << int(BoxRequest::Kind::Error) << int(QMessageBox::Critical)
                           << QStringList{"Tamam"} << "Tamam";
    QTest::newRow("notice") << int(BoxRequest::Kind::Information) << int(QMessageBox::NoIcon)
                            << QStringList{"Tamam"} << "Tamam";
    QTest::newRow("question") << int(BoxRequest::Kind::Question) << int(QMessageBox::NoIcon)
                              << QStringList{"Evet", "Hayır"} << "Evet";
}

// The real box, not the test hook: its buttons read Turkish even where Qt's own texts are English.
void TestWindowSet::boxesHaveTurkishButtonsInAnyLocale() {
    QFETCH(int, kind);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    const QLocale previous;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(locale);
        const auto box =
            messageBoxFor(nullptr, {BoxRequest::Kind(kind), applicationTitle(), QStringLiteral("Metin")});
        QStringList shown;
        for (QAbstractButton* button : box->buttons())
            shown << button->text();
        shown.sort(Qt::CaseSensitive);
        QStringList expected = buttons;
        expected.sort(Qt::CaseSensitive);
        QCOMPARE(shown, expected);
        QCOMPARE(box->defaultButton()->text(), defaultButton);
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(box->windowTitle(), QStringLiteral("MIRVAK"));
    }
    QLocale::setDefault(previous);
}

QTEST_MAIN(TestWindowSet)
#include "test_windowset.moc"
