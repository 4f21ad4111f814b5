#pragma once

#include "backoffice/TableWindow.h"

namespace mirvak {

// The unit table STKBIRIM in a grid with a record navigator.
class TBirimForm1 : public TableWindow {
    Q_OBJECT
public:
    TBirimForm1(Connection& connection, TMesajForm1* notice, QWidget* parent = nullptr);
};

} // namespace mirvak
