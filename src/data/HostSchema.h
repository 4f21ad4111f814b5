#pragma once

#include "data/TurkishText.h"

#include <QStringList>

#include <functional>

class QSqlDatabase;

namespace mirvak {

// The SQLite form of the accounting product's databases: every table and column the terminal
// reads or writes, with ISO dates ('YYYY-MM-DD'), times ('HH:MM:SS'), text codes and real
// amounts. Statements use IF NOT EXISTS, so running them on an existing database adds only
// what is missing.

// Company database tables (primary keys included, secondary indexes not).
QStringList companyTableStatements();
// The indexes the look-up, the product search and the reports need on a large company database.
// A bulk load runs them after the rows are in, which is far quicker than keeping them up to date.
QStringList companyIndexStatements();
// The trigram indexes of the folded card and barcode texts that answer "contains" searches, with
// the triggers that keep them up to date. A bulk load runs them after the rows are in.
// `fillFold` gives the folded form of a column that fills them: a loader with a function of its
// own that folds a text at one call, giving the very texts turkishFoldedSql gives, may name it
// there. The triggers always use turkishFoldedSql, which any sqlite3 shell knows.
using FoldSql = std::function<QString(const QString&)>;
QStringList companyTextIndexStatements(const FoldSql& fillFold = turkishFoldedSql);
// Tables, then indexes.
QStringList companySchemaStatements();
// Adds the indexes that a company database made by an earlier version lacks (on a large one this
// takes minutes, so note() hears when it begins and ends); does nothing when all are there.
// Throws AppError when they cannot be made.
void completeCompanySchema(QSqlDatabase& db, const std::function<void(const QString&)>& note);

// Master database (ZEO_MASTERV8): the VAT groups.
QStringList masterTableStatements();
QStringList masterIndexStatements();
QStringList masterSchemaStatements();

// Runs the statements on an open database in one transaction; throws AppError naming the
// failing statement when one is refused (nothing is then left behind).
void createSchema(QSqlDatabase& db, const QStringList& statements);

} // namespace mirvak
