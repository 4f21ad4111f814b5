#pragma once

#include "data/Dialect.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace mirvak {

// One statement's home: the SQL Server text and its SQLite twin, which must return the same rows.
struct SqlText {
    QString sqlServer;
    QString sqlite;

    const QString& forDialect(Dialect dialect) const { return dialect == Dialect::SqlServer ? sqlServer : sqlite; }
};

// The two texts of a statement made to agree where T-SQL and SQLite read the same words otherwise:
// - A price sub-select "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ...)" takes the lowest amount
//   when a card has two rows for one price: without TOP 1 SQL Server fails the whole statement
//   (error 512), and SQLite would take whichever row it meets first.
// - An account's first address "(SELECT ADR... FROM ADRESLER Where ...)" and a VAT group's name
//   "(SELECT KDVKISACIKLAMA FROM ZEO_MASTERV8...KDVKISIM WHERE ...)" take the lowest row in the
//   order of the whole address or of the name, for the same reason.
// - In T-SQL LIKE "[" opens a character class; SQLite takes it as itself. The SQL Server text
//   compares with the bound pattern's "[" written as "[[]", so that both match the same rows.
// The texts given are kept as they are otherwise.
SqlText twinsAgreeing(const QString& sqlServer, const QString& sqlite);

// A SQL Server text whose outermost select list reads the named text columns whole. FreeTDS hands
// a varchar to the program in UTF-8, in which each Turkish letter takes two bytes (a sign such as
// "€" three), and Qt's ODBC driver reads a value as "" once it is more than 9 bytes longer than
// the width the server declares for it: "ÇİLEKLİ SÜZME YOĞURT..." in a varchar(50) came back
// empty. A named column read as a select item, alone or under an alias, or as the one column of
// a sub-select item, is read as CAST(... AS varchar(8000)) under the same name: 8000 is the widest varchar that is not
// varchar(max), so no varchar column of any width is ever cut (a client character set that keeps
// one byte a letter would not grow, but Qt reads the bytes as UTF-8 and every Turkish letter
// turns into U+FFFD). Columns not named (numbers, dates) and the rest of the text stay as given.
// A "*" keeps every column, and the named ones come first, read whole: a column is found by its
// name at its first place (QSqlRecord::indexOf), so a report design reads the whole one; an
// ORDER BY of such a column by its bare name would then be ambiguous: qualify it.
// A column named here and ordered by without an alias would be ordered by its cast: leave such
// a column out, or qualify it in the ORDER BY.
QString readWhole(const QString& sqlServer, const QStringList& textColumns);

// A text bound as a compared value: an empty text goes as '' and never as NULL, which would
// compare equal, or unequal, to nothing (an empty department still matches cards without one).
inline QString textValue(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// Values bound to a statement's named placeholders (":pDepo" and the like), in binding order.
using SqlBindings = std::vector<std::pair<QString, QVariant>>;

// A statement the program sends to the host database, as the statement test and the site check
// walk them: each statements file lists its own. A side left empty is not sent on that backend.
struct NamedStatement {
    NamedStatement(QString name, SqlText text, SqlBindings sample = {})
        : name(std::move(name)), text(std::move(text)), sample(std::move(sample)) {}

    // A statement that writes: compiled, never run, by the site check.
    NamedStatement& changingData() {
        changesData = true;
        return *this;
    }

    QString name;       // where the program sends it
    SqlText text;
    SqlBindings sample; // a value for each placeholder, of the type the program binds
    bool changesData = false;
};
using StatementList = std::vector<NamedStatement>;

} // namespace mirvak
