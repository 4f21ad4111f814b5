/*
 * Reads and writes the connection settings in the "MSSQL" section of an INI file through IniFile,
 * and builds the connection string from them. read() starts from the struct's defaults and passes
 * each field as the default for its key; writeBack() writes all eight keys before one save().
 * readAndComplete() chains the two, so the file it leaves holds every key. The real and masked
 * connection strings come from one builder and differ only in the password.
 */
#include "config/ConnectionSettings.h"

#include "config/AppError.h"
#include "config/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace mirvak {

namespace {

const QString section = QStringLiteral("MSSQL");
const QString sqlServerAuthentication = QStringLiteral("SQL Server Yetkilendirmesi");

// The password is a parameter, so the real and masked strings cannot drift apart. The first part
// supplies the provider and must end in ";" for the keys that follow.
QString assembleConnectionString(const ConnectionSettings& s, const QString& password) {
    return s.firstPart() + QStringLiteral("Initial Catalog=") + s.firma + QStringLiteral(";Data Source=") +
           s.sunucu + QStringLiteral(";User ID=") + s.kullanici + QStringLiteral(";Password=") + password +
           QStringLiteral("; ");
}

} // namespace

QString ConnectionSettings::filePath() {
    return QStringLiteral("./DBConfig.INI");
}

ConnectionSettings ConnectionSettings::read(const QString& path) {
    const IniFile ini(path);
    ConnectionSettings s;
    // Each field's current value, the struct's default, is passed as the fallback for its key.
    const auto read = [&](const char* key, QString& value) {
        value = ini.readString(section, QLatin1String(key), value);
    };
    read("Yetkilendirme", s.yetkilendirme);
    read("Sunucu", s.sunucu);
    read("Kullanici", s.kullanici);
    read("Parola", s.parola);
    read("MASTER", s.master);
    read("Firma", s.firma);
    read("CString1", s.cString1);
    read("CString2", s.cString2);
    return s;
}

void ConnectionSettings::writeBack(const QString& path) const {
    // All eight keys are set on the in-memory IniFile; save() then writes them out together.
    IniFile ini(path);
    ini.writeString(section, QStringLiteral("Sunucu"), sunucu);
    ini.writeString(section, QStringLiteral("Kullanici"), kullanici);
    ini.writeString(section, QStringLiteral("Parola"), parola);
    ini.writeString(section, QStringLiteral("Yetkilendirme"), yetkilendirme);
    ini.writeString(section, QStringLiteral("MASTER"), master);
    ini.writeString(section, QStringLiteral("CString1"), cString1);
    ini.writeString(section, QStringLiteral("CString2"), cString2);
    ini.writeString(section, QStringLiteral("Firma"), firma);
    ini.save();
}

ConnectionSettings ConnectionSettings::readAndComplete(const QString& path) {
    const ConnectionSettings settings = read(path);
    // The file is written even when nothing changed, so that it ends up holding every key.
    settings.writeBack(path);
    return settings;
}

ConnectionSettings ConnectionSettings::readExisting() {
    // Existence is checked first, so the error can name the working directory that was searched.
    if (!QFileInfo::exists(filePath()))
        throw AppError(QStringLiteral("no DBConfig.INI in %1").arg(QDir::currentPath()));
    return read(filePath());
}

bool ConnectionSettings::sqlServerLogin() const {
    // The comparison is exact. Any other text, including an empty one, selects cString2.
    return yetkilendirme == sqlServerAuthentication;
}

const QString& ConnectionSettings::firstPart() const {
    return sqlServerLogin() ? cString1 : cString2;
}

QString ConnectionSettings::connectionString() const {
    return assembleConnectionString(*this, parola);
}

QString ConnectionSettings::maskedConnectionString() const {
    return assembleConnectionString(*this, QStringLiteral("****"));
}

QString ConnectionSettings::statusText() const {
    // With the defaults this gives "localhost->ZEO_DEMO_2020 ", with a trailing blank.
    return sunucu + QStringLiteral("->") + firma + QLatin1Char(' ');
}

} // namespace mirvak
