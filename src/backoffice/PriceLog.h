#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace mirvak {

// One price change made through the terminal.
struct PriceLogEntry {
    QDateTime at;
    QString terminal;
    QString kod;
    int fiyatNo = 0;
    std::optional<double> oldPrice; // none when the card had no such price before
    double newPrice = 0;
    QString aciklama; // the product's description when it was changed (empty in older logs)
};

// The log of price changes: a small SQLite file of the terminal's own, beside its settings. It
// never lives in the accounting database, which belongs to the accounting product.
class PriceLog {
public:
    explicit PriceLog(QString path);

    const QString& path() const { return m_path; }

    // Adds an entry; throws AppError when the file cannot be written or is damaged.
    void record(const PriceLogEntry& entry) const;
    // The entries made on the days from..to (both included), oldest first; none when there is no
    // log yet. Throws AppError when the file cannot be read or is damaged.
    std::vector<PriceLogEntry> entries(const QDate& from, const QDate& to) const;

private:
    QString m_path;
};

// The log file of a terminal whose settings file is settingsPath.
QString priceLogPathBeside(const QString& settingsPath);

// This terminal's name in the log: the machine's host name.
QString thisTerminal();

// The entries as CSV: a heading line, then one line per entry, ";"-separated, amounts with a
// decimal comma as the report exports write them.
QString priceLogCsv(const std::vector<PriceLogEntry>& entries);

// Statements of the log file (SQLite only: the file is the terminal's own).
const QString& priceLogCreateSql();
const QString& priceLogInsertSql();
const QString& priceLogSelectSql();
const QString& priceLogAddDescriptionSql();
const QString& priceLogIntegritySql();

} // namespace mirvak
