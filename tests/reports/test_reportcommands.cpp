/*
 * Tests the terminal's report menu and its template-design commands against a small shop seeded
 * for the current day. todaysShop extends lookupShop with one receipt dated today, one line on it
 * and two stock vouchers of type 3. designedTexts triggers a named action and uses a ModalCatcher
 * to intercept the modal editor. It refreshes the editor's preview and returns every text on it.
 * The tests check the menu's entries, that the design commands preview sample data without showing
 * any box, and that a deleted template still opens the editor.
 */
#include "ModalCatcher.h"

#include "app/WindowSet.h"
#include "main/Anaform1.h"
#include "reports/Departmanrap.h"
#include "reports/Gunlukhesap.h"
#include "reports/Gunlukrap.h"
#include "reports/Kasarap.h"
#include "reports/engine/TemplateEditor.h"
#include "support/TerminalFixture.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

using namespace mirvak;
using namespace mirvak::test;

namespace {

// A receipt of today, a stock voucher of type 3 and the shipped templates.
Shop todaysShop() {
    // The receipt is dated at run time, so its date is the day the test runs rather than a fixed
    // day.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    return lookupShop().with({
        QStringLiteral("INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, FATFISEVRAKNO1, "
                       "FATFISGENTOPLAM) VALUES (1, '%1', '09:00:00', 11, 2, 'F001', 30)")
            .arg(today),
        QStringLiteral("INSERT INTO FATHAR (FATHARREFNO, FATHARSTKKOD, FATHARSTKCINS, FATHARTAR, FATHARTIPI) VALUES "
                       "(1, '1001', 'KIRMIZI ELMA', '%1', 11)")
            .arg(today),
        QStringLiteral("INSERT INTO STKFIS (STKFISREFNO, STKFISTIPI) VALUES (1, 3), (2, 3)"),
    });
}

// Only the design tests copy these into the fixture's directory; the menu test runs without any
// template files.
const QStringList kTemplates{"FRF/SatisRap.frf", "FRF/HesapRap.frf", "FRF/DepartmanRap.frf"};

QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().remove(QLatin1Char('&')); // the Alt key aside
    return texts;
}

// The texts the template editor's preview shows when the command opens it.
QStringList designedTexts(TerminalFixture& terminal, const QString& command) {
    QStringList texts;
    // The catcher hands each modal dialog to this callback; the reference dynamic_cast throws
    // std::bad_cast if that dialog is not a TemplateEditor.
    ModalCatcher editors([&](QDialog& dialog) {
        auto& editor = dynamic_cast<report::TemplateEditor&>(dialog);
        editor.refreshPreview();
        texts = allTexts(editor.preview());
    });
    terminal.child<QAction>(command)->trigger();
    // With no editor, or more than one, the caller gets a lone marker entry, so its contains and
    // count checks fail instead of passing on an empty or stale list.
    if (editors.count != 1)
        return {QStringLiteral("no editor")};
    return texts;
}

} // namespace

class TestReportCommands : public QObject {
    Q_OBJECT

private slots:
    // The C locale keeps QLocale-formatted numbers with a dot decimal point, matching the "118.00"
    // and "0.00" texts, whatever the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void reportMenuBindsTheReportsAndTheTemplates() {
        TerminalFixture terminal(todaysShop());
        terminal.show();
        QCOMPARE(actionTexts(terminal.child<QMenu>(QStringLiteral("Rapor1"))),
                 (QStringList{QStringLiteral("Günlük Satışlar"), QStringLiteral("Günlük Hesap"),
                              QStringLiteral("Departman Raporu"), QStringLiteral("Kasa Raporu"), QStringLiteral("Şablonlar")}));
        QCOMPARE(actionTexts(terminal.child<QMenu>(QStringLiteral("Sablonlar1"))),
                 (QStringList{QStringLiteral("Günlük Satışlar"), QStringLiteral("Günlük Hesap"),
                              QStringLiteral("Departman Raporu")}));
        // The one operation without an effect.
        terminal.form()->TediyeMenu1Click();
        // Triggering TediyeMenu1Click must leave terminal.boxes empty and every window in the set
        // hidden except the main form.
        QCOMPARE(terminal.boxes.count(), 0);
        for (QWidget* window : terminal.windows->windows())
            QCOMPARE(window->isVisible(), window == terminal.form());
    }

    void designCommandsOpenTheEditorOnSampleData() {
        TerminalFixture terminal(todaysShop());
        copyTemplates(terminal.dir, kTemplates);
        terminal.show();
        QVERIFY(designedTexts(terminal, QStringLiteral("SatrDzenle1")).contains(QStringLiteral("Fiş: F001")));
        // Each call triggers the command again and opens a fresh editor, so the two checks read
        // separate previews.
        QVERIFY(designedTexts(terminal, QStringLiteral("SatrDzenle1")).contains(QStringLiteral("KIRMIZI ELMA")));
        const QStringList summary = designedTexts(terminal, QStringLiteral("HesapRapDzenle1"));
        // Cash, card, account and returns: the change given is not recorded, so not printed.
        QCOMPARE(summary.count(QStringLiteral("0.00")), 4);
        const QStringList department = designedTexts(terminal, QStringLiteral("DepartmanRapDzenle1"));
        QCOMPARE(department.count(QStringLiteral("TEMEL GIDA")), 1);
        QVERIFY(department.contains(QStringLiteral("118.00")));
        QCOMPARE(terminal.boxes.count(), 0);
        // The sample stays until the dialog's next run.
        SnapshotDataSource& sample = terminal.windows->DepartmanRap1()->data().qDepartman1();
        // After the editor has closed, the dialog's snapshot still holds one row: first() succeeds
        // and next() finds no second row.
        QVERIFY(sample.first());
        QVERIFY(!sample.next());
    }

    void aMissingTemplateOpensTheEditorOnWhatTheReportHolds() {
        TerminalFixture terminal(todaysShop());
        copyTemplates(terminal.dir, kTemplates);
        terminal.show();
        QVERIFY(designedTexts(terminal, QStringLiteral("DepartmanRapDzenle1")).contains(QStringLiteral("TEMEL GIDA")));
        // QFile::remove returns false if the file was never copied, so this also confirms the
        // template was there before the second design run.
        QVERIFY(QFile::remove(terminal.dir.filePath(QStringLiteral("FRF/DepartmanRap.frf"))));
        QVERIFY(designedTexts(terminal, QStringLiteral("DepartmanRapDzenle1")).contains(QStringLiteral("TEMEL GIDA")));
        QCOMPARE(terminal.boxes.count(), 0);
    }
};

QTEST_MAIN(TestReportCommands)
#include "test_reportcommands.moc"
