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

// A text bound as a compared value: an empty text goes as '' and never as NULL, which would
// compare equal, or unequal, to nothing (an empty department still matches cards without one).
inline QString textValue(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// Values bound to a statement's named placeholders (":pDepo" and the like), in binding order.
using SqlBindings = std::vector<std::pair<QString, QVariant>>;

} // namespace mirvak
