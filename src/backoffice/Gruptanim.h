#pragma once

#include "backoffice/TableWindow.h"

namespace mirvak {

// The stock group table STKGRUP in a grid with a record navigator.
class TGrupTanim1 : public TableWindow {
    Q_OBJECT
public:
    TGrupTanim1(Connection& connection, TMesajForm1* notice, QWidget* parent = nullptr);
};

} // namespace mirvak
