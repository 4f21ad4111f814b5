/*
 * Shows one page of a prepared report in a widget with a grey background, drawn through paintPage
 * at the screen's logical resolution times the zoom. Each setter changes the state and asks for a
 * repaint. The view keeps only a pointer to the report, so the report must outlive it or be
 * replaced first.
 */
#include "reports/engine/PageView.h"

#include <QPaintEvent>
#include <QPainter>

namespace mirvak::report {

namespace {
constexpr int kBorder = 8; // grey around the page
}

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageView"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, Qt::gray);
    setPalette(grey);
}

void PageView::setReport(const PreparedReport* report) {
    m_report = report;
    m_page = 0;
    m_marked = -1;
    resize(sizeHint());
    update();
}

void PageView::setPage(int page) {
    if (!m_report || m_report->pages.empty())
        return;
    // Out-of-range pages are clamped: with 5 pages, asking for 9 shows page 4 (counting from
    // zero). The mark is cleared because item numbers belong to a single page.
    m_page = std::clamp(page, 0, int(m_report->pages.size()) - 1);
    m_marked = -1;
    update();
}

void PageView::setZoom(double zoom) {
    m_zoom = zoom;
    resize(sizeHint());
    updateGeometry();
    update();
}

void PageView::setMarkedItem(int item) {
    m_marked = item;
    update();
}

double PageView::dotsPerMm() const {
    // At 96 logical dots per inch and zoom 1 this is about 3.78 dots per mm, so a 210 mm wide page
    // takes 794 dots plus the two 8-dot borders.
    return logicalDpiX() / 25.4 * m_zoom;
}

QSize PageView::sizeHint() const {
    if (!m_report)
        return {200, 200};
    return (m_report->pageSize * dotsPerMm()).toSize() + QSize(2 * kBorder, 2 * kBorder);
}

void PageView::paintEvent(QPaintEvent*) {
    if (!m_report || m_report->pages.empty())
        return;
    QPainter painter(this);
    const QPointF origin(kBorder, kBorder);
    painter.fillRect(QRectF(origin, m_report->pageSize * dotsPerMm()), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPage(painter, *m_report, m_page, dotsPerMm(), origin);
    const auto& items = m_report->pages[std::size_t(m_page)].items;
    // The mark is a translucent overlay painted after the page. An index past this page's items
    // draws nothing.
    if (m_marked >= 0 && std::size_t(m_marked) < items.size()) {
        const QRectF& rect = items[std::size_t(m_marked)].rect;
        painter.fillRect(QRectF(origin + rect.topLeft() * dotsPerMm(), rect.size() * dotsPerMm()),
                         QColor(255, 200, 0, 90));
    }
}

} // namespace mirvak::report
