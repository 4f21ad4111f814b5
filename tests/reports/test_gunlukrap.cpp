/*
 * Drives the daily sales dialog TGunlukSatis1 against DailySalesFixture's data, covering its
 * layout and keys and how showing fills the salesperson and stock group lists. It also covers runs
 * that open a report preview, the message shown when no preview comes, the preview's print, save,
 * find and load buttons, template editing through designReport, and the filters kept in an INI
 * file. ModalCatcher intercepts modal dialogs and BoxRecorder records message boxes, so a test
 * counts them and reads their texts instead of blocking. The Dialog helper shows the window and
 * sets the 1–3 March 2026 range used by the fixture's receipts.
 */
#include "DailySalesFixture.h"
#include "ModalCatcher.h"
#include "engine/EngineFixture.h"

#include "reports/Gunlukrap.h"
#include "reports/engine/PreviewDialog.h"
#include "reports/engine/ReportWindows.h"
#include "reports/engine/TemplateEditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace mirvak;
using namespace mirvak::test;

namespace {

// The dialog shown on the fixture's days, with the editors as a user leaves them.
struct Dialog {
    // Shows first and only then sets the dates, because showing resets both dates to today and
    // would overwrite a range set earlier.
    explicit Dialog(DailySalesFixture& shop) : window(shop.connection) {
        window.show();
        window.cxDateEdit1->setDate(QDate(2026, 3, 1));
        window.cxDateEdit2->setDate(QDate(2026, 3, 3));
    }
    // A mouse click on Rapor is what starts a run; Enter does not start one.
    void run() { QTest::mouseClick(window.OkButton, Qt::LeftButton); }
    TGunlukSatis1 window;
};

} // namespace

