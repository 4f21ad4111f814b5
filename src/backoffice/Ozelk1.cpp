#include "backoffice/Ozelk1.h"

#include "backoffice/BackOfficeTables.h"
#include "data/Connection.h"

namespace mirvak {

namespace {

TableSpec specialCodeSpec() {
    TableSpec spec;
    spec.objectName = QStringLiteral("OzelKod1");
    spec.caption = QStringLiteral("Özel Kod 1");
    spec.table = QStringLiteral("OzelGrup1");
    spec.navigatorName = QStringLiteral("RzDBNavigator1");
    spec.columns = {{QStringLiteral("OzelKod1"), QStringLiteral("Özel Kod 1")}};
    spec.statusPanels = 1;
    spec.size = QSize(300, 360);
    return spec;
}

} // namespace

TOzelKod1::TOzelKod1(Connection& connection, TMesajForm1* notice, QWidget* parent)
    : TableWindow(specialCodeSpec(), connection, notice, parent) {
}

void TOzelKod1::prepareTable() {
    connection().exec(specialCodeTableSql());
}

} // namespace mirvak
