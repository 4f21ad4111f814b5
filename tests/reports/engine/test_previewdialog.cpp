/*
 * Tests the report preview dialog: its paging buttons, zoom, text search, saving to an unknown
 * file type, Escape, the print dialog's page range, the fitted zooms kept in a settings file, and
 * the Turkish file dialog. Each test fills a ReceiptReport in memory, sets the receipt template,
 * prepares the report and hands it to a PreviewDialog. The file chooser and the print dialog
 * runner are static, so the tests replace them with lambdas instead of real windows and set them
 * back to empty afterwards, before any later test makes another dialog.
 */
#include "EngineFixture.h"

#include "reports/engine/PageView.h"
#include "reports/engine/PreviewDialog.h"
#include "reports/engine/TurkishFileDialog.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QAbstractProxyModel>
#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QFileInfo>
#include <QPrinter>
#include <QScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace mirvak;
using namespace mirvak::test;

namespace {

// Finds a tool button by its object name; a missing button fails the test with that name and the
// click is skipped.
void click(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QToolButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString pageLabel(QDialog& dialog) {
    return dialog.findChild<QLabel*>(QStringLiteral("pageLabel"))->text();
}

} // namespace

class TestPreviewDialog : public QObject {
    Q_OBJECT

private slots:
    // The C locale keeps formatted texts independent of the machine; theFileDialogSpeaksTurkish
    // switches to Turkish and sets C back.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void pagesZoomAndFind() {
        // Sixty receipts of one line each do not fit on one A5 page, so the report has several
        // pages to move through.
        ReceiptReport data(60, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        report::PreviewDialog preview(data.report.prepare());
        preview.show();
        const int pages = int(preview.report().pages.size());
        QCOMPARE(pageLabel(preview), QStringLiteral("1 / %1").arg(pages));
        click(preview, "nextButton");
        QCOMPARE(preview.currentPage(), 1);
        click(preview, "lastButton");
        QCOMPARE(pageLabel(preview), QStringLiteral("%1 / %1").arg(pages));
        // Next on the last page and Previous on the first page leave the page as it is.
        click(preview, "nextButton"); // stays on the last page
        QCOMPARE(preview.currentPage(), pages - 1);
        click(preview, "firstButton");
        click(preview, "previousButton");
        QCOMPARE(preview.currentPage(), 0);

        auto* view = preview.findChild<report::PageView*>(QStringLiteral("pageView"));
        const QSize normal = view->size();
        preview.findChild<QComboBox*>(QStringLiteral("zoomBox"))->setCurrentIndex(4); // 200 %
        // 19/10 instead of exactly twice the size leaves room for rounding of the 200 % zoom.
        QVERIFY(view->width() > normal.width() * 19 / 10 && view->height() > normal.height() * 19 / 10);

        // "K45-1" is a line of receipt 45, several pages on; searching it again finds it again.
        auto* text = preview.findChild<QLineEdit*>(QStringLiteral("findEdit"));
        QTest::keyClicks(text, QStringLiteral("K45-1"));
        click(preview, "findButton");
        const int found = preview.currentPage();
        QVERIFY(found > 0);
        QVERIFY(pageTexts(preview.report(), found).contains(QStringLiteral("K45-1")));
        QVERIFY(preview.findNext(QStringLiteral("K45-1")));
        QCOMPARE(preview.currentPage(), found);
        // "Liste" is the page header, so the next match after the marked place is the following
        // page.
        QVERIFY(preview.findNext(QStringLiteral("Liste"))); // searching goes on from the marked place
        QCOMPARE(preview.currentPage(), found + 1);
        // The title band holds "Deneme Raporu" and the test expects it only on page 0, so finding
        // it means the search wrapped back to the start.
        QVERIFY(preview.findNext(QStringLiteral("Deneme Raporu"))); // only above: from the top again
        QCOMPARE(preview.currentPage(), 0);
        QVERIFY(!preview.findNext(QStringLiteral("yok böyle")));
    }

    void unknownFileTypeIsReported() {
        WorkingDir dir;
        BoxRecorder boxes;
        ReceiptReport data(1, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        report::PreviewDialog preview(data.report.prepare());
        // The chooser returns a .doc path, a type the dialog cannot save, so the message box names
        // that path.
        report::PreviewDialog::setFileChooser([&](QWidget*, bool, const QString&) { return dir.filePath(QStringLiteral("r.doc")); });
        click(preview, "saveButton");
        report::PreviewDialog::setFileChooser({});
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastText(), QStringLiteral("Bilinmeyen dosya türü: %1.").arg(dir.filePath(QStringLiteral("r.doc"))));
    }

