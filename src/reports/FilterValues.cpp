/*
 * Checks a value typed into a report's dialog or command line against the shop's own lists before
 * the report runs. requireKnown reads one list through the KnownList function it is given.
 * depotCodes, salespersonCodes and cashRegisterCodes each read one column of one statement. It
 * folds both sides by the Turkish case rules after dropping trailing spaces, then returns the
 * match or throws UnknownFilterValue. requireKnownAccount leaves the comparison to the account
 * statement and returns the code as the table spells it.
 */
#include "reports/FilterValues.h"

#include "data/Connection.h"
#include "data/TurkishText.h"
#include "reports/FilterValueStatements.h"
#include "params/ParamStatements.h"
#include "reports/CashRegisterStatements.h"
#include "reports/DailySalesStatements.h"

namespace mirvak {

namespace {

// A shop's list is named in the message while it is short enough to read in one line.
constexpr int kNamedValues = 12;

QString folded(const QString& text) {
    QString trimmed = text;
    // Only spaces at the end are dropped, so a leading blank or a trailing tab still makes a value
    // differ.
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    const std::string fold = turkishFolded(trimmed.toStdString());
    return QString::fromStdString(fold);
}

} // namespace

QString requireKnown(const QString& caption, const QString& typed, Connection& connection, KnownList list,
                     bool prefix) {
    // An empty value turns the filter off; returning here means list(connection) is never called,
    // so no query runs.
    if (typed.isEmpty())
        return typed;
    const QStringList known = list(connection);
    const QString wanted = folded(typed);
    for (const QString& value : known) {
        const QString candidate = folded(value);
        // The first match wins. For example, typed "merkez " folds to the same text as a listed
        // "MERKEZ", and "MERKEZ" comes back; with prefix, typed "ME" matches it and "ME" comes
        // back unchanged.
        if (prefix ? candidate.startsWith(wanted) : candidate == wanted)
            return prefix ? typed : value;
    }
    QString message = QStringLiteral("%1 bulunamadı: %2").arg(caption, typed);
    // Known values are named only when there are at most kNamedValues of them, so a long list
    // never floods the message.
    if (known.isEmpty())
        message += QStringLiteral(" (hiç kayıt yok)");
    else if (known.size() <= kNamedValues)
        message += QStringLiteral(" (olanlar: %1)").arg(known.join(QStringLiteral(", ")));
    throw UnknownFilterValue(message);
}

QStringList depotCodes(Connection& connection) {
    return columnTexts(connection, paramsql::depo, QStringLiteral("DEPKOD"));
}

QStringList salespersonCodes(Connection& connection) {
    return columnTexts(connection, dailysales::kSalespersonList, QStringLiteral("SATPLSKOD"));
}

QStringList cashRegisterCodes(Connection& connection) {
    return columnTexts(connection, cashregister::kCashRegisterList, QStringLiteral("KASKOD"));
}

QString requireKnownAccount(Connection& connection, const QString& typed) {
    if (typed.isEmpty())
        return typed;
    // The statement makes the comparison itself, so the first row's code comes back spelled as the
    // table has it.
    QSqlQuery account = connection.exec(filtervalues::kAccount, {{QStringLiteral(":pCariKod"), textValue(typed)}});
    if (account.next())
        return account.value(0).toString();
    throw UnknownFilterValue(QStringLiteral("Cari hesap bulunamadı: %1").arg(typed));
}

} // namespace mirvak
