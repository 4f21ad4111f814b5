#include "search/Bulform.h"

#include "data/Connection.h"
#include "params/LiveTerminalFields.h"

namespace mirvak {

TBulForm1::TBulForm1(Connection& connection, const LiveTerminalFields& fields, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_fields(fields) {
    setObjectName(QStringLiteral("BulForm1"));
    setWindowTitle(QStringLiteral("Stok Bul"));
}

} // namespace mirvak
