#include "params/ParamStatements.h"

namespace mirvak::paramsql {

namespace {

// A list of codes: SQL Server reads the one column the window shows, whole (see readWhole; a "*"
// cannot be). The text it replaces, "SELECT * FROM <table>", stays the SQLite twin.
SqlText codeList(const QString& table, const QString& column, const QString& trailing) {
    const QString all = QStringLiteral("SELECT * FROM ") + table + trailing;
    return {readWhole(QStringLiteral("SELECT %1 FROM %2%3").arg(column, table, trailing), {column}), all};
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
