#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QVector>

namespace mirvak {

struct StatusPanelSpec {
    QString designText;
    int width;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool bevel = true;
    bool rightToLeft = false; // right-to-left reading order
};

// A status bar split into fixed-width panels addressed by index.
class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    StatusPanels(const QString& objectName, const QVector<StatusPanelSpec>& panels,
                 QWidget* parent = nullptr);

    int panelCount() const { return int(m_labels.size()); }
    QString panelText(int index) const { return m_labels.at(index)->text(); }
    void setPanelText(int index, const QString& text) { m_labels.at(index)->setText(text); }
    QLabel* panel(int index) const { return m_labels.at(index); }

private:
    QVector<QLabel*> m_labels;
};

} // namespace mirvak
