#pragma once

#include <QString>

namespace mirvak {

// True when every character of the text has a place in code page 1254 (Turkish Windows), the
// code page of the store's SQL Server texts. A text bound with any other character (₺, an emoji,
// Cyrillic) makes the driver fail the statement and leaves the connection unusable.
bool fitsCodePage1254(const QString& text);

} // namespace mirvak