class TestGunlukrap : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale to C so number and date texts do not depend on the machine's
    // locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Compares the texts as the dialog shows them, character for character, along with its fixed
    // sizes, so any change in spelling, spacing or line break fails.
    void frameAndEditors() {
        DailySalesFixture shop;
        TGunlukSatis1 window(shop.connection);
        QCOMPARE(window.windowTitle(), QStringLiteral("Günlük Satışlar"));
        QCOMPARE(window.size(), QSize(426, 329));
        QCOMPARE(window.Memo1->toPlainText(),
                 QStringLiteral("Günlük Satışları görmek için Rapor tuşuna basınız..  İki Tarih arası ve/veya İşlem \n"
                                "türüne göre seçenekler uygulayabilrisiniz."));
        QCOMPARE(window.Memo1->height(), 49);
        auto* label = window.findChild<QLabel*>(QStringLiteral("Label3"));
        QCOMPARE(label->text(), QStringLiteral("Tavok Yazılım"));
        QVERIFY(!label->isEnabled());
        QCOMPARE(window.OkButton->text(), QStringLiteral("Rapor"));
        QCOMPARE(window.CancelButton->text(), QStringLiteral("Vazgeç"));
        QCOMPARE(window.OkButton->width(), 75);
        QCOMPARE(window.findChild<QTimeEdit*>(QStringLiteral("cxTimeEdit1"))->text(), QStringLiteral("00:00"));
        QCOMPARE(window.findChild<QTimeEdit*>(QStringLiteral("cxTimeEdit2"))->text(), QStringLiteral("00:00"));
        // The type list holds exactly PERAKENDE, selected at start, and İADE.
        auto* type = window.findChild<QComboBox*>(QStringLiteral("cxComboBox1"));
        QCOMPARE(type->currentText(), QStringLiteral("PERAKENDE"));
        QCOMPARE(type->count(), 2);
        QCOMPARE(type->itemText(1), QStringLiteral("İADE"));
        QVERIFY(window.findChild<QLineEdit*>(QStringLiteral("cxTextEdit1"))->text().isEmpty());
    }

    // Neither Return in the text editor nor Enter on the Rapor button starts a run, so no preview
    // and no message box follow; Escape hides the window. The window is made active first so the
    // key events reach it.
    void enterDoesNotRunAndEscapeHides() {
        DailySalesFixture shop;
        BoxRecorder boxes;
        ModalCatcher previews;
        Dialog dialog(shop);
        QApplication::setActiveWindow(&dialog.window);
        dialog.window.cxTextEdit1->setFocus();
        QTest::keyClick(dialog.window.cxTextEdit1, Qt::Key_Return);
        QTest::keyClick(dialog.window.OkButton, Qt::Key_Enter);
        QCOMPARE(previews.count, 0);
        QCOMPARE(boxes.count(), 0);
        QTest::keyClick(&dialog.window, Qt::Key_Escape);
        QVERIFY(dialog.window.isHidden());
    }

    // Dates set before showing are replaced with today, while typed combo texts are kept as the
    // lists fill. Each list ends with a blank entry, and a second showing refills rather than
    // appends, so the group list stays at 4 entries.
    void showingFillsTheListsAndKeepsTheTypedTexts() {
        DailySalesFixture shop;
        TGunlukSatis1 window(shop.connection);
        window.cxDateEdit1->setDate(QDate(2020, 1, 1));
        window.cxComboBox2->setEditText(QStringLiteral("AY"));
        window.show();
        QCOMPARE(window.cxDateEdit1->date(), QDate::currentDate());
        QCOMPARE(window.cxDateEdit2->date(), QDate::currentDate());
        QStringList salespeople;
        for (int i = 0; i < window.cxComboBox2->count(); ++i)
            salespeople << window.cxComboBox2->itemText(i);
        QCOMPARE(salespeople, (QStringList{QStringLiteral("AHMET"), QStringLiteral("AYSE"), QStringLiteral("MEHMET"), {}}));
        QCOMPARE(window.cxComboBox2->currentText(), QStringLiteral("AY"));
        QCOMPARE(window.cxComboBox3->count(), 4);
        QCOMPARE(window.cxComboBox3->itemText(3), QString());
        window.hide();
        window.show(); // a second showing fills the lists anew, not twice over
        QCOMPARE(window.cxComboBox3->count(), 4);
    }

    // With SATPLSKART dropped the salesperson list fails: one error box names the table, the
    // window stays visible and the typed text is kept. The group list, filled after it, is left
    // empty.
    void aFailingListEndsTheShowing() {
        DailySalesFixture shop;
        shop.connection.exec({QStringLiteral("DROP TABLE SATPLSKART"), QStringLiteral("DROP TABLE SATPLSKART")});
        BoxRecorder boxes;
        TGunlukSatis1 window(shop.connection);
        window.cxComboBox2->setEditText(QStringLiteral("AH"));
        window.show();
        QVERIFY(window.isVisible());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Error);
        QVERIFY(boxes.lastText().contains(QStringLiteral("SATPLSKART")));
        QCOMPARE(window.cxComboBox2->currentText(), QStringLiteral("AH"));
        QCOMPARE(window.cxComboBox3->count(), 0); // the group list comes after: not filled
    }

    // Group GIDA keeps only receipts that have a GIDA line and prints only those lines, and the
    // default type PERAKENDE leaves out F004.
    void aRunPreviewsEveryHeaderWithItsLines() {
        DailySalesFixture shop;
        BoxRecorder boxes;
        QStringList texts;
        ModalCatcher previews([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            texts = allTexts(preview.report());
        });
        Dialog dialog(shop);
        dialog.window.cxComboBox3->setEditText(QStringLiteral("GIDA"));
        dialog.run();
        QCOMPARE(boxes.lastText(), QString());
        QCOMPARE(previews.count, 1);
        const qsizetype first = texts.indexOf(QStringLiteral("Fiş: F001"));
        const qsizetype second = texts.indexOf(QStringLiteral("Fiş: F002"));
        QVERIFY(first >= 0 && first < second);
        // Exactly one text between the F001 and F002 headers contains S1, so F001's S1 line is
        // printed once.
        QCOMPARE(texts.mid(first, second - first).filter(QStringLiteral("S1")).size(), 1);
        QVERIFY(!texts.contains(QStringLiteral("Ekmek")));     // group GIDA only
        QVERIFY(!texts.contains(QStringLiteral("Fiş: F003"))); // no GIDA line: not listed
        QVERIFY(!texts.contains(QStringLiteral("Fiş: F004"))); // not a sale
        QVERIFY(texts.contains(QStringLiteral("Fiş sayısı: 2")));
        // The total is that of the printed lines (20 + 30), not of the whole receipts (30 + 50).
        QCOMPARE(texts.mid(texts.indexOf(QStringLiteral("Genel toplam:"))).value(1), QStringLiteral("50.00"));
        // One page: its foot prints the grand total of the lines, and carries nothing.
        QVERIFY(texts.contains(QStringLiteral("Satırların genel toplamı: 50.00")));
        QVERIFY(texts.filter(QStringLiteral("Devreden")).isEmpty());
        // The page says what it shows.
        QVERIFY(texts.contains(QStringLiteral("Dönem: 01.03.2026 – 03.03.2026")));
        QVERIFY(texts.contains(QStringLiteral("Filtreler: İşlem türü: PERAKENDE; Stok grubu: GIDA")));
        QVERIFY(texts.contains(QStringLiteral("Depo: Tüm depolar")));
    }

    // A run that shows no preview says why: no receipt in the days (told before the template is
    // even loaded), or a template that is not there.
    void aRunWithoutPreviewSaysWhy_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("no receipt") << QDate(2026, 5, 1) << QDate(2026, 5, 2) << int(BoxRequest::Kind::Information)
                                    << QStringLiteral("Hareket Bulunamadı!");
        QTest::newRow("no template") << QDate(2026, 3, 1) << QDate(2026, 3, 3) << int(BoxRequest::Kind::Error)
                                     << QStringLiteral("Rapor şablonu bulunamadı: FRF/SatisRap.frf.");
    }

    void aRunWithoutPreviewSaysWhy() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, kind);
        QFETCH(QString, text);
        DailySalesFixture shop;
        BoxRecorder boxes;
        ModalCatcher previews;
        Dialog dialog(shop);
        // The template is removed for both rows; only when receipts exist does its absence
        // surface, as an error.
        QFile::remove(shop.dir.filePath(QStringLiteral("FRF/SatisRap.frf")));
        dialog.window.cxDateEdit1->setDate(from);
        dialog.window.cxDateEdit2->setDate(to);
        dialog.run();
        QCOMPARE(previews.count, 0);
        QCOMPARE(boxes.count(), 1);
        // The kind column holds BoxRequest::Kind as an int, so it is compared back as an int.
        QCOMPARE(int(boxes.boxes().front().kind), kind);
        QCOMPARE(boxes.lastText(), text);
    }

    // Replaces the printer with a PDF file and the file dialog with whatever chosen holds, then
    // presses each toolbar button inside the caught preview.
    void previewPrintsSavesExportsAndFinds() {
        DailySalesFixture shop;
        BoxRecorder boxes;
        const QString printed = shop.dir.filePath(QStringLiteral("printer.pdf"));
        // Printing goes to printer.pdf so its text can be read back with pdfText.
        report::PreviewDialog::setPrinterFactory([&] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printed);
            return printer;
        });
        QString chosen;
        // The chooser ignores its arguments and returns chosen; the extension of each name decides
        // the export, as the checks on r.csv, r.png and r.jpg below show.
        report::PreviewDialog::setFileChooser([&](QWidget*, bool, const QString&) { return chosen; });
        ModalCatcher previews([&](QDialog& dialog) {
            const auto click = [&](const char* name) {
                auto* button = dialog.findChild<QToolButton*>(QString::fromLatin1(name));
                QVERIFY2(button, name);
                QTest::mouseClick(button, Qt::LeftButton);
            };
            click("printButton");
            for (const char* file : {"r.pdf", "r.csv", "r.png", "r.jpg", "r.frp"}) {
                chosen = shop.dir.filePath(QString::fromLatin1(file));
                click("saveButton");
            }
            auto* find = dialog.findChild<QLineEdit*>(QStringLiteral("findEdit"));
            typeText(find, QStringLiteral("Çay"));
            click("findButton");
            // Finding Çay shows no box, a miss shows "Metin bulunamadı", and help adds the second
            // box.
            QCOMPARE(boxes.count(), 0);
            typeText(find, QStringLiteral("yok"));
            click("findButton");
            QCOMPARE(boxes.lastText(), QStringLiteral("Metin bulunamadı"));
            click("helpButton");
            QCOMPARE(boxes.count(), 2);
            chosen = shop.dir.filePath(QStringLiteral("r.frp"));
            // Loading the saved .frp back into the preview gives a single page.
            click("loadButton");
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("pageLabel"))->text(), QStringLiteral("1 / 1"));
            click("exitButton");
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        Dialog dialog(shop);
        dialog.window.cxComboBox1->setEditText(QStringLiteral("x")); // sales and returns
        dialog.run();
        // Both hooks are reset right after the run so later tests do not inherit the PDF printer
        // or the fixed file answer.
        report::PreviewDialog::setPrinterFactory({});
        report::PreviewDialog::setFileChooser({});
        QCOMPARE(previews.count, 1);

        const QString printedText = pdfText(printed);
        // F004, which a sales-only run leaves out, is printed here because returns are included.
        QVERIFY2(printedText.contains(QStringLiteral("Fiş: F004")), qPrintable(printedText));
        const QString savedText = pdfText(shop.dir.filePath(QStringLiteral("r.pdf")));
        for (const QString& text : {QStringLiteral("Fiş: F001"), QStringLiteral("Fiş: F004"), QStringLiteral("SÜT 1L"),
                                    QStringLiteral("Genel toplam (fark):")})
            QVERIFY2(printedText.contains(text) && savedText.contains(text), qPrintable(text));
        // Lines print under their header: F001's Ekmek line falls after the F001 header and before
        // F002.
        QVERIFY(savedText.indexOf(QStringLiteral("Fiş: F001")) < savedText.indexOf(QStringLiteral("Ekmek")));
        QVERIFY(savedText.indexOf(QStringLiteral("Ekmek")) < savedText.indexOf(QStringLiteral("Fiş: F002")));
        // Drops three leading bytes before decoding and splits on CRLF; fields are separated by
        // semicolons and decimals use commas even under the C default locale.
        const QStringList csv =
            QString::fromUtf8(shop.dir.readFile(QStringLiteral("r.csv")).mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(csv.value(0), QStringLiteral("Fiş No;Tarih;Saat;Satıcı;Cari Kod;Kod;Açıklama;Miktar;Birim;Fiyat;Tutar;KDV %;KDV"));
        // Worked row: 2,000 ADET at 10,00 gives 20,00, and 8 % KDV on it is 1,60. The Ekmek row is
        // 1 × 10,00 = 10,00, and 1 % of that gives 0,10.
        QCOMPARE(csv.value(1), QStringLiteral("F001;01.03.2026;09:30;AHMET;;S1;SÜT 1L;2,000;ADET;10,00;20,00;8;1,60"));
        QCOMPARE(csv.value(2), QStringLiteral("F001;01.03.2026;09:30;AHMET;;E1;Ekmek;1,000;ADET;10,00;10,00;1;0,10"));
        QVERIFY(!QImage(shop.dir.filePath(QStringLiteral("r.png"))).isNull());
        QVERIFY(!QImage(shop.dir.filePath(QStringLiteral("r.jpg"))).isNull());
    }

    void theEditorChangesTheTemplateAndTheNextRunUsesIt() {
        DailySalesFixture shop;
        Dialog dialog(shop);
        // Loads the headers and the template straight through data(), so designReport can open the
        // editor on a report that already has rows.
        DailySalesReport& data = dialog.window.data();
        dailysales::HeaderFilter days;
        days.from = QDate(2026, 3, 1);
        days.to = QDate(2026, 3, 3);
        data.openHeaders(days);
        data.report().loadFromFile(DailySalesReport::kTemplatePath);
        {
            // The editor's preview follows the text; QTRY_VERIFY waits until it shows the edited
            // label. Save then writes the template file and close ends the modal editor.
            ModalCatcher editor([&](QDialog& window) {
                auto& editing = dynamic_cast<report::TemplateEditor&>(window);
                auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("templateEdit"));
                QVERIFY(allTexts(editing.preview()).contains(QStringLiteral("Fiş: F001")));
                QString changed = text->toPlainText();
                changed.replace(QStringLiteral("\"Fiş: [FATFISEVRAKNO1]\""), QStringLiteral("\"Belge [FATFISEVRAKNO1]\""));
                text->setPlainText(changed);
                QTRY_VERIFY(allTexts(editing.preview()).contains(QStringLiteral("Belge F001")));
                QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
                QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
            });
            // The editor's catcher lives in this block, so it is gone before the preview catcher
            // below is installed.
            report::designReport(data.report(), &dialog.window);
            QCOMPARE(editor.count, 1);
        }
        QVERIFY(shop.dir.readFile(QStringLiteral("FRF/SatisRap.frf")).contains("\"Belge [FATFISEVRAKNO1]\""));
        QStringList texts;
        ModalCatcher previews([&](QDialog& window) {
            texts = allTexts(dynamic_cast<report::PreviewDialog&>(window).report());
        });
        dialog.run();
        // The run loads the template from disk again, so the edited label reaches the preview.
        QVERIFY(texts.contains(QStringLiteral("Belge F001")));
    }

    // The next showing starts with the filters of the last run; the dates start as always.
    void theFiltersOfTheLastRunAreKept() {
        DailySalesFixture shop;
        BoxRecorder boxes;
        ModalCatcher previews;
        const QString settings = shop.dir.filePath(QStringLiteral("mirvak.INI"));
        {
            Dialog dialog(shop);
            dialog.window.rememberFiltersIn(settings);
            dialog.window.cxComboBox1->setEditText(QStringLiteral("İADE"));
            dialog.window.cxComboBox2->setEditText(QStringLiteral("AH"));
            dialog.window.cxComboBox3->setEditText(QStringLiteral("GIDA"));
            dialog.window.cxTextEdit1->setText(QStringLiteral("SÜT"));
            dialog.window.cxTimeEdit1->setTime(QTime(8, 0));
            dialog.window.cxTimeEdit2->setTime(QTime(18, 30));
            dialog.run();
            QCOMPARE(previews.count, 1);
        }
        TGunlukSatis1 window(shop.connection);
        window.rememberFiltersIn(settings);
        window.show();
        QCOMPARE(window.cxComboBox1->currentText(), QStringLiteral("İADE"));
        QCOMPARE(window.cxComboBox2->currentText(), QStringLiteral("AH"));
        QCOMPARE(window.cxComboBox3->currentText(), QStringLiteral("GIDA"));
        QCOMPARE(window.cxTextEdit1->text(), QStringLiteral("SÜT"));
        QCOMPARE(window.cxTimeEdit1->time(), QTime(8, 0));
        QCOMPARE(window.cxTimeEdit2->time(), QTime(18, 30));
        // Only the filters come back; the start date is today again.
        QCOMPARE(window.cxDateEdit1->date(), QDate::currentDate());
        // The filters sit in the INI under the [GunlukSatis1] group.
        QVERIFY(shop.dir.readFile(QStringLiteral("mirvak.INI")).contains("[GunlukSatis1]"));
    }

    // A start date after the end date, and then a start time after the end time, each gives its
    // own message box, and neither run opens a preview.
    void aReversedRangeOrTimeWindowIsTold() {
        DailySalesFixture shop;
        BoxRecorder boxes;
        ModalCatcher previews;
        Dialog dialog(shop);
        dialog.window.cxDateEdit1->setDate(QDate(2026, 3, 4));
        dialog.run();
        QCOMPARE(boxes.lastText(), QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
        dialog.window.cxDateEdit1->setDate(QDate(2026, 3, 1));
        dialog.window.cxTimeEdit1->setTime(QTime(18, 0));
        dialog.window.cxTimeEdit2->setTime(QTime(8, 0));
        dialog.run();
        QCOMPARE(boxes.lastText(), QStringLiteral("Başlangıç saati bitiş saatinden sonra olamaz."));
        QCOMPARE(previews.count, 0);
    }
};

QTEST_MAIN(TestGunlukrap)
#include "test_gunlukrap.moc"
