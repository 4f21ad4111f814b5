#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace mirvak {

// Turkish case-insensitive matching on SQLite, as a Turkish case-insensitive collation gives it
// on SQL Server: i matches İ, ı matches I, and ş/Ş, ğ/Ğ, ü/Ü, ö/Ö, ç/Ç and the ASCII letters
// match whatever their case. Both helpers build SQL expressions from SQLite's own functions only,
// so an index or a trigger that uses them works in any sqlite3 shell and in any writer.

// The text upper-cased by the Turkish rules (i becomes İ, ı becomes I, ç becomes Ç), as typed text
// is sent to SQL Server: under a Turkish collation "çILEKLI" does not match "ÇİLEKLİ", "ÇİLEKLİ" does.
// A letter whose capital the server's code page (1254) lacks stays as typed.
QString turkishUpper(const QString& text);

// `expression` in its Turkish lower-case form: equal folded texts are equal whatever their case.
// The folded text holds no ASCII capital, so LIKE between folded texts follows the Turkish rules.
QString turkishFoldedSql(const QString& expression);

// The same fold of a UTF-8 text in C++, byte for byte what turkishFoldedSql gives on SQLite, whose
// lower() changes the ASCII capitals only: for a loader that folds millions of texts.
std::string turkishFolded(std::string_view utf8);

// The GLOB pattern (as a one-row sub-select) that matches exactly the texts the LIKE pattern
// `likePattern` matches by the Turkish case rules, each letter a class of its case forms
// ("çay%" gives "[çÇ][aA][yY]*"). GLOB compares the stored text as it is, so a walk over many
// rows costs no folding per row.
QString turkishGlobSql(const QString& likePattern);

// A LIKE pattern (as a one-row sub-select) that every text matching turkishGlobSql(likePattern)
// matches too, and perhaps a few more. SQLite tests it far more quickly on a text after a leading
// wildcard: it skips to each place the next literal letter stands, where a GLOB tries its class
// at every character. So a check may test it first and the GLOB only on the texts it lets through.
QString turkishLikeFilterSql(const QString& likePattern);

// A text that sorts (binary) at or below every text matching `expression` case-insensitively by
// the Turkish rules: each letter's lowest-sorting case form, so a walk in code order may start there.
QString turkishLowestSql(const QString& expression);

} // namespace mirvak
