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

    // Places a control at its rectangle for the design size, anchored as given, its font as it is
    // now the design's; a control placed again takes the new place and font.
    void place(QWidget* control, const QRect& designRect, int anchors = Left | Top);

    // Height the page lends to a panel below it (the on-screen keyboard): the layout keeps its
    // scale as if the page had it, and only the controls anchored to the bottom give it up, so
    // that the entry field and its prompt keep their size while the keyboard is open.
    void setHeightLent(int pixels);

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
    void layOut(QSize pageSize);
    QRect rectFor(const Placement& placement, QSize pageSize) const;
    void scaleFonts(qreal scale);

    QSize m_designSize;
    QVector<Placement> m_placements;
    qreal m_fontScale = 1.0;
    int m_heightLent = 0;
};

} // namespace mirvak
