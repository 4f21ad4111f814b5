#pragma once

#include <QIcon>
#include <QStyle>

namespace mirvak {

// The ellipsis of a button edit (the look-up's entry field, "Para Kasası:"), drawn at run time
// so that it is sharp at any size.
QIcon ellipsisIcon();

// The application style's own icon, made once per run: the style reads its pictures from their
// image files at every call, which with a button or two in every window was a fifth of the
// terminal's start.
QIcon standardIcon(QStyle::StandardPixmap which);

} // namespace mirvak
