#pragma once

#include "backoffice/TableWindow.h"

namespace mirvak {

// The special code 1 choices (table OzelGrup1 of the company database, made when missing) in a
// grid with a record navigator.
class TOzelKod1 : public TableWindow {
    Q_OBJECT
public:
    TOzelKod1(Connection& connection, TMesajForm1* notice, QWidget* parent = nullptr);

protected:
    void prepareTable() override;
};

} // namespace mirvak
