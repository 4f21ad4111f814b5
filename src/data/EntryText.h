#pragma once

#include <QString>

namespace mirvak {

// Typed or scanned text without the characters no keyboard or scanner sends: the control
// characters below the blank and the non-characters U+FFFE and U+FFFF. A NUL among them would
// end a pattern early in SQLite and match far more than was typed.
QString withoutControlCharacters(const QString& text);

} // namespace mirvak
