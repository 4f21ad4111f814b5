#pragma once

#include "config/ConnectionSettings.h"

#include <QString>

namespace mirvak {

// Where the Sunucu value of the connection file points, as FreeTDS is told it.
struct ServerAddress {
    QString host;     // a name or address; "localhost" for this machine
    QString port;     // empty when an instance names it, or the standard 1433
    QString instance; // a named instance, whose port the server's SQL Browser tells
};

// Reads Sunucu as a Windows user writes it: "host", "host\INSTANCE", "host,port", with "tcp:" in
// front or not, "(local)" or "." for this machine. A form FreeTDS cannot use (named pipes
// "np:...", "lpc:", a port that is no number) is refused with AppError naming the accepted forms.
ServerAddress serverAddressOf(const QString& sunucu);

// What a connection tried, for a message about a failed one: host and port or instance, database,
// login type and user (never the password), e.g. "sunucu 10.0.0.5, port 1433, veritabanı
// ZEO_DEMO_2020, SQL Server yetkilendirmesi, kullanıcı sa".
QString connectionAttemptText(const ConnectionSettings& settings);

// The hint for a Windows single sign-on that failed: FreeTDS signs in with the Kerberos ticket of
// the logged-in user, so a machine without one (no "kinit") cannot.
QString singleSignOnHint();

} // namespace mirvak
