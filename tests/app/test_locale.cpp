// The terminal started with no locale at all (LC_ALL=C), as a kiosk's autostart often starts it.

#include "app/ProcessSetup.h"
#include "app/WindowSet.h"
#include "main/Anaform1.h"
#include "main/Clock.h"
#include "main/CurrencyEdit.h"
#include "support/ShopFixture.h"
#include "main/StatusPanels.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

using namespace mirvak;

class TestLocale : public QObject {
    Q_OBJECT

private slots:
    void priceAndDateAreTurkishWithoutALocale();
    void qtTextsAreTurkish();
};

void TestLocale::priceAndDateAreTurkishWithoutALocale() {
    QCOMPARE(QLocale::system().language(), QLocale::C);
    test::WorkingDir dir;
    test::BoxRecorder boxes;
    test::writeShop(test::lookupShop());
    WindowSet windows(dir.filePath(QStringLiteral("mirvak.INI")));
    TBarkodForm1* form = windows.BarkodForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    auto* entry = form->findChild<QLineEdit*>(QStringLiteral("cxEdit1"));
    QTest::keyClicks(entry, QStringLiteral("8690000000011"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText(),
             QStringLiteral("KIRMIZI ELMA"));
    QCOMPARE(form->findChild<CurrencyEdit*>(QStringLiteral("cxCurrencyEdit6"))->text(),
             QStringLiteral("₺24,90"));

    // The date panel shows today (or tomorrow, when midnight passed during the test) as the
    // terminal writes any date.
    const QString date = form->findChild<StatusPanels*>(QStringLiteral("StatusBar1"))->panelText(5);
    const QDate today = QDate::currentDate();
    QVERIFY2(date == statusDateText(today, QLocale()) || date == statusDateText(today.addDays(1), QLocale()),
             qPrintable(date));
    QCOMPARE(statusDateText(QDate(2026, 12, 13), QLocale()), QStringLiteral("13 Aralık 2026 Pazar"));
}

// Without a locale the terminal is Turkish, so Qt's own texts are too: the translations load and a
// box of Qt's standard buttons reads in Turkish; the terminal's own boxes keep their captions.
void TestLocale::qtTextsAreTurkish() {
    QVERIFY(loadQtTranslations());
    QMessageBox qtBox;
    qtBox.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save);
    QCOMPARE(qtBox.button(QMessageBox::Ok)->text(), QStringLiteral("Tamam"));
    QCOMPARE(qtBox.button(QMessageBox::Cancel)->text(), QStringLiteral("İptal"));
    QCOMPARE(qtBox.button(QMessageBox::Save)->text(), QStringLiteral("Kaydet"));

    const auto question =
        messageBoxFor(nullptr, {BoxRequest::Kind::Question, QStringLiteral("Dikkat"), QString()});
    QCOMPARE(question->button(QMessageBox::Yes)->text(), QStringLiteral("Evet"));
    QCOMPARE(question->button(QMessageBox::No)->text(), QStringLiteral("Hayır"));
}

int main(int argc, char** argv) {
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    qunsetenv("LANGUAGE");
    QApplication app(argc, argv);
    useTurkishFormatsWithoutLocale();
    TestLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_locale.moc"