    void escapeCloses() {
        ReceiptReport data(1, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        report::PreviewDialog preview(data.report.prepare());
        preview.show();
        QTest::keyClick(&preview, Qt::Key_Escape);
        // Escape closes the dialog by hiding it.
        QVERIFY(preview.isHidden());
    }

    void printDialogPrintsTheChosenPages() {
        WorkingDir dir;
        ReceiptReport data(60, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        report::PreviewDialog preview(data.report.prepare());
        const int pages = int(preview.report().pages.size());
        int offered = 0;
        bool answer = true;
        const QString chosen = dir.filePath(QStringLiteral("secilen.pdf"));
        // Stands in for the print dialog: it records the page count offered, sends output to a PDF
        // and picks pages 2 to 3, then returns the answer that decides whether printing goes
        // ahead.
        report::PreviewDialog::setPrintDialogRunner([&](QPrinter& printer, int pageCount, QWidget*) {
            offered = pageCount;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(chosen);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            return answer;
        });
        answer = false; // cancelled: nothing printed
        click(preview, "printDialogButton");
        QVERIFY(!QFileInfo::exists(chosen));
        answer = true;
        click(preview, "printDialogButton");
        report::PreviewDialog::setPrintDialogRunner({});
        QCOMPARE(offered, pages);
        const QString text = pdfText(chosen);
        // One page header per printed page, so two pages give two "Liste".
        QCOMPARE(text.count(QStringLiteral("Liste")), 2);
        QVERIFY(text.contains(QStringLiteral("Sayfa 2/%1").arg(pages)));
        QVERIFY(text.contains(QStringLiteral("Sayfa 3/%1").arg(pages)));
        // The slash right after the 1 keeps pages such as 10 or 11 from matching here.
        QVERIFY(!text.contains(QStringLiteral("Sayfa 1/")));
    }

    void fittedZoomsAndTheSizeAndZoomAreKept() {
        WorkingDir dir;
        // The dialog keeps its size and zoom in this file, so the second dialog can read what the
        // first one left there.
        const QString settings = dir.filePath(QStringLiteral("mirvak.INI"));
        ReceiptReport data(5, [](int) { return 1; });
        data.report.setTemplateText(QString::fromUtf8(kReceiptTemplate));
        const report::PreparedReport prepared = data.report.prepare();
        {
            report::PreviewDialog preview(prepared, nullptr, settings);
            preview.resize(1000, 640);
            preview.show();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            auto* view = preview.findChild<report::PageView*>(QStringLiteral("pageView"));
            auto* scroll = preview.findChild<QScrollArea*>(QStringLiteral("pageScroll"));
            auto* zoom = preview.findChild<QComboBox*>(QStringLiteral("zoomBox"));
            zoom->setCurrentText(QStringLiteral("Sayfa genişliği"));
            // Page width fits the page to the scroll area's width; the 60 px allow for the scroll
            // bar and margins.
            QVERIFY(view->width() <= scroll->width() && view->width() > scroll->width() - 60);
            zoom->setCurrentText(QStringLiteral("Tüm sayfa"));
            QVERIFY(view->height() <= scroll->height() && view->width() <= scroll->width());
            // Closing with reject still stores size and zoom, as the second dialog below shows.
            preview.reject();
        }
        report::PreviewDialog again(prepared, nullptr, settings);
        QCOMPARE(again.size(), QSize(1000, 640));
        QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("zoomBox"))->currentText(), QStringLiteral("Tüm sayfa"));
    }

    // "Kaydet" asks for the file in Turkish, with Turkish sizes and dates, whatever the system's
    // locale: the type of a folder is "Klasör", not "Folder", and a date is no "14 Dec".
    void theFileDialogSpeaksTurkish() {
        // The Turkish default locale must be set before the dialog is built, so its model uses
        // Turkish names, sizes and dates.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        test::WorkingDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Raporlar")));
        // 2048 bytes are 2.0 kB, which Turkish writes with a decimal comma as "2,0 kB".
        dir.writeFile(QStringLiteral("satis.pdf"), QByteArray(2048, 'x'));
        report::TurkishFileDialog dialog(nullptr, QStringLiteral("Raporu Kaydet"), QStringLiteral("PDF (*.pdf)"),
                                         true);
        auto* files = qobject_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel());
        QVERIFY(files);
        // The file system model loads folders in the background, so the rows are read only after
        // directoryLoaded; the count check covers a load that finished before the wait.
        QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
        dialog.setDirectory(dir.path());
        dialog.show();
        QVERIFY(loaded.count() > 0 || loaded.wait(5000));
        const QAbstractItemModel* shown = dialog.proxyModel();
        // Rows are read under the working directory's index as the proxy shows it, keyed by name
        // in column 0; columns 1 to 3 are size, type and date.
        const QModelIndex folder = dialog.proxyModel()->mapFromSource(files->index(dir.path()));
        QMap<QString, QStringList> rows;
        for (int row = 0; row < shown->rowCount(folder); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << shown->index(row, column, folder).data().toString();
            rows.insert(cells.front(), cells);
        }
        // The locale is set back before the checks, because a failed check returns from the test
        // and would otherwise leave Turkish as the default.
        QLocale::setDefault(QLocale::c());
        QVERIFY2(rows.contains(QStringLiteral("Raporlar")) && rows.contains(QStringLiteral("satis.pdf")),
                 qPrintable(rows.keys().join(QLatin1Char('|'))));
        QCOMPARE(rows[QStringLiteral("Raporlar")][2], QStringLiteral("Klasör"));
        QCOMPARE(rows[QStringLiteral("satis.pdf")][2], QStringLiteral("PDF dosyası"));
        QCOMPARE(rows[QStringLiteral("satis.pdf")][1], QStringLiteral("2,0 kB"));
        const QDateTime modified = QFileInfo(dir.filePath(QStringLiteral("satis.pdf"))).lastModified();
        // The expected date is the file's own modification time in the Turkish short format, so
        // the test does not depend on when it runs.
        QCOMPARE(rows[QStringLiteral("satis.pdf")][3],
                 QLocale(QLocale::Turkish, QLocale::Turkey).toString(modified, QLocale::ShortFormat));
        QCOMPARE(shown->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tür"));
    }
};

// Creates the application object that the widget tests need and runs every private slot as a test.
QTEST_MAIN(TestPreviewDialog)
#include "test_previewdialog.moc"
