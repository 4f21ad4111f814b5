#include "reports/ReportStatements.h"

#include "data/TurkishText.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace mirvak::reportsql {

namespace {

// The times travel as parameters instead of being written between quotes. The embedded
// database keeps the time of day as "HH:MM:SS", so its twin compares the hours and minutes
// that the time editors show.
// Both compare the hours and minutes alone, so that an end of "18:00" takes in 18:00:01 to
// 18:00:59 on both backends. On SQL Server CONVERT style 108 gives "HH:MM" of a time column and the
// first five characters of a text column. The text this replaces, for reference:
//   " AND FATFISSAAT>=:pSaat1 AND FATFISSAAT<=:pSaat2"
const SqlText kTimeWindow{QStringLiteral(" AND CONVERT(varchar(5),FATFISSAAT,108)>=:pSaat1 AND "
                                         "CONVERT(varchar(5),FATFISSAAT,108)<=:pSaat2"),
                          QStringLiteral(" AND substr(FATFISSAAT,1,5)>=:pSaat1 AND substr(FATFISSAAT,1,5)<=:pSaat2")};

// The embedded database compares texts by the Turkish case rules only when both sides are folded,
// as a Turkish case-insensitive collation of the server does.
const SqlText kSalesperson = twinsAgreeing(QStringLiteral(" AND  FATFISSATKOD Like :pSatici "),
                                           QStringLiteral(" AND  ") + turkishFoldedSql(QStringLiteral("FATFISSATKOD")) +
                                               QStringLiteral(" Like ") + turkishFoldedSql(QStringLiteral(":pSatici")) +
                                               QStringLiteral(" "));

} // namespace

SqlText joined(std::initializer_list<SqlText> parts) {
    SqlText result;
    for (const SqlText& part : parts) {
        result.sqlServer += part.sqlServer;
        result.sqlite += part.sqlite;
    }
    return result;
}

Fragment timeFilter(const QString& startTime, const QString& endTime) {
    if (endTime == QLatin1String("00:00"))
        return {};
    return {kTimeWindow, {{QStringLiteral(":pSaat1"), startTime}, {QStringLiteral(":pSaat2"), endTime}}};
}

Fragment salespersonFilter(const QString& salesperson) {
    if (salesperson.isEmpty())
        return {};
    return {kSalesperson, {{QStringLiteral(":pSatici"), QVariant(salesperson + QLatin1Char('%'))}}};
}

namespace {

QString keyPlaceholder(int number) {
    return QStringLiteral(":pFisNO") + QString::number(number);
}

} // namespace

QString keyList() {
    QStringList placeholders;
    for (int number = 1; number <= kKeyBatch; ++number)
        placeholders << keyPlaceholder(number);
    return QStringLiteral("IN (") + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
}

SqlBindings keyBindings(const std::vector<qint64>& keys) {
    SqlBindings bindings;
    for (int number = 1; number <= kKeyBatch && !keys.empty(); ++number)
        bindings.emplace_back(keyPlaceholder(number), keys[std::min(std::size_t(number), keys.size()) - 1]);
    return bindings;
}

SqlBindings dateBindings(const QDate& from, const QDate& to) {
    return {{QStringLiteral(":pTarih1"), QDateTime(from, QTime(0, 0))},
            {QStringLiteral(":pTarih2"), QDateTime(to, QTime(0, 0))}};
}

QDate sampleDay() {
    return QDate(2026, 12, 13);
}

NamedStatement named(const QString& name, const Fragment& statement) {
    return {name, statement.text, statement.bindings};
}

} // namespace mirvak::reportsql
