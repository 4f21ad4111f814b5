#pragma once

#include <QRect>
#include <QVector>
#include <QWidget>

namespace mirvak {

// A page that keeps its controls at their laid-out places when it is resized: a control keeps
// its distance to each side it is anchored to, and stretches when anchored to both opposite sides.
// A page smaller than its design size shrinks the whole layout, fonts included, by the same
// factor, so that nothing (the price least of all) is cut off on a small screen.
class AnchoredPage : public QWidget {
    Q_OBJECT
public:
    enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8, All = Left | Top | Right | Bottom };

    // designSize: the page size for which the controls' rectangles are given.
    AnchoredPage(QSize designSize, QWidget* parent = nullptr);

    // Places a control at its rectangle for the design size, anchored as given.
    void place(QWidget* control, const QRect& designRect, int anchors = Left | Top);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placement {
        QWidget* control;
        QRect designRect;
        int anchors;
        int designFontPixels;
    };

    qreal scaleFor(QSize pageSize) const;
    QRect rectFor(const Placement& placement, QSize pageSize) const;
    void scaleFonts(qreal scale);

    QSize m_designSize;
    QVector<Placement> m_placements;
    qreal m_fontScale = 1.0;
};

} // namespace mirvak
