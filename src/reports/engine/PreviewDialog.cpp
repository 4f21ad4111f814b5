/*
 * Builds the modal preview around a PageView in a scroll area, with a toolbar whose zoom box,
 * buttons and find field drive paging, zoom, find, save, load and printing. The printer, file
 * chooser and print dialog come from replaceable function objects kept in function-local statics,
 * so one setter call changes them for every dialog, and an empty function restores the default.
 * With a settings path, the constructor reads the window size and zoom caption from the ini file
 * and done writes them back. The last find hit is kept in m_findPage and m_findItem, so each
 * findNext moves past it and wraps to the first hit after the last.
 */
#include "reports/engine/PreviewDialog.h"

#include "config/AppError.h"
#include "config/ErrorBox.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "reports/engine/Export.h"
#include "reports/engine/PageView.h"
#include "reports/engine/TurkishFileDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace mirvak::report {

namespace {

// Throws AppError when the system has no default printer; the print button runs print inside
// guarded, so the error surfaces there instead of escaping the slot.
std::unique_ptr<QPrinter> defaultPrinter() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        throw AppError(QStringLiteral("Varsayılan yazıcı bulunamadı"));
    return std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
}

// An empty result means the user cancelled; saveClicked and loadClicked then do nothing.
QString askFileName(QWidget* parent, bool save, const QString& filter) {
    TurkishFileDialog dialog(parent, save ? QStringLiteral("Raporu Kaydet") : QStringLiteral("Rapor Aç"), filter, save);
    return dialog.chosenFile();
}

// Created on first use and shared by all dialogs; setPrinterFactory assigns through this
// reference, so the change holds for every later print.
PreviewDialog::PrinterFactory& printerFactory() {
    static PreviewDialog::PrinterFactory factory = defaultPrinter;
    return factory;
}

PreviewDialog::FileChooser& fileChooser() {
    static PreviewDialog::FileChooser chooser = askFileName;
    return chooser;
}

// Limits the choice to pages 1..pages and offers the page-range option; only an accepted dialog
// lets printWithDialog go on to paint.
bool askPrintOptions(QPrinter& printer, int pages, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

PreviewDialog::PrintDialogRunner& printDialogRunner() {
    static PreviewDialog::PrintDialogRunner runner = askPrintOptions;
    return runner;
}

// exportBySuffix picks the format from the chosen path's suffix, so each pattern here needs a
// matching exporter.
const QString kSaveFilter =
    QStringLiteral("PDF (*.pdf);;Excel çalışma kitabı (*.xlsx);;CSV (*.csv);;PNG resimleri (*.png);;"
                   "JPEG resimleri (*.jpg *.jpeg);;Hazır rapor (*.frp)");
const QString kLoadFilter = QStringLiteral("Hazır rapor (*.frp)");

// A zoom of 0 fits the page's width into the window, -1 the whole page.
constexpr double kPageWidth = 0;
// kZooms' order is the combo box's order: kNormalZoom, index 2, is "%100", and the caption is what
// the settings file stores and findText matches, so renaming a caption loses a remembered zoom.
constexpr double kWholePage = -1;
const struct {
    const char* caption;
    double zoom;
} kZooms[] = {{"%50", 0.5},   {"%75", 0.75},  {"%100", 1.0}, {"%150", 1.5}, {"%200", 2.0},
              {"Sayfa genişliği", kPageWidth}, {"Tüm sayfa", kWholePage}};
constexpr int kNormalZoom = 2;
// Subtracted from the scroll area's size before fitting, so a fitted page does not bring up scroll
// bars of its own.
constexpr int kFitMargin = 24; // the page view's grey border and the scroll bar

} // namespace

// An empty factory puts back defaultPrinter rather than leaving a function that would throw when
// called.
void PreviewDialog::setPrinterFactory(PrinterFactory factory) {
    printerFactory() = factory ? std::move(factory) : PrinterFactory(defaultPrinter);
}

void PreviewDialog::setFileChooser(FileChooser chooser) {
    fileChooser() = chooser ? std::move(chooser) : FileChooser(askFileName);
}

