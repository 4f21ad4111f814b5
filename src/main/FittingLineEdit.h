#pragma once

#include <QLineEdit>

namespace mirvak {

// A read-only line of large type that never loses a character to a narrow box: a text wider than
// the box is drawn in smaller type until it fits (on up to two lines where the text may wrap).
class FittingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FittingLineEdit(QWidget* parent = nullptr);

    // The type the text is drawn in: the box's font, or smaller when the text would not fit.
    QFont drawnFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Whether the text may take a second line.
    virtual bool wraps() const { return false; }

private:
    QRect textRoom() const;
    int textFlags() const;
};

} // namespace mirvak
