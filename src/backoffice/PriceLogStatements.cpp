#include "backoffice/PriceLog.h"

namespace mirvak {

// The log lives in a SQLite file of the terminal's own, so these have no SQL Server text.

const QString& priceLogCreateSql() {
    static const QString text = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS FiyatDegisiklik (Id INTEGER PRIMARY KEY AUTOINCREMENT, Tarih TEXT NOT NULL, "
        "Terminal TEXT NOT NULL, StokKod TEXT NOT NULL, FiyatNo INTEGER NOT NULL, EskiFiyat REAL, "
        "YeniFiyat REAL NOT NULL, Aciklama TEXT)");
    return text;
}

const QString& priceLogInsertSql() {
    static const QString text = QStringLiteral(
        "INSERT INTO FiyatDegisiklik (Tarih, Terminal, StokKod, FiyatNo, EskiFiyat, YeniFiyat, Aciklama) VALUES "
        "(:pTarih, :pTerminal, :pKod, :pFiyatNo, :pEski, :pYeni, :pAciklama)");
    return text;
}

// Dates are stored as ISO text, which sorts as the dates do. Every column, read by name: a log
// written before descriptions were kept has no Aciklama.
const QString& priceLogSelectSql() {
    static const QString text = QStringLiteral(
        "SELECT * FROM FiyatDegisiklik WHERE Tarih >= :pTarih1 AND Tarih < :pTarih2 ORDER BY Tarih, Id");
    return text;
}

// A log of an earlier version gets the description column when it is next written to.
const QString& priceLogAddDescriptionSql() {
    static const QString text = QStringLiteral("ALTER TABLE FiyatDegisiklik ADD COLUMN Aciklama TEXT");
    return text;
}

// Every page and index of the file, checked; one row "ok" when it is sound.
const QString& priceLogIntegritySql() {
    static const QString text = QStringLiteral("PRAGMA integrity_check");
    return text;
}

} // namespace mirvak