void PreviewDialog::setPrintDialogRunner(PrintDialogRunner runner) {
    printDialogRunner() = runner ? std::move(runner) : PrintDialogRunner(askPrintOptions);
}

PreviewDialog::PreviewDialog(PreparedReport report, QWidget* parent, QString settingsPath)
    : QDialog(parent), m_report(std::move(report)), m_settingsPath(std::move(settingsPath)) {
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(m_report.title.isEmpty() ? QStringLiteral("Önizleme") : m_report.title);
    setModal(true);
    resize(900, 700);

    m_bar = new QWidget(this);
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(4, 4, 4, 4);
    m_zoom = new QComboBox(m_bar);
    m_zoom->setObjectName(QStringLiteral("zoomBox"));
    for (const auto& zoom : kZooms)
        m_zoom->addItem(QString::fromUtf8(zoom.caption));
    m_zoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bar->addWidget(m_zoom);
    QToolButton* load = addButton(QStringLiteral("loadButton"), QStringLiteral("Aç"),
                                  QStringLiteral("Kaydedilmiş bir raporu açar"));
    QToolButton* save = addButton(QStringLiteral("saveButton"), QStringLiteral("Kaydet"),
                                  QStringLiteral("PDF, CSV, resim ya da hazır rapor olarak kaydeder"));
    QToolButton* print = addButton(QStringLiteral("printButton"), QStringLiteral("Yazdır"),
                                   QStringLiteral("Varsayılan yazıcıya gönderir"));
    QToolButton* printDialog = addButton(QStringLiteral("printDialogButton"), QStringLiteral("Yazdır…"),
                                         QStringLiteral("Yazıcı, kopya sayısı ve sayfalar seçilerek yazdırır"));
    m_findText = new QLineEdit(m_bar);
    m_findText->setObjectName(QStringLiteral("findEdit"));
    m_findText->setPlaceholderText(QStringLiteral("Aranacak metin"));
    bar->addWidget(m_findText);
    QToolButton* find = addButton(QStringLiteral("findButton"), QStringLiteral("Bul"),
                                  QStringLiteral("Metni sonraki yerde işaretler"));
    QToolButton* first = addButton(QStringLiteral("firstButton"), QStringLiteral("|<"), QStringLiteral("İlk sayfa"));
    QToolButton* previous =
        addButton(QStringLiteral("previousButton"), QStringLiteral("<"), QStringLiteral("Önceki sayfa"));
    m_pageLabel = new QLabel(m_bar);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(m_pageLabel);
    QToolButton* next = addButton(QStringLiteral("nextButton"), QStringLiteral(">"), QStringLiteral("Sonraki sayfa"));
    QToolButton* last = addButton(QStringLiteral("lastButton"), QStringLiteral(">|"), QStringLiteral("Son sayfa"));
    QToolButton* help = addButton(QStringLiteral("helpButton"), QStringLiteral("Yardım"), QStringLiteral("Yardım"));
    QToolButton* exit = addButton(QStringLiteral("exitButton"), QStringLiteral("Çıkış"),
                                  QStringLiteral("Önizlemeyi kapatır"));
    bar->addStretch();

    m_view = new PageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(m_scroll, 1);

    connect(m_zoom, &QComboBox::currentIndexChanged, this, &PreviewDialog::zoomChosen);
    connect(load, &QToolButton::clicked, this, &PreviewDialog::loadClicked);
    connect(save, &QToolButton::clicked, this, &PreviewDialog::saveClicked);
    // Printing can throw (no default printer, failed paint); guarded catches it instead of letting
    // it leave the Qt slot.
    connect(print, &QToolButton::clicked, this, [this] { guarded(this, [this] { this->print(); }); });
    connect(printDialog, &QToolButton::clicked, this, [this] { guarded(this, [this] { printWithDialog(); }); });
    connect(find, &QToolButton::clicked, this, [this] {
        if (!findNext(m_findText->text()))
            showNotice(this, QStringLiteral("Metin bulunamadı"));
    });
    connect(m_findText, &QLineEdit::returnPressed, find, &QToolButton::click);
    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    // At page 0 this asks for -1 and past the end for size; showPage reads the page back from the
    // view, so the label shows whatever page the view kept.
    connect(previous, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QToolButton::clicked, this, [this] { showPage(int(m_report.pages.size()) - 1); });
    connect(help, &QToolButton::clicked, this, &PreviewDialog::helpClicked);
    connect(exit, &QToolButton::clicked, this, &QDialog::accept);

    // The view needs the report before zoomChosen and showPage use it, and the remembered size is
    // applied before the zoom is worked out.
    m_view->setReport(&m_report);
    int zoom = kNormalZoom;
    if (!m_settingsPath.isEmpty()) {
        const IniFile ini(m_settingsPath);
        resize(settings::onizlemeGenislik.read(ini), settings::onizlemeYukseklik.read(ini));
        // A missing or unknown caption gives -1, which leaves the zoom at "%100".
        const int remembered = m_zoom->findText(settings::onizlemeYakinlastirma.read(ini));
        if (remembered >= 0)
            zoom = remembered;
    }
    m_zoom->setCurrentIndex(zoom);
    // setCurrentIndex emits no signal when the index does not change (the first added item is
    // already current), so the zoom is applied directly as well; when it does change, zoomChosen
    // runs twice with the same result.
    zoomChosen(zoom);
    showPage(0);
}

