#pragma once

#include "data/Dialect.h"

#include <QString>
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
// - In T-SQL LIKE "[" opens a character class; SQLite takes it as itself. The SQL Server text
//   compares with the bound pattern's "[" written as "[[]", so that both match the same rows.
// The texts given are kept as they are otherwise.
SqlText twinsAgreeing(const QString& sqlServer, const QString& sqlite);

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
