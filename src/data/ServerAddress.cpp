/*
 * Turns the Sunucu value of the connection settings into the host, port and instance FreeTDS is
 * given, and builds the texts shown when a connection fails. serverAddressOf strips an optional
 * "tcp:", then takes the port after the first comma, then the instance after the first backslash,
 * refusing anything else with AppError. connectionAttemptText reuses that parse and falls back to
 * the raw text when it throws. singleSignOnHint picks one of two hints by whether the user's
 * Kerberos ticket cache file exists.
 */
#include "data/ServerAddress.h"

#include "config/AppError.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace mirvak {

namespace {

const QString kAcceptedForms = QStringLiteral(
    "Kabul edilen biçimler: sunucu, sunucu\\ÖRNEK, sunucu,port, tcp:sunucu,port, (local), . ve .\\ÖRNEK");

[[noreturn]] void refuse(const QString& sunucu, const QString& why) {
    throw AppError(QStringLiteral("Sunucu adı kullanılamıyor (%1): %2. %3").arg(sunucu, why, kAcceptedForms));
}

bool isThisMachine(const QString& host) {
    return host.isEmpty() || host == QLatin1String(".") || host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
}

bool singleSignOn(const ConnectionSettings& settings) {
    return !settings.sqlServerLogin() && settings.kullanici.isEmpty() && settings.parola.isEmpty();
}

// The user's Kerberos ticket cache when it is a file, as the Kerberos library finds it (none on
// Windows, which signs in with the logged-in user's own session).
QString ticketCacheFile() {
#ifdef _WIN32
    return {};
#endif
    const QString named = QString::fromLocal8Bit(std::getenv("KRB5CCNAME"));
    if (named.isEmpty())
#ifndef _WIN32
        return QStringLiteral("/tmp/krb5cc_%1").arg(::getuid());
#endif
    // A "FILE:" cache is a path once the prefix goes; any other kind of cache ("KEYRING:…" and the
    // like) gives an empty name, so the hint cannot tell whether a ticket exists.
    if (named.startsWith(QLatin1String("FILE:")))
        return named.mid(5);
    return named.contains(QLatin1Char(':')) ? QString() : named;
}

} // namespace

ServerAddress serverAddressOf(const QString& sunucu) {
    QString text = sunucu.trimmed();
    // One or more letters then a single colon: "np:host" matches, while "abcd::1" does not,
    // because the lookahead keeps a "::" from reading as a protocol.
    static const QRegularExpression protocol(QStringLiteral(R"(^([A-Za-z]+):(?!:))"));
    if (const QRegularExpressionMatch match = protocol.match(text); match.hasMatch()) {
        if (match.captured(1).compare(QLatin1String("tcp"), Qt::CaseInsensitive) != 0)
            refuse(sunucu, QStringLiteral("yalnızca TCP ile bağlanılır, \"%1:\" kullanılamaz").arg(match.captured(1)));
        text = text.mid(match.capturedLength()).trimmed();
    }
    ServerAddress address;
    // The comma is cut before the backslash, so in "Depo\ÖRNEK,1450" the port is 1450 and the
    // instance is ÖRNEK; "0", "70000" or "x" after the comma is refused.
    if (const qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0) {
        address.port = text.mid(comma + 1).trimmed();
        bool number = false;
        const int port = address.port.toInt(&number);
        if (!number || port < 1 || port > 65535)
            refuse(sunucu, QStringLiteral("port bir sayı olmalı"));
        text = text.left(comma).trimmed();
    }
    if (const qsizetype slash = text.indexOf(QLatin1Char('\\')); slash >= 0) {
        address.instance = text.mid(slash + 1).trimmed();
        text = text.left(slash).trimmed();
        // "Depo\" leaves an empty instance, which is refused rather than treated as no instance.
        if (address.instance.isEmpty())
            refuse(sunucu, QStringLiteral("\"\\\" işaretinden sonra örnek adı yok"));
    }
    // An empty host, as in ",1500" or "\ÖRNEK", counts as this machine, like "." and "(local)".
    address.host = isThisMachine(text) ? QStringLiteral("localhost") : text;
    // A port given names the connection; only without one does the instance's browser tell it.
    if (!address.port.isEmpty())
        address.instance.clear();
    else if (address.instance.isEmpty())
        address.port = QStringLiteral("1433");
    return address;
}

QString connectionAttemptText(const ConnectionSettings& settings) {
    QStringList parts;
    try {
        const ServerAddress address = serverAddressOf(settings.sunucu);
        parts << QStringLiteral("sunucu %1").arg(address.host);
        parts << (address.instance.isEmpty() ? QStringLiteral("port %1").arg(address.port)
                                             : QStringLiteral("örnek %1").arg(address.instance));
    } catch (const AppError&) {
        parts << QStringLiteral("sunucu %1").arg(settings.sunucu);
    }
    parts << QStringLiteral("veritabanı %1").arg(settings.firma);
    // A SQL Server login wins; single sign-on needs both user and password empty, and a user or
    // password alone means a Windows login with that user.
    if (settings.sqlServerLogin())
        parts << QStringLiteral("SQL Server yetkilendirmesi, kullanıcı %1").arg(settings.kullanici);
    else if (singleSignOn(settings))
        parts << QStringLiteral("Windows tek oturum açma");
    else
        parts << QStringLiteral("Windows yetkilendirmesi, kullanıcı %1").arg(settings.kullanici);
    return parts.join(QStringLiteral(", "));
}

QString singleSignOnHint() {
    const QString cache = ticketCacheFile();
    // Only a file cache that is missing gives the "no ticket" hint; an empty path (Windows, or a
    // cache that is no file) gets the generic klist/kinit hint.
    if (!cache.isEmpty() && !QFileInfo::exists(cache))
        return QStringLiteral("Bu makinede Kerberos bileti yok: Windows tek oturum açma için önce \"kinit "
                              "kullanıcı@ALAN\" ile bilet alın (ya da DBConfig.INI'de ALAN\\kullanıcı ve parola yazın).");
    return QStringLiteral("Windows tek oturum açma Kerberos biletiyle yapılır: biletin geçerli olduğunu \"klist\" ile "
                          "denetleyin, süresi dolduysa \"kinit kullanıcı@ALAN\" ile yenileyin.");
}

} // namespace mirvak