void PreviewDialog::done(int result) {
    if (!m_settingsPath.isEmpty()) {
        // The size and zoom are a convenience: a settings file that cannot be written loses them
        // and says so, and the preview closes all the same.
        guarded(this, [this] {
            IniFile ini(m_settingsPath);
            settings::onizlemeGenislik.write(ini, width());
            settings::onizlemeYukseklik.write(ini, height());
            settings::onizlemeYakinlastirma.write(ini, m_zoom->currentText());
            ini.save();
        });
    }
    QDialog::done(result);
}

PreviewDialog::~PreviewDialog() = default;

QToolButton* PreviewDialog::addButton(const QString& name, const QString& caption, const QString& tip) {
    auto* button = new QToolButton(m_bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    m_bar->layout()->addWidget(button);
    return button;
}

int PreviewDialog::currentPage() const {
    return m_view->page();
}

void PreviewDialog::showPage(int page) {
    m_view->setPage(page);
    // The view's index is 0-based: index 0 of a 12-page report reads "1 / 12".
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_view->page() + 1).arg(m_report.pages.size()));
}

void PreviewDialog::zoomChosen(int index) {
    // currentIndexChanged sends -1 when the box is cleared; no zoom changes then.
    if (index < 0 || std::size_t(index) >= std::size(kZooms))
        return;
    double zoom = kZooms[index].zoom;
    // Fitted zooms compare the room left to the page's size in dots. At 96 dpi, 3.78 dots per mm,
    // an A4 page 210 mm wide is about 794 dots; a scroll area 900 wide leaves 876, so "Sayfa
    // genişliği" gives about 1.10, and "Tüm sayfa" takes the smaller of the width and height
    // ratios.
    if (zoom <= 0 && !m_report.pageSize.isEmpty()) {
        const double dotsPerMm = m_view->logicalDpiX() / 25.4;
        const QSize room = m_scroll->size() - QSize(kFitMargin, kFitMargin);
        const double toWidth = room.width() / (m_report.pageSize.width() * dotsPerMm);
        const double toHeight = room.height() / (m_report.pageSize.height() * dotsPerMm);
        // The 0.1 floor keeps the page from shrinking to nothing when the window is very small.
        zoom = std::max(0.1, zoom == kPageWidth ? toWidth : std::min(toWidth, toHeight));
    }
    m_view->setZoom(zoom);
}

void PreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A fitted zoom follows the window's size.
    if (m_zoom && kZooms[std::clamp(m_zoom->currentIndex(), 0, int(std::size(kZooms)) - 1)].zoom <= 0)
        zoomChosen(m_zoom->currentIndex());
}

