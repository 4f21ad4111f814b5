#pragma once

#include "reports/ReportStatements.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace mirvak::dailysales {

// The transaction types of "İşlem Türü:": sales, returns, and the word the command line takes
// for both (any text other than the first two means both).
inline const QString kSalesType = QStringLiteral("PERAKENDE");
inline const QString kReturnsType = QStringLiteral("İADE");
inline const QString kBothTypes = QStringLiteral("HEPSİ");

// What the daily sales dialog's editors say about the receipt headers.
struct HeaderFilter {
    QDate from;
    QDate to;
    QString startTime = QStringLiteral("00:00");
    QString endTime = QStringLiteral("00:00");
    QString type = kSalesType; // kSalesType, kReturnsType or anything else: no condition
    // Whether the type lets both sales and returns through.
    bool bothTypes() const { return type != kSalesType && type != kReturnsType; }
    QString salesperson;                         // code prefix; empty: every salesperson
};

// What they say about the lines of each header.
struct LineFilter {
    QString group;       // stock group code; empty: every group
    QString description; // product description prefix; empty: every product

    bool isSet() const;
    bool operator==(const LineFilter&) const = default;
};

// ADOQuery1: the choices of "Satıcı:" and of "Stok Grubu:".
extern const SqlText kSalespersonList;
extern const SqlText kStockGroupList;

// qSatisRap: the retail receipt headers of the range. With a line filter set, only the headers
// that have a matching line: a receipt with nothing to print is not listed.
reportsql::Fragment headerStatement(const HeaderFilter& filter, const LineFilter& lines = {});

// qSatisRap for the template editor: at most ten headers of one day (:pTarih1, :pTarih2).
extern const SqlText kDesignSample;

// qSatisDet: the lines of a batch of headers (one to reportsql::kKeyBatch receipt numbers), in
// no particular order of receipts: the named columns of each line, or every column when none is
// named.
reportsql::Fragment lineStatement(const std::vector<qint64>& receiptNos, const LineFilter& filter,
                                  const QStringList& columns = {});

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList statements();

} // namespace mirvak::dailysales
