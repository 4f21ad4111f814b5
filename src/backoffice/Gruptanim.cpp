/*
 * Opens the stock group table in the shared TableWindow, configured by groupSpec with its caption,
 * statements, navigator and four labelled columns.
 */
#include "backoffice/Gruptanim.h"

#include "backoffice/BackOfficeTables.h"

namespace mirvak {

namespace {

// Each column entry pairs a field name with its grid caption. The statements pointer refers to the
// table returned by groupTableStatements().
TableSpec groupSpec() {
    TableSpec spec;
    spec.objectName = QStringLiteral("GrupTanim1");
    spec.caption = QStringLiteral("Grup Tanımları");
    spec.statements = &groupTableStatements();
    spec.navigatorName = QStringLiteral("RzDBNavigator1");
    spec.columns = {{QStringLiteral("STKGRPKOD"), QStringLiteral("Grup Kodu")},
                    {QStringLiteral("STKGRPADI"), QStringLiteral("Grup Adı")},
                    {QStringLiteral("STKGRPADI2"), QStringLiteral("İkinci Ad")},
                    {QStringLiteral("STKGRPADI3"), QStringLiteral("Üçüncü Ad")}};
    spec.statusPanels = 1;
    spec.size = QSize(560, 320);
    return spec;
}

} // namespace

TGrupTanim1::TGrupTanim1(Connection& connection, TMesajForm1* notice, QWidget* parent)
    : TableWindow(groupSpec(), connection, notice, parent) {
}

} // namespace mirvak