void PreviewDialog::saveTo(const QString& path) {
    exportBySuffix(m_report, path);
}

void PreviewDialog::loadFrom(const QString& path) {
    m_report = loadReport(path);
    setWindowTitle(m_report.title);
    m_view->setReport(&m_report);
    // A new report starts the search from its top: item -1 on page 0 makes page 0's first hit
    // count as after the marked one.
    m_findPage = 0;
    m_findItem = -1;
    showPage(0);
}

void PreviewDialog::print() {
    std::unique_ptr<QPrinter> printer = printerFactory()();
    printer->setDocName(m_report.title);
    paintReport(*printer, m_report);
}

void PreviewDialog::printWithDialog() {
    const int pages = int(m_report.pages.size());
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.title);
    printer.setFromTo(1, pages);
    if (!printDialogRunner()(printer, pages, this))
        return;
    // Only a page range chosen in the dialog limits printing, turned into 0-based indices: pages 3
    // to 5 become 2 and 4; otherwise 0 and -1 go to paintReport.
    const bool someOnly = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    paintReport(printer, m_report, someOnly ? printer.fromPage() - 1 : 0, someOnly ? printer.toPage() - 1 : -1);
}

bool PreviewDialog::findNext(const QString& text) {
    const auto hits = m_report.find(text);
    // Takes hits to come in page, then item, order: the first one past the marked place is the
    // next.
    const auto after = std::find_if(hits.begin(), hits.end(), [this](const std::pair<int, int>& hit) {
        return hit.first > m_findPage || (hit.first == m_findPage && hit.second > m_findItem);
    });
    // Example: hits (0,4) and (2,1) with (2,1) marked; none comes after, so the search goes back
    // to (0,4). No hits at all returns false.
    const auto hit = after != hits.end() ? after : hits.begin(); // from the top again after the last
    if (hit == hits.end())
        return false;
    m_findPage = hit->first;
    m_findItem = hit->second;
    showPage(m_findPage);
    m_view->setMarkedItem(m_findItem);
    const QRectF rect = m_report.pages[std::size_t(m_findPage)].items[std::size_t(m_findItem)].rect;
    // The item's rectangle is in millimetres; dots per mm times the view's zoom turns its centre
    // into the view's pixels for ensureVisible.
    const double dotsPerMm = m_view->logicalDpiX() / 25.4 * m_view->zoom();
    m_scroll->ensureVisible(int(rect.center().x() * dotsPerMm), int(rect.center().y() * dotsPerMm));
    return true;
}

void PreviewDialog::saveClicked() {
    guarded(this, [this] {
        // The chooser is told it is saving and gets every export format.
        const QString path = fileChooser()(this, true, kSaveFilter);
        if (!path.isEmpty())
            saveTo(path);
    });
}

void PreviewDialog::loadClicked() {
    guarded(this, [this] {
        // Only prepared reports (.frp) can be loaded; loadFrom replaces the shown report and goes
        // back to its first page.
        const QString path = fileChooser()(this, false, kLoadFilter);
        if (!path.isEmpty())
            loadFrom(path);
    });
}

// The help text names each button and the formats that "Kaydet" can write.
void PreviewDialog::helpClicked() {
    showNotice(this, QStringLiteral("Yakınlaştırma listesi sayfanın büyüklüğünü seçer; \"Sayfa genişliği\" ve "
                                    "\"Tüm sayfa\" sayfayı pencereye sığdırır. \"Kaydet\" raporu PDF, Excel "
                                    "çalışma kitabı (.xlsx), CSV (; ile ayrılmış), PNG ya da JPEG resim veya hazır "
                                    "rapor (.frp) olarak yazar; \"Aç\" hazır raporu açar. \"Yazdır\" varsayılan "
                                    "yazıcıya gönderir, \"Yazdır…\" yazıcıyı, kopya sayısını ve sayfaları sorar. "
                                    "\"Bul\" metni sayfalarda arar. Esc önizlemeyi kapatır."));
}

} // namespace mirvak::report
