#pragma once

#include "data/Sql.h"

namespace mirvak::paramsql {

// The parameters window's statements. They read whole tables and carry no value; SQL Server reads
// the code column that a list shows whole (see readWhole).

// ADOQuery1: opened by the main window; nothing here reads its rows.
extern const SqlText plsKart;

// ADOQuery2, in turn: the choices of "Kasa :", of "Depo :" and "Departman:", and of "İş Yeri :".
extern const SqlText kasaKart;
extern const SqlText depo;
extern const SqlText isyKart;

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList paramStatements();

} // namespace mirvak::paramsql
