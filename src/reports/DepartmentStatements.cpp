#include "reports/DepartmentStatements.h"

#include <QRegularExpression>

namespace mirvak::department {

using reportsql::Fragment;
using reportsql::joined;

// SQL Server reads the description the list shows whole (see readWhole).
const SqlText kGroupList{readWhole(QStringLiteral("SELECT * FROM ZEO_MASTERV8.dbo.KDVKISIM"), {QStringLiteral("KDVKISACIKLAMA")}),
                         QStringLiteral("SELECT * FROM ZEO_MASTERV8.KDVKISIM")};

const SqlText kDesignSample{
    QStringLiteral("SELECT 1 AS NO,'TEMEL GIDA'AS DEPARTMAN, 18.00 AS KDVTUTAR, 118.00 AS TOPLAM  "),
    QStringLiteral("SELECT 1 AS NO,'TEMEL GIDA'AS DEPARTMAN, 18.00 AS KDVTUTAR, 118.00 AS TOPLAM  ")};

namespace {

const QChar kEntrySeparator = QLatin1Char('-');

// The embedded database keeps dates as "YYYY-MM-DD" text: its twin compares the date part of the
// parameters, so the end's time of day still takes in every line of that day.
// Its lines carry their card's VAT group, and whether the card exists (see HostSchema): a line
// whose card is missing stays out, as the join leaves it out, and no card is looked up. The lines
// are read from their (card exists, group, date, ...) index one group after the other, so that they
// come grouped and nothing is sorted but the few result rows: first the lines of cards without a
// group, then those of each group in turn, the groups found by stepping through the index's
// distinct values (G). Within a group the lines come in (date, type, receipt, card) order, the
// order they were added up in when they were read by date, so the sums are the same to the last
// bit. The filters are written again after the second select (kEachGroup).
// SQL Server reads the group's description whole (see readWhole).
QString linesOfGroups(const QString& groupTerm) {
    return QStringLiteral("SELECT FATHARSTKKDVNO AS NO,(SELECT KDVKISACIKLAMA FROM ZEO_MASTERV8.KDVKISIM WHERE "
                          "KDVKISNO=FATHARSTKKDVNO)DEPARTMAN,SUM(FATHARKDVTUTAR)KDVTUTAR,SUM(FATHARTOPLAMTUT)TOPLAM FROM "
                          "FATHAR F INDEXED BY IX_FATHAR_KDV_TAR,FATFIS FIS WHERE F.FATHARSTKVAR=1 AND "
                          "F.FATHARSTKKDVNO") +
           groupTerm +
           QStringLiteral(" AND FIS.FATFISREFNO=F.FATHARREFNO AND FATHARTAR>=date(:pTarih1) AND "
                          "FATHARTAR<=date(:pTarih2) ");
}

const SqlText kTotalsByGroup = twinsAgreeing(
    readWhole(QStringLiteral("SELECT STKGENKDVNO AS NO,(SELECT KDVKISACIKLAMA FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
                   "KDVKISNO=STKGENKDVNO)DEPARTMAN,SUM(FATHARKDVTUTAR)KDVTUTAR,SUM(FATHARTOPLAMTUT)TOPLAM FROM FATHAR "
                   "F,FATFIS FIS ,STKKART S WHERE F.FATHARSTKKOD=S.STKKOD AND FIS.FATFISREFNO=F.FATHARREFNO AND "
                   "FATHARTAR>=:pTarih1 AND FATHARTAR<=:pTarih2 "),
              {QStringLiteral("KDVKISACIKLAMA")}),
    QStringLiteral("WITH RECURSIVE G(NO) AS (SELECT (SELECT min(FATHARSTKKDVNO) FROM FATHAR INDEXED BY "
                   "IX_FATHAR_KDV_TAR WHERE FATHARSTKVAR=1) UNION ALL SELECT (SELECT min(FATHARSTKKDVNO) FROM FATHAR "
                   "INDEXED BY IX_FATHAR_KDV_TAR WHERE FATHARSTKVAR=1 AND FATHARSTKKDVNO>G.NO) FROM G WHERE G.NO IS NOT "
                   "NULL) ") +
        linesOfGroups(QStringLiteral(" IS NULL")));
const SqlText kEachGroup = twinsAgreeing(QString(), QStringLiteral(" GROUP BY FATHARSTKKDVNO UNION ALL ") +
                                                        linesOfGroups(QStringLiteral(" IN G")));
const SqlText kLineType{QStringLiteral(" AND FATHARTIPI=11 "), QStringLiteral(" AND FATHARTIPI=11 ")};
// A cancelled receipt never counts in a VAT report: its lines are left out, as the daily sales
// report leaves out its header, so that the two reports agree for the same day. Returns count as
// they always did.
const SqlText kNotCancelled{QStringLiteral(" AND FATFISIPTALFLAG=0 "), QStringLiteral(" AND FATFISIPTALFLAG=0 ")};
// The group number is bound instead of being written between quotes.
const SqlText kGroup = twinsAgreeing(QStringLiteral(" AND  STKGENKDVNO Like :pKdvNo "),
                                     QStringLiteral(" AND  FATHARSTKKDVNO Like :pKdvNo "));
const SqlText kGrouping{QStringLiteral(" GROUP BY STKGENKDVNO ORDER BY STKGENKDVNO"),
                        QStringLiteral(" GROUP BY FATHARSTKKDVNO ORDER BY 1")};

QString numberOfEntry(const QString& entry) {
    return entry.section(kEntrySeparator, 0, 0);
}

} // namespace

QString groupEntry(const QString& number, const QString& description) {
    return number + kEntrySeparator + description;
}

std::optional<QString> groupNumberOf(const QString& text, const QStringList& entries) {
    for (const QString& entry : entries)
        if (!entry.isEmpty() && (entry == text || numberOfEntry(entry) == text))
            return numberOfEntry(entry);
    // A number that cards use names its group whether the VAT table lists it or not.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,9}\\z"));
    if (wholeNumber.match(text).hasMatch())
        return QString::number(text.toInt());
    return std::nullopt;
}

Fragment reportStatement(const Filter& filter) {
    const Fragment time = reportsql::timeFilter(filter.startTime, filter.endTime);
    Fragment result;
    const SqlText filters = joined({time.text, kLineType, kNotCancelled, filter.group.isEmpty() ? SqlText{} : kGroup});
    result.text = joined({kTotalsByGroup, filters, kEachGroup, {QString(), filters.sqlite}, kGrouping});
    result.bindings = {{QStringLiteral(":pTarih1"), filter.from.startOfDay()}, {QStringLiteral(":pTarih2"), filter.to}};
    result.bindings.insert(result.bindings.end(), time.bindings.begin(), time.bindings.end());
    if (!filter.group.isEmpty())
        result.bindings.emplace_back(QStringLiteral(":pKdvNo"), filter.group);
    return result;
}

StatementList statements() {
    const Filter filter{reportsql::sampleDay(), reportsql::sampleDay().endOfDay(), QStringLiteral("08:00"),
                        QStringLiteral("20:00"), QStringLiteral("1")};
    return {{QStringLiteral("department: VAT groups"), kGroupList, {}},
            reportsql::named(QStringLiteral("department: totals"), reportStatement(filter)),
            {QStringLiteral("department: design sample"), kDesignSample, {}}};
}

} // namespace mirvak::department
