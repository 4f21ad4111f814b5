#pragma once

#include <QString>

namespace mirvak::test {

// The PIN 482913 hashed with Argon2id's smallest costs. The lock checks a PIN with the costs its
// stored text names, so tests that try many PINs need not pay the real costs' half second a try.
inline const QString kQuickPin = QStringLiteral("482913");
inline const QString kQuickPinHash =
    QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$ZOuj+tpLlTQ8et/GLdCMZg$BmRILAuSAE5qECX0V8NivpUPeNwJiWB6EpiGYtwvRew");

} // namespace mirvak::test
