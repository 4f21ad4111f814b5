/*
 * Maps each statements file, named by its path under src/, to the function that lists that file's
 * statements. hostStatements concatenates those lists in the table's order. A file that sends
 * nothing to the host still appears in the table, with a function that returns an empty list.
 */
#include "app/StatementHomes.h"

#include "app/SiteCheckStatements.h"
#include "backoffice/BackOfficeTables.h"
#include "backoffice/CustomerSearch.h"
#include "backoffice/PriceChange.h"
#include "backoffice/ScaleExport.h"
#include "main/PriceLookupStatements.h"
#include "main/SnapshotStatements.h"
#include "params/ParamStatements.h"
#include "reports/CashRegisterStatements.h"
#include "reports/CashSummaryStatements.h"
#include "reports/DailySalesStatements.h"
#include "reports/DepartmentStatements.h"
#include "reports/FilterValueStatements.h"
#include "search/ProductSearchStatements.h"

namespace mirvak {

namespace {

// Files that send nothing to the host as it stands: the pieces every report joins into its
// statements (each report lists the joined ones), and the price log's own SQLite file.
StatementList noneForTheHost() {
    // An empty list keeps these files in the table, so the statement test finds them named, but
    // they add nothing to hostStatements.
    return {};
}

} // namespace

const std::vector<StatementHome>& statementHomes() {
    // This function-local static is built once, at the first call. Its order is the order in which
    // hostStatements yields statements, file by file.
    static const std::vector<StatementHome> homes{
        {"main/PriceLookupStatements.cpp", priceLookupStatements},
        {"main/SnapshotStatements.cpp", snapshotStatements},
        {"search/ProductSearchStatements.cpp", searchsql::productSearchStatements},
        {"params/ParamStatements.cpp", paramsql::paramStatements},
        {"backoffice/CustomerSearchStatements.cpp", customerSearchStatements},
        {"backoffice/PriceChangeStatements.cpp", priceChangeStatements},
        {"backoffice/ScaleExportStatements.cpp", scaleExportStatements},
        {"backoffice/PriceLogStatements.cpp", noneForTheHost},
        {"backoffice/BackOfficeTableStatements.cpp", backOfficeTableStatements},
        {"reports/ReportStatements.cpp", noneForTheHost},
        {"reports/DailySalesStatements.cpp", dailysales::statements},
        {"reports/CashSummaryStatements.cpp", cashsummary::statements},
        {"reports/DepartmentStatements.cpp", department::statements},
        {"reports/CashRegisterStatements.cpp", cashregister::statements},
        {"reports/FilterValueStatements.cpp", filtervalues::statements},
        {"app/SiteCheckStatements.cpp", sitechecksql::siteCheckStatements},
    };
    // Callers get a reference to the one static table and never a copy of it.
    return homes;
}

StatementList hostStatements() {
    StatementList all;
    for (const StatementHome& home : statementHomes()) {
        // Each call to home.statements() builds a fresh list. A statement listed by two files
        // appears twice in the result; nothing merges them.
        StatementList own = home.statements();
        // Move iterators hand the list's SQL texts and bindings over to the result without copying
        // them.
        all.insert(all.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    }
    return all;
}

} // namespace mirvak
