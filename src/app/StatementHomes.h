#pragma once

#include "data/Sql.h"

#include <vector>

namespace mirvak {

// A statements file and what it lists.
struct StatementHome {
    const char* file; // the file's name under src/
    StatementList (*statements)();
};

// Every statements file of the program, each with its own list: the statement test walks them
// (and checks that no statements file is missing here), the site check compiles them on the
// store's database.
const std::vector<StatementHome>& statementHomes();

// Every statement the program sends to the host database, file by file.
StatementList hostStatements();

} // namespace mirvak
