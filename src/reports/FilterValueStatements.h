#pragma once

#include "data/Sql.h"

namespace mirvak::filtervalues {

// The account code as the accounts table spells it (:pCariKod), compared the way the server's
// Turkish case-insensitive collation compares it; no row when there is none.
extern const SqlText kAccount;

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList statements();

} // namespace mirvak::filtervalues
