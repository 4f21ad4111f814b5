#pragma once

#include <QString>

class QMenuBar;
class QWidget;

namespace mirvak {

// Gives every menu of the bar and every entry of each menu (sub-menus included) an Alt key: the
// first letter of its caption's words, else of any of its letters, that no earlier caption at
// the same level has taken ("İşlemler" becomes "&İşlemler", so Alt+İ opens it). A caption that
// names its own key keeps it.
void addMnemonics(QMenuBar* bar);

// The caption with its Alt key marked, given the letters (lower-case) already taken at its level.
QString withMnemonic(const QString& caption, QString& taken);

} // namespace mirvak
