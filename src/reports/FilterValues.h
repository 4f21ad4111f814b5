#pragma once

#include "config/AppError.h"

#include <QString>
#include <QStringList>

namespace mirvak {

class Connection;

// A filter value that names no depot, cash register, salesperson or account of the shop: a
// report of it would only print zeros, so it is refused instead (a message in the dialog, exit
// code 2 on the command line).
class UnknownFilterValue : public AppError {
public:
    using AppError::AppError;
};

// The shop's lists, read on the report's connection.
QStringList depotCodes(Connection& connection);
QStringList salespersonCodes(Connection& connection);
QStringList cashRegisterCodes(Connection& connection);

// The known value that typed names, compared the way the server's Turkish case-insensitive
// collation compares texts (letter case by the Turkish rules, trailing blanks ignored); typed
// itself when it is empty (the filter is off, and the list is not read). With prefix, typed names
// the values that begin with it and comes back as it is. Throws UnknownFilterValue naming what is
// filtered (caption, "Depo") and, when there are few, the known values.
using KnownList = QStringList (*)(Connection&);
QString requireKnown(const QString& caption, const QString& typed, Connection& connection, KnownList known,
                     bool prefix = false);
// The account's code as the accounts table spells it; typed itself when it is empty.
QString requireKnownAccount(Connection& connection, const QString& typed);

} // namespace mirvak
