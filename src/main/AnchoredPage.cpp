#include "main/AnchoredPage.h"

#include <QResizeEvent>

namespace mirvak {

AnchoredPage::AnchoredPage(QSize designSize, QWidget* parent) : QWidget(parent), m_designSize(designSize) {
}

void AnchoredPage::place(QWidget* control, const QRect& designRect, int anchors) {
    m_placements.push_back({control, designRect, anchors});
    control->setGeometry(rectFor(m_placements.back(), size()));
}

QRect AnchoredPage::rectFor(const Placement& placement, QSize pageSize) const {
    const int dx = pageSize.width() - m_designSize.width();
    const int dy = pageSize.height() - m_designSize.height();
    QRect rect = placement.designRect;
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

void AnchoredPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const Placement& placement : m_placements)
        placement.control->setGeometry(rectFor(placement, event->size()));
}

} // namespace mirvak
