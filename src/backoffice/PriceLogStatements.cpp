#include "backoffice/PriceLog.h"

namespace mirvak {

// The log lives in a SQLite file of the terminal's own, so these have no SQL Server text.

const QString& priceLogCreateSql() {
    static const QString text = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS FiyatDegisiklik (Id INTEGER PRIMARY KEY AUTOINCREMENT, Tarih TEXT NOT NULL, "
        "Terminal TEXT NOT NULL, StokKod TEXT NOT NULL, FiyatNo INTEGER NOT NULL, EskiFiyat REAL, "
        "YeniFiyat REAL NOT NULL)");
    return text;
}

const QString& priceLogInsertSql() {
    static const QString text = QStringLiteral(
        "INSERT INTO FiyatDegisiklik (Tarih, Terminal, StokKod, FiyatNo, EskiFiyat, YeniFiyat) VALUES "
        "(:pTarih, :pTerminal, :pKod, :pFiyatNo, :pEski, :pYeni)");
    return text;
}

// Dates are stored as ISO text, which sorts as the dates do.
const QString& priceLogSelectSql() {
    static const QString text = QStringLiteral(
        "SELECT Tarih, Terminal, StokKod, FiyatNo, EskiFiyat, YeniFiyat FROM FiyatDegisiklik "
        "WHERE Tarih >= :pTarih1 AND Tarih < :pTarih2 ORDER BY Tarih, Id");
    return text;
}

} // namespace mirvak
