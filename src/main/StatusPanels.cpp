#include "main/StatusPanels.h"

#include <QResizeEvent>
#include <algorithm>

namespace mirvak {

namespace {

// Room an eliding panel keeps on the narrowest bar: a few letters and the ellipsis.
constexpr int kElidedMinimum = 40;

// A panel keeps its width while the bar has room. When the window is narrower than all panels
// together, a panel gives way only down to its whole text, so that no label or value is cut; the
// panel that may elide (the long server name) gives the rest, its whole text in its tooltip.
class PanelLabel : public QLabel {
public:
    PanelLabel(const QString& text, int width, bool elides, QWidget* parent)
        : QLabel(parent), m_width(width), m_elides(elides) {
        setFullText(text);
    }
    void setFullText(const QString& text) {
        m_full = text;
        if (m_elides)
            setToolTip(text);
        // A value wider than the panel's laid-out width (a long weekday's date) widens it.
        setMaximumWidth(preferredWidth());
        showFitting();
        updateGeometry();
    }
    const QString& fullText() const { return m_full; }
    QSize sizeHint() const override { return {preferredWidth(), QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override {
        return {m_elides ? kElidedMinimum : wholeWidth(), QLabel::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        showFitting();
    }

private:
    int wholeWidth() const {
        return fontMetrics().horizontalAdvance(m_full) + 2 * frameWidth() + 2 * margin() + 4;
    }
    int preferredWidth() const { return m_elides ? m_width : std::max(m_width, wholeWidth()); }
    void showFitting() {
        const int room = contentsRect().width() - 2 * margin() - 4;
        setText(m_elides ? fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, room)) : m_full);
    }

    QString m_full;
    int m_width;
    bool m_elides;
};

PanelLabel* panelLabel(QLabel* label) {
    return static_cast<PanelLabel*>(label);
}

} // namespace

StatusPanels::StatusPanels(const QString& objectName, const QVector<StatusPanelSpec>& panels, QWidget* parent)
    : QStatusBar(parent) {
    setObjectName(objectName);
    for (int i = 0; i < panels.size(); ++i) {
        const StatusPanelSpec& spec = panels.at(i);
        auto* label = new PanelLabel(spec.designText, spec.width, spec.elides, this);
        label->setObjectName(objectName + QStringLiteral("Panel") + QString::number(i));
        label->setAlignment(spec.alignment);
        label->setFrameShape(spec.bevel ? QFrame::Panel : QFrame::NoFrame);
        label->setFrameShadow(QFrame::Sunken);
        if (spec.rightToLeft)
            label->setLayoutDirection(Qt::RightToLeft);
        addWidget(label);
        m_labels.push_back(label);
    }
}

QString StatusPanels::panelText(int index) const {
    return panelLabel(m_labels.at(index))->fullText();
}

void StatusPanels::setPanelText(int index, const QString& text) {
    panelLabel(m_labels.at(index))->setFullText(text);
}

} // namespace mirvak
