#pragma once

#include "config/AppError.h"

#include <QString>

namespace mirvak {

// The manager PIN is stored only as a salted, slow hash (Argon2id, libsodium), so that the
// settings file gives a reader nothing to type in. The stored text names its method, costs and
// salt: "$argon2id$v=19$m=65536,t=16,p=1$SALT$HASH". Throws AppError when no memory is left.
QString hashPin(const QString& pin);

// The costs of one guess: 64 MiB and sixteen passes, over half a second of processor time (see
// docs/performance.md), so that a copied settings file yields a six-digit PIN only after days of
// a core's work, while the prompt still answers within a second.
inline constexpr unsigned long long kPinHashPasses = 16;
inline constexpr unsigned long long kPinHashMemory = 64ULL << 20;

// Whether the stored text was made with other costs than today's: a PIN set by an earlier version,
// which took PINs of four and five digits.
bool pinHashIsOutdated(const QString& stored);

// Whether the PIN is the one the stored text was made from; false for an empty or malformed text.
bool pinMatches(const QString& pin, const QString& stored);

// A new PIN the terminal accepts: six to twelve digits, typed on a till's number pad. (A stored PIN
// of four or five digits, from an earlier version, still opens the lock.)
bool isValidPin(const QString& pin);

} // namespace mirvak
