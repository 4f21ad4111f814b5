#include "main/StatusPanels.h"

namespace mirvak {

namespace {

// A panel keeps its width while the bar has room; when the window is narrower than all panels
// together the panels are cut off instead of holding the window wide.
class PanelLabel : public QLabel {
public:
    PanelLabel(const QString& text, int width, QWidget* parent) : QLabel(text, parent), m_width(width) {
        setMaximumWidth(width);
    }
    QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {1, QLabel::minimumSizeHint().height()}; }

private:
    int m_width;
};

} // namespace

StatusPanels::StatusPanels(const QString& objectName, const QVector<StatusPanelSpec>& panels, QWidget* parent)
    : QStatusBar(parent) {
    setObjectName(objectName);
    for (int i = 0; i < panels.size(); ++i) {
        const StatusPanelSpec& spec = panels.at(i);
        auto* label = new PanelLabel(spec.designText, spec.width, this);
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

} // namespace mirvak
