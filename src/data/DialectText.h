#pragma once

#include "data/Dialect.h"
#include "data/Sql.h"

#include <type_traits>

namespace mirvak {

// A statement of the terminal's own, with no SQL Server text given to keep: built once for each
// backend from the parts in which they differ (SqlDialect), so that the SQL Server text and its
// SQLite twin cannot drift apart. build takes a const SqlDialect& and returns the text as a
// QString (declared so: a string builder it returned would outlive the parts it refers to).
template <typename Build> SqlText forBothDialects(Build build) {
    static_assert(std::is_same_v<std::invoke_result_t<Build, const SqlDialect&>, QString>,
                  "build must return a QString");
    return {build(sqlDialect(Dialect::SqlServer)), build(sqlDialect(Dialect::SQLite))};
}

} // namespace mirvak
