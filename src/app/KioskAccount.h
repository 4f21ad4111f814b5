#pragma once

#include <QString>
#include <optional>

namespace mirvak {

// The account an installed terminal's kiosk and timers run as; its home is the data folder.
inline const QString kKioskUser = QStringLiteral("mirvak");

// For a command that works on the kiosk's settings (set-pin, check, settings): run by root on an
// installed terminal where the kiosk user exists, the process becomes that user (its user and
// group ids, its supplementary groups, its HOME, no XDG_CONFIG_HOME), so that the settings file it
// finds, the rights it checks and the files it writes are the kiosk's, never root's. Returns the
// user's name when it did so, nothing when the command acts for whoever runs it. Throws AppError
// when the switch fails: root must not go on as root in the kiosk's files.
std::optional<QString> actForKioskUser(bool installed);

} // namespace mirvak
