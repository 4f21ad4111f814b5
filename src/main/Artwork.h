#pragma once

#include <QIcon>
#include <QPixmap>

namespace mirvak {

// The pictures of the look-up screen, drawn at run time so that they are sharp at any size.
QPixmap storeLogoPicture(QSize size);  // Image1: the terminal's name
QPixmap priceCheckPicture(QSize size); // Image3: "scan here" banner
QIcon productSearchIcon();             // SpeedButton3: opens the product search
QIcon keyboardIcon();                  // SpeedButton7

} // namespace mirvak
