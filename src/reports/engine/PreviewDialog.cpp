#include "reports/engine/PreviewDialog.h"

#include "config/AppError.h"
#include "config/ErrorBox.h"
#include "reports/engine/Export.h"
#include "reports/engine/PageView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace mirvak::report {

namespace {

std::unique_ptr<QPrinter> defaultPrinter() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        throw AppError(QStringLiteral("Varsayılan yazıcı bulunamadı"));
    return std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
}

QString askFileName(QWidget* parent, bool save, const QString& filter) {
    return save ? QFileDialog::getSaveFileName(parent, QStringLiteral("Raporu Kaydet"), {}, filter)
                : QFileDialog::getOpenFileName(parent, QStringLiteral("Rapor Aç"), {}, filter);
}

PreviewDialog::PrinterFactory& printerFactory() {
    static PreviewDialog::PrinterFactory factory = defaultPrinter;
    return factory;
}

PreviewDialog::FileChooser& fileChooser() {
    static PreviewDialog::FileChooser chooser = askFileName;
    return chooser;
}

const QString kSaveFilter = QStringLiteral(
    "PDF (*.pdf);;CSV (*.csv);;PNG resimleri (*.png);;JPEG resimleri (*.jpg *.jpeg);;Hazır rapor (*.frp)");
const QString kLoadFilter = QStringLiteral("Hazır rapor (*.frp)");

const struct {
    const char* caption;
    double zoom;
} kZooms[] = {{"%50", 0.5}, {"%75", 0.75}, {"%100", 1.0}, {"%150", 1.5}, {"%200", 2.0}};

} // namespace

void PreviewDialog::setPrinterFactory(PrinterFactory factory) {
    printerFactory() = factory ? std::move(factory) : PrinterFactory(defaultPrinter);
}

void PreviewDialog::setFileChooser(FileChooser chooser) {
    fileChooser() = chooser ? std::move(chooser) : FileChooser(askFileName);
}

PreviewDialog::PreviewDialog(PreparedReport report, QWidget* parent)
    : QDialog(parent), m_report(std::move(report)) {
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
    bar->addWidget(m_zoom);
    QToolButton* load = addButton(QStringLiteral("loadButton"), QStringLiteral("Aç"),
                                  QStringLiteral("Kaydedilmiş bir raporu açar"));
    QToolButton* save = addButton(QStringLiteral("saveButton"), QStringLiteral("Kaydet"),
                                  QStringLiteral("PDF, CSV, resim ya da hazır rapor olarak kaydeder"));
    QToolButton* print = addButton(QStringLiteral("printButton"), QStringLiteral("Yazdır"),
                                   QStringLiteral("Varsayılan yazıcıya gönderir"));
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
    connect(print, &QToolButton::clicked, this, [this] { guarded(this, [this] { this->print(); }); });
    connect(find, &QToolButton::clicked, this, [this] {
        if (!findNext(m_findText->text()))
            showNotice(this, QStringLiteral("Metin bulunamadı"));
    });
    connect(m_findText, &QLineEdit::returnPressed, find, &QToolButton::click);
    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(previous, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QToolButton::clicked, this, [this] { showPage(int(m_report.pages.size()) - 1); });
    connect(help, &QToolButton::clicked, this, &PreviewDialog::helpClicked);
    connect(exit, &QToolButton::clicked, this, &QDialog::accept);

    m_view->setReport(&m_report);
    m_zoom->setCurrentIndex(2);
    showPage(0);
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
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_view->page() + 1).arg(m_report.pages.size()));
}

void PreviewDialog::zoomChosen(int index) {
    if (index >= 0 && std::size_t(index) < std::size(kZooms))
        m_view->setZoom(kZooms[index].zoom);
}

void PreviewDialog::saveTo(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        exportPdf(m_report, path);
    else if (suffix == QLatin1String("csv"))
        exportCsv(m_report, path, QLatin1Char(';'));
    else if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        exportImages(m_report, path);
    else if (suffix == QLatin1String("frp"))
        saveReport(m_report, path);
    else
        throw AppError(QStringLiteral("Bilinmeyen dosya türü: %1").arg(path));
}

void PreviewDialog::loadFrom(const QString& path) {
    m_report = loadReport(path);
    setWindowTitle(m_report.title);
    m_view->setReport(&m_report);
    m_findPage = 0;
    m_findItem = -1;
    showPage(0);
}

void PreviewDialog::print() {
    std::unique_ptr<QPrinter> printer = printerFactory()();
    printer->setDocName(m_report.title);
    paintReport(*printer, m_report);
}

bool PreviewDialog::findNext(const QString& text) {
    const auto hits = m_report.find(text);
    const auto after = std::find_if(hits.begin(), hits.end(), [this](const std::pair<int, int>& hit) {
        return hit.first > m_findPage || (hit.first == m_findPage && hit.second > m_findItem);
    });
    const auto hit = after != hits.end() ? after : hits.begin(); // from the top again after the last
    if (hit == hits.end())
        return false;
    m_findPage = hit->first;
    m_findItem = hit->second;
    showPage(m_findPage);
    m_view->setMarkedItem(m_findItem);
    const QRectF rect = m_report.pages[std::size_t(m_findPage)].items[std::size_t(m_findItem)].rect;
    const double dotsPerMm = m_view->logicalDpiX() / 25.4 * m_view->zoom();
    m_scroll->ensureVisible(int(rect.center().x() * dotsPerMm), int(rect.center().y() * dotsPerMm));
    return true;
}

void PreviewDialog::saveClicked() {
    guarded(this, [this] {
        const QString path = fileChooser()(this, true, kSaveFilter);
        if (!path.isEmpty())
            saveTo(path);
    });
}

void PreviewDialog::loadClicked() {
    guarded(this, [this] {
        const QString path = fileChooser()(this, false, kLoadFilter);
        if (!path.isEmpty())
            loadFrom(path);
    });
}

void PreviewDialog::helpClicked() {
    showNotice(this, QStringLiteral("Yakınlaştırma listesi sayfanın büyüklüğünü seçer. \"Kaydet\" raporu PDF, "
                                    "CSV (; ile ayrılmış), PNG ya da JPEG resim veya hazır rapor (.frp) "
                                    "olarak yazar; \"Aç\" hazır raporu açar. \"Yazdır\" varsayılan yazıcıya "
                                    "gönderir. \"Bul\" metni sayfalarda arar. Esc önizlemeyi kapatır."));
}

} // namespace mirvak::report
