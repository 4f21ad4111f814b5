/*
 * Checks how errors and notices reach the user. errorBoxText adds a full stop to a message unless
 * its last character is one the rows exclude. guarded runs a function and returns false when it
 * throws AppError, after one error box and one critical log line. messageBoxFor builds boxes whose
 * Turkish buttons, icon and title do not follow the default locale.
 */
#include "config/ErrorBox.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace mirvak;

class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    void errorBoxTextAppendsFullStopAfterLetters_data();
    void errorBoxTextAppendsFullStopAfterLetters();
    void guardedReportsTheErrorAndGoesOn();
    void boxesHaveTurkishButtonsInAnyLocale_data();
    void boxesHaveTurkishButtonsInAnyLocale();
};

// The rows fix the rule by example: a final letter or digit gets a full stop, a final '.', '!' or
// ')' is left as it is, and an empty message stays empty instead of becoming a lone full stop.
void TestErrorBox::errorBoxTextAppendsFullStopAfterLetters_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Bağlantı kurulamadı" << "Bağlantı kurulamadı.";
    QTest::newRow("full stop") << "Bitti." << "Bitti.";
    QTest::newRow("exclamation sorts before") << "Dur!" << "Dur!";
    QTest::newRow("digit sorts after") << "Hata 42" << "Hata 42.";
    QTest::newRow("closing bracket sorts before") << "Hata (x)" << "Hata (x)";
    QTest::newRow("empty") << "" << "";
}

void TestErrorBox::errorBoxTextAppendsFullStopAfterLetters() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void TestErrorBox::guardedReportsTheErrorAndGoesOn() {
    // boxes is read below for the count, kind, caption and text of each box that guarded asks for.
    test::BoxRecorder boxes;
    // Clicked away, the error stays in the program's error output.
    QTest::ignoreMessage(QtCriticalMsg, "MIRVAK: Unable to write to ./DBConfig.INI.");
    // ignoreMessage above both hides and requires the critical line, so the test fails if guarded
    // never logs it; the logged text carries the added full stop too.
    QVERIFY(!guarded(nullptr, [] { throw AppError(QStringLiteral("Unable to write to ./DBConfig.INI")); }));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
    QCOMPARE(boxes.boxes().front().caption, QStringLiteral("MIRVAK"));
    QCOMPARE(boxes.lastText(), QStringLiteral("Unable to write to ./DBConfig.INI."));
    // A function that throws nothing yields true and adds no box, so the count stays at 1.
    QVERIFY(guarded(nullptr, [] {}));
    QCOMPARE(boxes.count(), 1);
}

// Kinds and icons sit in int columns so the enums need no metatype registration; the slot casts
// them back.
void TestErrorBox::boxesHaveTurkishButtonsInAnyLocale_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::newRow("error") << int(BoxRequest::Kind::Error) << int(QMessageBox::Critical) << QStringList{"Tamam"}
                           << "Tamam";
    QTest::newRow("notice") << int(BoxRequest::Kind::Information) << int(QMessageBox::NoIcon)
                            << QStringList{"Tamam"} << "Tamam";
    QTest::newRow("question") << int(BoxRequest::Kind::Question) << int(QMessageBox::NoIcon)
                              << QStringList{"Evet", "Hayır"} << "Evet";
}

void TestErrorBox::boxesHaveTurkishButtonsInAnyLocale() {
    QFETCH(int, kind);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    // The default locale before the loop, put back after it so later tests start from it.
    const QLocale previous;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(locale);
        const auto box = messageBoxFor(nullptr, {BoxRequest::Kind(kind), applicationTitle(), QStringLiteral("Metin")});
        QStringList shown;
        for (QAbstractButton* button : box->buttons())
            shown << button->text();
        // Both lists are sorted because only the set of button texts is checked, not the order in
        // which buttons() returns them.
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

QTEST_MAIN(TestErrorBox)
#include "test_errorbox.moc"
