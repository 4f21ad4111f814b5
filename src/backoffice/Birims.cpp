/*
 * Opens the unit table window by handing TableWindow a description of it: the window and navigator
 * names, the caption, the grid's columns with their headings, colours, a single status panel and a
 * starting size. The rows and their changes come from the unit table statements.
 */
#include "backoffice/Birims.h"

#include "backoffice/BackOfficeTables.h"

namespace mirvak {

namespace {

TableSpec unitSpec() {
    TableSpec spec;
    spec.objectName = QStringLiteral("BirimForm1");
    spec.caption = QStringLiteral("Birimler");
    spec.statements = &unitTableStatements();
    spec.navigatorName = QStringLiteral("DBNavigator1");
    spec.navigatorCancel = false;
    // Each pair is a column the unit statements read, with its grid heading.
    spec.columns = {{QStringLiteral("STKBIRIMKOD"), QStringLiteral("Birim Kodu")},
                    {QStringLiteral("STKBIRIMAD"), QStringLiteral("Birim Adı")},
                    {QStringLiteral("STKBIRIMCARPAN"), QStringLiteral("Çarpan")},
                    {QStringLiteral("STKBIRIMBOLEN"), QStringLiteral("Bölen")}};
    spec.gridBackground = QStringLiteral("#FFFFE1");
    spec.statusPanels = 1;
    spec.size = QSize(520, 300);
    return spec;
}

} // namespace

// The window is built wholly from unitSpec() and adds no behaviour of its own.
TBirimForm1::TBirimForm1(Connection& connection, TMesajForm1* notice, QWidget* parent)
    : TableWindow(unitSpec(), connection, notice, parent) {
}

} // namespace mirvak
