#include "main/StatusPanels.h"

namespace mirvak {

StatusPanels::StatusPanels(const QString& objectName, const QVector<StatusPanelSpec>& panels, QWidget* parent)
    : QStatusBar(parent) {
    setObjectName(objectName);
    for (int i = 0; i < panels.size(); ++i) {
        const StatusPanelSpec& spec = panels.at(i);
        auto* label = new QLabel(spec.designText, this);
        label->setObjectName(objectName + QStringLiteral("Panel") + QString::number(i));
        label->setFixedWidth(spec.width);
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
