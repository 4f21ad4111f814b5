#pragma once

#include "app/SiteCheck.h"

#include <QString>
#include <vector>

namespace mirvak {

// The site check's lines about the terminal's own settings file, for the account that runs the
// terminal: whether others can read it (it holds the PIN's hash), whether the terminal may write
// it, and whether the manager PIN holds (a kiosk without one cannot be managed; a PIN stored with
// an earlier version's costs may be of four or five digits).
std::vector<CheckLine> terminalSettingsCheck(const QString& settingsPath);

} // namespace mirvak
