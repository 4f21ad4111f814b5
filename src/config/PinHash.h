#pragma once

#include "config/AppError.h"

#include <QString>

namespace mirvak {

// The manager PIN is stored only as a salted, slow hash (Argon2id, libsodium), so that the
// settings file gives a reader nothing to type in. The stored text names its method, costs and
// salt: "$argon2id$v=19$m=65536,t=2,p=1$SALT$HASH". Throws AppError when no memory is left.
QString hashPin(const QString& pin);

// Whether the PIN is the one the stored text was made from; false for an empty or malformed text.
bool pinMatches(const QString& pin, const QString& stored);

// A PIN the terminal accepts: four to twelve digits, typed on a till's number pad.
bool isValidPin(const QString& pin);

} // namespace mirvak
