#include "params/ParamStatements.h"

namespace mirvak::paramsql {

// The trailing blanks of the first two lists are kept as they have always been sent.
const SqlText plsKart{QStringLiteral("SELECT * FROM PLSKART"), QStringLiteral("SELECT * FROM PLSKART")};
const SqlText kasaKart{QStringLiteral("SELECT * FROM KASAKART "), QStringLiteral("SELECT * FROM KASAKART ")};
const SqlText depo{QStringLiteral("SELECT * FROM DEPO "), QStringLiteral("SELECT * FROM DEPO ")};
const SqlText isyKart{QStringLiteral("SELECT * FROM ISYKART"), QStringLiteral("SELECT * FROM ISYKART")};

StatementList paramStatements() {
    return {{QStringLiteral("parameters: PLSKART"), plsKart, {}},
            {QStringLiteral("parameters: cash registers"), kasaKart, {}},
            {QStringLiteral("parameters: depots"), depo, {}},
            {QStringLiteral("parameters: branches"), isyKart, {}}};
}

} // namespace mirvak::paramsql
