#pragma once

#include "data/LinkFailure.h"
#include "data/Sql.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace mirvak {

// A statement prepared once on the connection of an open database of Qt's ODBC driver and run
// again and again with new values: the look-up at every scan, the search at every keystroke.
// Qt's driver binds each text at its own length, and FreeTDS declares it so ("S%" as VARCHAR(2),
// "Sş%" as VARCHAR(4)): each new length made the server prepare the statement anew (sp_unprepare,
// then sp_prepexec). Here every text is bound at one width for the statement, so the server
// prepares it once per connection and then runs it by its handle (sp_execute), one request a run.
class OdbcStatement {
public:
    // Prepares the text, its ":pName" placeholders bound by name; error() tells why it could not.
    OdbcStatement(const QSqlDatabase& db, const QString& text);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    bool isPrepared() const { return m_statement != nullptr && m_error.isEmpty(); }
    // Binds each value to its placeholder as text (a name the text lacks is skipped, one not given
    // is NULL) and runs the statement; false on failure (error(), failure()).
    bool exec(const SqlBindings& bindings);
    // Fetches the next row: false at the end, or on failure (error() is then set).
    bool next();
    // A column of the current row: texts whole, numbers as Qt's driver gives them (double, or a
    // whole number), NULL as a null QVariant.
    QVariant value(int column) const;
    // The column of that name, -1 when the result has none.
    int indexOf(const QString& name) const;
    // Ends the read: a result read to its end needs nothing more; the rows not read are dropped.
    void finish();

    // The driver's message of the last failure, empty when there was none.
    const QString& error() const { return m_error; }
    // What the last failure says about the link to the server.
    LinkFailure failure() const { return m_failure; }

private:
    struct Parameter {
        QString name;
        QByteArray buffer; // UTF-8, as the connection's client character set
        std::intptr_t length = 0; // SQLLEN: bytes of the value, or NULL
        int width = 0; // characters the server is told the text may have
    };
    struct Column {
        QString name;
        int type = 0; // the SQL type the driver describes
    };
    bool bindAll();
    // Takes the driver's diagnostics of a failed step; always false.
    bool fail(const char* step);
    void describeColumns();

    void* m_statement = nullptr;
    std::vector<Parameter> m_parameters; // in the order of the "?" they became
    std::vector<Column> m_columns;
    QVariantList m_row;
    QString m_error;
    LinkFailure m_failure = LinkFailure::None;
    bool m_open = false; // a result is being read
};

} // namespace mirvak
