#pragma once

#include <QKeyEvent>

namespace mirvak {

// Either Enter key: the main keyboard's Return and the keypad's Enter, as scanners send either.
inline bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

inline bool isEnter(const QKeyEvent* event) {
    return isEnterKey(event->key());
}

} // namespace mirvak
