#pragma once

#include "data/Sql.h"
#include "search/ProductSearchStatements.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class QSqlQuery;

namespace mirvak {

class Connection;

// A statement ready to run: both dialects' texts and the values bound to their placeholders.
struct SearchStatement {
    SqlText text;
    SqlBindings bindings;
};

// The most rows a search statement returns (its TOP 25).
constexpr int kSearchRows = 25;

// What the search window's status bar says of a list of `rows` rows: whether it is all there is.
QString searchRowsText(int rows);

// What a change of a field's text runs first: at most 25 rows whose field begins with the
// typed text (upper-cased ASCII letters; % and _ act as wildcards), in stock code order.
SearchStatement filteredSearch(SearchField field, const QString& typed, const QString& depot,
                               const QString& department);

// What an emptied field runs after the filtered search: the department's first 25 rows.
SearchStatement fallbackSearch(SearchField field, const QString& depot, const QString& department);

// One row of the result list.
struct SearchRow {
    QString kod;    // stock code
    QString barkod; // empty for a card without barcode
    QString aciklama;
    QString birim;
    QString ozelKod; // special code 1
    std::optional<double> kdv;
    std::optional<double> fiyat1; // price of the barcode's price number
    std::optional<double> fiyat2; // "Satış Fiyatı"
    std::optional<double> fiyat3; // "Alış Fiyatı"
    double miktar = 0;            // stock on hand in the depot

    // What a selection hands to the look-up: the barcode, or the stock code without one.
    QString lookupCode() const { return barkod.isEmpty() ? kod : barkod; }
};

// Reads the rows of an executed search statement.
std::vector<SearchRow> readSearchRows(QSqlQuery& query);
// Runs a search on the connection and reads its rows: on SQL Server through the statement kept on
// the ODBC handle (one request a keystroke), on SQLite through the one kept by Qt. A read the
// server cuts off is an error, never a shorter list.
std::vector<SearchRow> searchRows(Connection& connection, const SearchStatement& statement);

// The three statements that delete a stock card with all its barcodes and prices, in order.
std::vector<std::pair<SqlText, SqlBindings>> stockCardDeletion(const QString& stockCode);

} // namespace mirvak
