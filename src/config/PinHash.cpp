/*
 * Wraps libsodium's password hashing for the manager PIN: hashPin makes the stored text,
 * pinMatches checks a typed PIN against it, and pinHashIsOutdated compares its costs with the
 * kPinHash constants. isValidPin only checks a new PIN's form and needs no library. Every
 * libsodium call first passes through sodiumReady.
 */
#include "config/PinHash.h"

#include <QByteArray>
#include <algorithm>
#include <sodium.h>

namespace mirvak {

namespace {

// libsodium must be set up once before use; later calls return at once.
bool sodiumReady() {
    // A static local runs sodium_init once, even across threads; a failure is remembered, so each
    // later call reports false.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString hashPin(const QString& pin) {
    const QByteArray secret = pin.toUtf8();
    // The buffer holds the whole text and its closing zero, which fromLatin1 stops at.
    char stored[crypto_pwhash_STRBYTES];
    if (!sodiumReady() ||
        crypto_pwhash_str(stored, secret.constData(), quint64(secret.size()),
                          kPinHashPasses, size_t(kPinHashMemory)) != 0)
        throw AppError(QStringLiteral("Yönetici PIN'i saklanamadı: bellek yetersiz"));
    return QString::fromLatin1(stored);
}

bool pinMatches(const QString& pin, const QString& stored) {
    const QByteArray text = stored.toLatin1();
    // Empty text, text with no room for its closing zero, or text not starting with '$' is refused
    // without running the slow verify.
    if (!sodiumReady() || text.isEmpty() || text.size() >= crypto_pwhash_STRBYTES || !text.startsWith('$'))
        return false;
    const QByteArray secret = pin.toUtf8();
    return crypto_pwhash_str_verify(text.constData(), secret.constData(), quint64(secret.size())) == 0;
}

bool pinHashIsOutdated(const QString& stored) {
    const QByteArray text = stored.toLatin1();
    // needs_rehash returns nonzero for other costs and also for a text it cannot parse, so either
    // counts as outdated.
    return sodiumReady() && !text.isEmpty() &&
           crypto_pwhash_str_needs_rehash(text.constData(), kPinHashPasses, size_t(kPinHashMemory)) != 0;
}

bool isValidPin(const QString& pin) {
    // Five digits such as "12345" fail here, as do thirteen.
    if (pin.size() < 6 || pin.size() > 12)
        return false;
    return std::all_of(pin.begin(), pin.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace mirvak
