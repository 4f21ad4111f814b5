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
    bool elides = false;      // on a narrow bar the text ends in "…" (whole in the tooltip)
};

// A status bar split into fixed-width panels addressed by index.
class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    StatusPanels(const QString& objectName, const QVector<StatusPanelSpec>& panels,
                 QWidget* parent = nullptr);

    int panelCount() const { return int(m_labels.size()); }
    // The panel's whole text, also when an eliding panel shows less of it.
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    QLabel* panel(int index) const { return m_labels.at(index); }

private:
    QVector<QLabel*> m_labels;
};

} // namespace mirvak
