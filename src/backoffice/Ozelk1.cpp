/*
 * Configures and opens the special code 1 table window. specialCodeSpec gives TableWindow its
 * names, caption, statement set, single column and size, and prepareTable runs a check before the
 * table is used.
 */
#include "backoffice/Ozelk1.h"

#include "backoffice/BackOfficeTables.h"
#include "config/AppError.h"
#include "data/Connection.h"

#include <QSqlQuery>

namespace mirvak {

namespace {

TableSpec specialCodeSpec() {
    TableSpec spec;
    spec.objectName = QStringLiteral("OzelKod1");
    spec.caption = QStringLiteral("Özel Kod 1");
    spec.statements = &specialCodeTableStatements();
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
    QSqlQuery table = connection().exec(specialCodeTableSql());
    // Only on SQL Server is the result read: a missing first row or a null first value counts as
    // the table being absent, and the window refuses to open with a message naming the script that
    // creates it.
    if (connection().dialect() == Dialect::SqlServer && (!table.next() || table.value(0).isNull()))
        throw AppError(QStringLiteral("Özel Kod 1 tablosu (OzelGrup1) firma veritabanında yok. Veritabanı "
                                      "yöneticisi docs/sql/OzelGrup1.sql betiğini firma veritabanında "
                                      "çalıştırarak tabloyu oluşturabilir."));
}

} // namespace mirvak
