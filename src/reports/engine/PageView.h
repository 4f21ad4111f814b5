#pragma once

#include "reports/engine/Renderer.h"

#include <QWidget>

namespace mirvak::report {

// Shows one page of a prepared report at a zoom factor, with an optional marked item.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setReport(const PreparedReport* report);
    void setPage(int page);
    int page() const { return m_page; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    void setMarkedItem(int item);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double dotsPerMm() const;

    const PreparedReport* m_report = nullptr;
    int m_page = 0;
    int m_marked = -1;
    double m_zoom = 1.0;
};

} // namespace mirvak::report
