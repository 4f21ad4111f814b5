#include "reports/FilterValueStatements.h"

#include "data/TurkishText.h"

namespace mirvak::filtervalues {

// SQL Server reads the code whole (see readWhole); the embedded database compares both sides
// folded by the Turkish case rules, as the server's Turkish case-insensitive collation does.
const SqlText kAccount{
    readWhole(QStringLiteral("SELECT CARKOD FROM CARKART Where CARKOD=:pCariKod "), {QStringLiteral("CARKOD")}),
    QStringLiteral("SELECT CARKOD FROM CARKART Where ") + turkishFoldedSql(QStringLiteral("CARKOD")) +
        QStringLiteral("=") + turkishFoldedSql(QStringLiteral(":pCariKod")) + QLatin1Char(' ')};

StatementList statements() {
    return {{QStringLiteral("report filters: account"), kAccount,
             {{QStringLiteral(":pCariKod"), QStringLiteral("120.001")}}}};
}

} // namespace mirvak::filtervalues
