#pragma once

#include "data/Sql.h"

namespace mirvak::paramsql {

// The parameters window's statements. They read whole tables and carry no value, so both
// dialects send the same text. The trailing blanks of the first two lists are kept as they are.

// ADOQuery1: opened by the main window; nothing here reads its rows.
inline const SqlText plsKart{QStringLiteral("SELECT * FROM PLSKART"),
                             QStringLiteral("SELECT * FROM PLSKART")};

// ADOQuery2, in turn: the choices of "Kasa :", of "Depo :" and "Departman:", and of "İş Yeri :".
inline const SqlText kasaKart{QStringLiteral("SELECT * FROM KASAKART "),
                              QStringLiteral("SELECT * FROM KASAKART ")};
inline const SqlText depo{QStringLiteral("SELECT * FROM DEPO "), QStringLiteral("SELECT * FROM DEPO ")};
inline const SqlText isyKart{QStringLiteral("SELECT * FROM ISYKART"),
                             QStringLiteral("SELECT * FROM ISYKART")};

} // namespace mirvak::paramsql
