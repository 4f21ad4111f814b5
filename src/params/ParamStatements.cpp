#include "params/ParamStatements.h"

namespace mirvak::paramsql {

namespace {

// A list of codes: SQL Server reads the code column the window shows whole (see readWhole).
SqlText codeList(const QString& table, const QString& column, const QString& trailing) {
    const QString all = QStringLiteral("SELECT * FROM ") + table + trailing;
    return {readWhole(all, {column}), all};
}

} // namespace

// The trailing blanks of the first two lists are kept as they have always been sent.
const SqlText plsKart{QStringLiteral("SELECT * FROM PLSKART"), QStringLiteral("SELECT * FROM PLSKART")};
const SqlText kasaKart = codeList(QStringLiteral("KASAKART"), QStringLiteral("KASKOD"), QStringLiteral(" "));
const SqlText depo = codeList(QStringLiteral("DEPO"), QStringLiteral("DEPKOD"), QStringLiteral(" "));
const SqlText isyKart = codeList(QStringLiteral("ISYKART"), QStringLiteral("ISYKOD"), QString());

StatementList paramStatements() {
    return {{QStringLiteral("parameters: PLSKART"), plsKart, {}},
            {QStringLiteral("parameters: cash registers"), kasaKart, {}},
            {QStringLiteral("parameters: depots"), depo, {}},
            {QStringLiteral("parameters: branches"), isyKart, {}}};
}

} // namespace mirvak::paramsql
