#pragma once

#include <QString>

namespace mirvak {

// The database connection file "DBConfig.INI" of the working directory, section "MSSQL".
struct ConnectionSettings {
    QString yetkilendirme = QStringLiteral("SQL Server Yetkilendirmesi");
    QString sunucu = QStringLiteral("localhost");
    QString kullanici = QStringLiteral("sa");
    QString parola;
    QString master = QStringLiteral("ZEO_MASTERV8");
    QString firma = QStringLiteral("ZEO_DEMO_2020");
    QString cString1 = QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=10;");
    QString cString2 =
        QStringLiteral("Provider=SQLNCLI10.1;Integrated Security=SSPI;Persist Security Info=False;Connect Timeout=10;");

    // The file as the program opens it, relative to the working directory.
    static QString filePath();

    // Reads the eight keys in order with their defaults (an empty value stays empty).
    static ConnectionSettings read(const QString& path);
    // Writes all eight keys back in the fixed order, in one atomic replacement of the file.
    void writeBack(const QString& path) const;
    // read() then writeBack(): what the first showing of the main window does.
    static ConnectionSettings readAndComplete(const QString& path = filePath());
    // The settings of the working directory's DBConfig.INI, which must exist: an AppError when it
    // does not (the command-line companion never makes one).
    static ConnectionSettings readExisting();

    // True when Yetkilendirme is exactly "SQL Server Yetkilendirmesi": SQL Server login.
    bool sqlServerLogin() const;
    // CString1 for SQL Server login, CString2 otherwise.
    const QString& firstPart() const;
    // first part + "Initial Catalog=" + Firma + ";Data Source=" + Sunucu + ";User ID=" + Kullanici
    //            + ";Password=" + Parola + "; "
    QString connectionString() const;
    // The same text with the password masked, for anything that is shown or logged.
    QString maskedConnectionString() const;
    // Sunucu + "->" + Firma + " ": the server panel of the main window.
    QString statusText() const;
};

} // namespace mirvak
