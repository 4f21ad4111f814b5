#pragma once

#include <QIcon>

namespace mirvak {

// The ellipsis of a button edit (the look-up's entry field, "Para Kasası:"), drawn at run time
// so that it is sharp at any size.
QIcon ellipsisIcon();

} // namespace mirvak
