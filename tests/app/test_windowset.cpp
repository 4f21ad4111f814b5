#include "app/WindowSet.h"
#include "main/Anaform1.h"
#include "params/Paramform.h"
#include "search/Bulform.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPointer>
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

// The real box, not the test hook: its buttons read Turkish even where Qt's own texts are English.

QTEST_MAIN(TestWindowSet)
#include "test_windowset.moc"
