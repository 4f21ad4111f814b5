#pragma once

#include "data/Sql.h"

#include <QString>
#include <utility>
#include <vector>

namespace mirvak {

// The three search fields of the product search window.
enum class SearchField {
    Text,        // Edit1: beginning of the barcode, stock code or description, within the department
    SpecialCode, // Edit3: beginning of special code 1, within the department
    Barcode,     // Edit4: beginning of the barcode, in every department
};

namespace searchsql {

// Placeholders: :pDepo (the depot, twice in the stock column), :pDesen (the pattern),
// :pDepartman (the department; not in the barcode field's filtered search).

// What a change of a field's text runs first: at most 25 rows whose field matches :pDesen.
const QString& sqlServerFiltered(SearchField field);
// What an emptied field runs after the filtered search: the department's first 25 rows.
const QString& sqlServerFallback(SearchField field);

// The SQLite twins. They match texts by the Turkish case rules. The filtered search has two: one
// for a pattern that begins with a wildcard (reads the trigram indexes) and one for a pattern with
// a plain prefix (reads ranges of the folded texts' indexes).
const QString& sqliteFallback(SearchField field);
const QString& sqliteOpenStartFiltered(SearchField field);
// A pattern that is a wildcard, a text of three or more letters without wildcards and the closing
// wildcard ("%SÜT%"): the same rows, counted from the trigram index's entries alone.
const QString& sqliteContainsFiltered(SearchField field);
// The same with a text of more than kLongContainsLetters letters ("%SÜZME PEYNİR 600%"): the
// description branch asks the index first for the text's first and last three letters.
constexpr int kLongContainsLetters = 9;
const QString& sqliteLongContainsFiltered(SearchField field);
const QString& sqlitePrefixFiltered(SearchField field);
// A pattern that begins with a wildcard but holds no three letters in a row walks the cards in
// code order instead: quick while matches are dense, the whole table when nothing matches.
const QString& sqliteWalkFiltered(SearchField field);

// "Sil": the three statements that delete a stock card (:pKOD) with its barcodes and prices.
std::vector<SqlText> stockCardDeletion();

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList productSearchStatements();

} // namespace searchsql

} // namespace mirvak
