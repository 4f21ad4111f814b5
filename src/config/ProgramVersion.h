#pragma once

#include <QString>

namespace mirvak {

// The version the build gives both programs (their --version and the About box).
QString programVersion();

} // namespace mirvak
