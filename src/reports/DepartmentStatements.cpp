#include "reports/DepartmentStatements.h"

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
// parameters, so the end's time of day still takes in every line of that day. Its lines carry
// their card's VAT group, and whether the card exists (see HostSchema), so that it reads a range's
// lines from their (date, type, receipt, card, ...) index alone and never looks a card up: a line
// whose card is missing stays out, as the join leaves it out. A line's receipt is the one read last
// or the next. SQL Server reads the group's description whole (see readWhole).
const SqlText kTotalsByGroup{
    readWhole(QStringLiteral("SELECT STKGENKDVNO AS NO,(SELECT KDVKISACIKLAMA FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
                   "KDVKISNO=STKGENKDVNO)DEPARTMAN,SUM(FATHARKDVTUTAR)KDVTUTAR,SUM(FATHARTOPLAMTUT)TOPLAM FROM FATHAR "
                   "F,FATFIS FIS ,STKKART S WHERE F.FATHARSTKKOD=S.STKKOD AND FIS.FATFISREFNO=F.FATHARREFNO AND "
                   "FATHARTAR>=:pTarih1 AND FATHARTAR<=:pTarih2 "),
              {QStringLiteral("KDVKISACIKLAMA")}),
    QStringLiteral("SELECT FATHARSTKKDVNO AS NO,(SELECT KDVKISACIKLAMA FROM ZEO_MASTERV8.KDVKISIM WHERE "
                   "KDVKISNO=FATHARSTKKDVNO)DEPARTMAN,SUM(FATHARKDVTUTAR)KDVTUTAR,SUM(FATHARTOPLAMTUT)TOPLAM FROM FATHAR "
                   "F INDEXED BY IX_FATHAR_TAR_KDV,FATFIS FIS WHERE F.FATHARSTKVAR=1 AND "
                   "FIS.FATFISREFNO=F.FATHARREFNO AND FATHARTAR>=date(:pTarih1) AND FATHARTAR<=date(:pTarih2) ")};
const SqlText kLineType{QStringLiteral(" AND FATHARTIPI=11 "), QStringLiteral(" AND FATHARTIPI=11 ")};
// A cancelled receipt never counts in a VAT report: its lines are left out, as the daily sales
// report leaves out its header, so that the two reports agree for the same day. Returns count as
// they always did.
const SqlText kNotCancelled{QStringLiteral(" AND FATFISIPTALFLAG=0 "), QStringLiteral(" AND FATFISIPTALFLAG=0 ")};
// The group number is bound instead of being written between quotes.
const SqlText kGroup = twinsAgreeing(QStringLiteral(" AND  STKGENKDVNO Like :pKdvNo "),
                                     QStringLiteral(" AND  FATHARSTKKDVNO Like :pKdvNo "));
const SqlText kGrouping{QStringLiteral(" GROUP BY STKGENKDVNO ORDER BY STKGENKDVNO"),
                        QStringLiteral(" GROUP BY FATHARSTKKDVNO ORDER BY FATHARSTKKDVNO")};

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
    return std::nullopt;
}

Fragment reportStatement(const Filter& filter) {
    const Fragment time = reportsql::timeFilter(filter.startTime, filter.endTime);
    Fragment result;
    result.text = joined(
        {kTotalsByGroup, time.text, kLineType, kNotCancelled, filter.group.isEmpty() ? SqlText{} : kGroup, kGrouping});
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
