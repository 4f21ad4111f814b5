/*
 * Lays out the page's controls from their design rectangles. place records each control once, with
 * its anchors and its design font size, and both resizeEvent and setHeightLent rerun layOut over
 * every recorded control. layOut picks one scale, never above 1, rescales all fonts by it, then
 * sets each geometry from rectFor.
 */
#include "main/AnchoredPage.h"

#include <QResizeEvent>
#include <algorithm>

namespace mirvak {

AnchoredPage::AnchoredPage(QSize designSize, QWidget* parent) : QWidget(parent), m_designSize(designSize) {
}

void AnchoredPage::place(QWidget* control, const QRect& designRect, int anchors) {
    // QFontInfo gives the pixel size actually in use, so a font set in points still has a pixel
    // size to scale from.
    const Placement placement{control, designRect, anchors, QFontInfo(control->font()).pixelSize()};
    const auto placed = std::find_if(m_placements.begin(), m_placements.end(),
                                     [control](const Placement& p) { return p.control == control; });
    if (placed != m_placements.end())
        *placed = placement;
    else
        m_placements.push_back(placement);
    // The font as it is now is the design's; on a page already scaled it is scaled at once.
    QFont font = control->font();
    // Uses the page's current scale so a control placed after a shrink matches the others; fonts
    // never drop below 6 pixels.
    font.setPixelSize(std::max(6, qRound(placement.designFontPixels * m_fontScale)));
    control->setFont(font);
    control->setGeometry(rectFor(placement, size()));
}

qreal AnchoredPage::scaleFor(QSize pageSize) const {
    if (pageSize.isEmpty())
        return 1.0;
    // Example: a 1024×768 design on an 800×768 page gives min(1, 0.78, 1) = 0.78; a larger page
    // keeps 1, so nothing grows.
    return std::min({1.0, qreal(pageSize.width()) / m_designSize.width(),
                     qreal(pageSize.height()) / m_designSize.height()});
}

QRect AnchoredPage::rectFor(const Placement& placement, QSize pageSize) const {
    const qreal scale = scaleFor(pageSize + QSize(0, m_heightLent));
    const QRect& design = placement.designRect;
    QRect rect(qRound(design.x() * scale), qRound(design.y() * scale), qRound(design.width() * scale),
               qRound(design.height() * scale));
    // dx and dy are what the page has beyond the scaled design. With 200 pixels lent on a 1024×568
    // page of a 1024×768 design, the scale stays 1 and dy is −200: a Bottom control moves up 200,
    // and a Top|Bottom one loses 200 of height, never below 0.
    const int dx = pageSize.width() - qRound(m_designSize.width() * scale);
    const int dy = pageSize.height() - qRound(m_designSize.height() * scale);
    const int anchors = placement.anchors;
    if ((anchors & Left) && (anchors & Right))
        rect.setWidth(std::max(0, rect.width() + dx));
    else if (anchors & Right)
        rect.translate(dx, 0);
    if ((anchors & Top) && (anchors & Bottom))
        rect.setHeight(std::max(0, rect.height() + dy));
    else if (anchors & Bottom)
        rect.translate(0, dy);
    return rect;
}

void AnchoredPage::scaleFonts(qreal scale) {
    // An unchanged scale skips resetting every font on each resize.
    if (qFuzzyCompare(scale, m_fontScale))
        return;
    m_fontScale = scale;
    for (const Placement& placement : m_placements) {
        QFont font = placement.control->font();
        font.setPixelSize(std::max(6, qRound(placement.designFontPixels * scale)));
        placement.control->setFont(font);
    }
}

void AnchoredPage::setHeightLent(int pixels) {
    m_heightLent = pixels;
    layOut(size());
}

void AnchoredPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut(event->size());
}

void AnchoredPage::layOut(QSize pageSize) {
    scaleFonts(scaleFor(pageSize + QSize(0, m_heightLent)));
    for (const Placement& placement : m_placements)
        placement.control->setGeometry(rectFor(placement, pageSize));
}

} // namespace mirvak
