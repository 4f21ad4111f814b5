#pragma once

#include <QWidget>

namespace mirvak {

// A Turkish Q keyboard on the screen, for touch kiosks without a physical keyboard. Its keys
// never take the focus: each touch types into whatever field of its window has the focus, as a
// key of a real keyboard would, Enter and the erase key included.
class OnScreenKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit OnScreenKeyboard(QWidget* parent = nullptr);

private:
    void addRow(const QString& keys, int row);
    void type(int key, const QString& text);
};

} // namespace mirvak
