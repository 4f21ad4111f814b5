#pragma once

#include <QDate>
#include <QString>

namespace mirvak {

// The files a demo directory holds; its DBConfig.INI selects the two databases with
// Provider=SQLite.
QString demoCompanyFileName(); // "ZEO_DEMO_2020.sqlite"
QString demoMasterFileName();  // "ZEO_MASTERV8.sqlite"

// Three barcodes per card must fit the nine free digits of the 869 range.
constexpr qint64 kMaxDemoCards = 100000000;

struct DemoOptions {
    qint64 cards = 2000;
    quint64 seed = 1;
    QString directory; // made when missing
    // Receipts are dated this day and the days before it; everything else depends on the seed only.
    QDate today = QDate::currentDate();
};

struct DemoSummary {
    qint64 cards = 0;
    qint64 barcodes = 0;
    qint64 prices = 0;
    qint64 movements = 0;    // STKHAR
    qint64 receipts = 0;     // FATFIS
    qint64 receiptLines = 0; // FATHAR
    qint64 cashEntries = 0;  // Kasa
    qint64 accounts = 0;     // CARKART
    QString companyFile;
    QString masterFile;
    QString configFile;
};

// Writes a believable Turkish shop into the directory: the company and master databases
// (replacing earlier ones) and a DBConfig.INI that opens them. The same options give the same
// rows. Throws AppError when a file cannot be written.
DemoSummary createDemoDatabase(const DemoOptions& options);

} // namespace mirvak
