/*
 * Returns the MIRVAK_VERSION macro, which the build must define, as text.
 */
#include "config/ProgramVersion.h"

namespace mirvak {

QString programVersion() {
    return QStringLiteral(MIRVAK_VERSION);
}

} // namespace mirvak
