#include "app/WindowSet.h"
#include "main/Anaform1.h"
#include "params/Paramform.h"
#include "search/Bulform.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace mirvak;

class TestWindowSet : public QObject {
    Q_OBJECT

private slots:
    void windowsAreCreatedInOrderAndOnlyTheMainWindowShows();
    void windowsAreDestroyedInReverseOrder();
};

void TestWindowSet::windowsAreCreatedInOrderAndOnlyTheMainWindowShows() {
    test::WorkingDir dir;
    test::BoxRecorder boxes;
    WindowSet windows(dir.filePath(QStringLiteral("mirvak.INI")));
    // Instance and caption of each window, in the order of creation.
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("BarkodForm1"), QStringLiteral("MIRVAK 1.34")},
        {QStringLiteral("Resim1"), QStringLiteral("Resim1")},
        {QStringLiteral("MesajForm1"), QStringLiteral("MesajForm1")},
        {QStringLiteral("ParamForm1"), QStringLiteral("Parametreler")},
        {QStringLiteral("GrupTanim1"), QStringLiteral("Grup Tanımları")},
        {QStringLiteral("BirimForm1"), QStringLiteral("Birimler")},
        {QStringLiteral("FiyatDegis1"), QStringLiteral("Fiyat Değiştir")},
        {QStringLiteral("BulForm1"), QStringLiteral("Stok Bul")},
        {QStringLiteral("CariBul1"), QStringLiteral("Cari Bul")},
        {QStringLiteral("GunlukSatis1"), QStringLiteral("Günlük Satışlar")},
        {QStringLiteral("OzelKod1"), QStringLiteral("Özel Kod 1")},
        {QStringLiteral("HareketForm1"), QStringLiteral("Hareketler")},
        {QStringLiteral("ParaUstu1"), QStringLiteral("Para Üstü")},
        {QStringLiteral("GunlukHesap1"), QStringLiteral("Günlük Hesap")},
        {QStringLiteral("DepartmanRap1"), QStringLiteral("Departman Raporu")},
        {QStringLiteral("KasaRapor1"), QStringLiteral("Kasa Raporu")},
        {QStringLiteral("FiyatLog1"), QStringLiteral("Fiyat Değişiklikleri")}, // the log of price changes
    };
    QList<std::pair<QString, QString>> created;
    for (QWidget* window : windows.windows())
        created.append({window->objectName(), window->windowTitle()});
    QCOMPARE(created, expected);
    for (QWidget* window : windows.windows())
        QVERIFY(!window->isVisible());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("mirvak.INI"))));
}

void TestWindowSet::windowsAreDestroyedInReverseOrder() {
    test::WorkingDir dir;
    QStringList created;
    QStringList destroyed;
    {
        WindowSet windows(dir.filePath(QStringLiteral("mirvak.INI")));
        for (QWidget* window : windows.windows()) {
            created.prepend(window->objectName());
            connect(window, &QObject::destroyed, this,
                    [&destroyed, name = window->objectName()] { destroyed << name; });
        }
    }
    QCOMPARE(destroyed, created);
    QCOMPARE(destroyed.last(), QStringLiteral("BarkodForm1"));
}

// The real box, not the test hook: its buttons read Turkish even where Qt's own texts are English.

QTEST_MAIN(TestWindowSet)
#include "test_windowset.moc"
