#include "data/Dialect.h"

#include "data/Sql.h"

#include <QRegularExpression>

namespace mirvak {

namespace {

class SqlServerDialect final : public SqlDialect {
public:
    QString isNull() const override { return QStringLiteral("ISNULL"); }
    QString masterTable(const QString& table) const override { return QStringLiteral("ZEO_MASTERV8.dbo.") + table; }
    QString top(int rows) const override { return QStringLiteral("TOP %1 ").arg(rows); }
    QString limit(int) const override { return {}; }
    QString tempTable(const QString& name) const override { return QLatin1Char('#') + name; }
    QString createTempTableAs(const QString& name, const QString& columns,
                              const QString& fromAndRest) const override {
        return QStringLiteral("SELECT ") + columns + QStringLiteral(" INTO ") + tempTable(name) +
               QLatin1Char(' ') + fromAndRest;
    }
    QString dropTempTable(const QString& name) const override {
        return QStringLiteral("IF OBJECT_ID('tempdb..%1') IS NOT NULL DROP TABLE %1").arg(tempTable(name));
    }
    // ODBC sends QDate and QDateTime as typed date values: no text format is involved.
    QVariant dateParameter(QDate date) const override { return date; }
    QVariant dateTimeParameter(const QDateTime& moment) const override { return moment; }
};

// Dates and times are ISO texts in the embedded database, which compare in calendar order.
class SqliteDialect final : public SqlDialect {
public:
    QString isNull() const override { return QStringLiteral("IFNULL"); }
    QString masterTable(const QString& table) const override { return QStringLiteral("ZEO_MASTERV8.") + table; }
    QString top(int) const override { return {}; }
    QString limit(int rows) const override { return QStringLiteral(" LIMIT %1").arg(rows); }
    QString tempTable(const QString& name) const override { return QStringLiteral("temp.") + name; }
    QString createTempTableAs(const QString& name, const QString& columns,
                              const QString& fromAndRest) const override {
        return QStringLiteral("CREATE TEMP TABLE ") + name + QStringLiteral(" AS SELECT ") + columns +
               QLatin1Char(' ') + fromAndRest;
    }
    QString dropTempTable(const QString& name) const override {
        return QStringLiteral("DROP TABLE IF EXISTS ") + tempTable(name);
    }
    QVariant dateParameter(QDate date) const override { return date.toString(Qt::ISODate); }
    QVariant dateTimeParameter(const QDateTime& moment) const override {
        return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
};

} // namespace

SqlText twinsAgreeing(const QString& sqlServer, const QString& sqlite) {
    static const QRegularExpression priceSubselect(
        QStringLiteral(R"(\(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ([^()]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression boundLike(QStringLiteral(R"(\bLIKE\s+(:\w+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    SqlText text{sqlServer, sqlite};
    text.sqlServer.replace(priceSubselect,
                           QStringLiteral("(SELECT TOP 1 STKFIYTUTAR FROM STKFIYAT WHERE \\1 ORDER BY STKFIYTUTAR)"));
    text.sqlServer.replace(boundLike, QStringLiteral("LIKE REPLACE(\\1,'[','[[]')"));
    text.sqlite.replace(priceSubselect,
                        QStringLiteral("(SELECT STKFIYTUTAR FROM STKFIYAT WHERE \\1 ORDER BY STKFIYTUTAR LIMIT 1)"));
    return text;
}

const SqlDialect& sqlDialect(Dialect dialect) {
    static const SqlServerDialect sqlServer;
    static const SqliteDialect sqlite;
    if (dialect == Dialect::SqlServer)
        return sqlServer;
    return sqlite;
}

} // namespace mirvak
