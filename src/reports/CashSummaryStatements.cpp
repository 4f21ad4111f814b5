#include "reports/CashSummaryStatements.h"

namespace mirvak::cashsummary {

using reportsql::Fragment;
using reportsql::joined;

// The four totals are computed one by one and the report's one row is made from them in memory.
// The temporary table they used to pass through is not made on either backend: FreeTDS sends
// every prepared statement as "sp_prepexec", and a #table made inside that call is gone when it
// ends, so the INSERT and the SELECT after it failed on SQL Server. For reference, the table's texts:
//   CREATE TABLE #HesapBak (NakitTop float NULL,PosTop float NULL,CariTop float NULL,IadeTop float
//     NULL,DegisTop float NULL ) ;
//   INSERT INTO #HesapBak (NakitTop,PosTop,CariTop,IadeTop)VALUES(:pNak,:pPos,:pCar,:pIad )
//   SELECT * FROM #HesapBak
//   DROP TABLE #HesapBak ;
const QStringList kTotalColumns{QStringLiteral("NakitTop"), QStringLiteral("PosTop"), QStringLiteral("CariTop"),
                                QStringLiteral("IadeTop"), QStringLiteral("DegisTop")};

const SqlText kDesignSample{
    QStringLiteral("select Top(1) NakitTop=0.0,PosTop=0.0,CariTop=0.0,IadeTop=0.0,DegisTop=0.0  from STKFIS Where "
                   "STKFISTIPI=3 "),
    QStringLiteral("select 0.0 AS NakitTop,0.0 AS PosTop,0.0 AS CariTop,0.0 AS IadeTop,0.0 AS DegisTop  from STKFIS "
                   "Where STKFISTIPI=3 LIMIT 1")};

namespace {

// The embedded database keeps dates as "YYYY-MM-DD" text: its twins compare the date part of the
// parameters.
const SqlText kCash{
    QStringLiteral("select SUM(FATFISGENTOPLAM) AS NakitToplam  from FATFIS Where (FATFISCARKOD=:pCariKod or "
                   "FATFISCARKOD='') AND FATFISOZKOD2='' AND FATFISANADEPO=:pDepo AND FATFISIADEFLAG=0 AND "
                   "FATFISIPTALFLAG=0 AND FATFISGCFLAG=2 AND FATFISTAR>=:pTarih1 AND FATFISTAR<=:pTarih2   "),
    QStringLiteral("select SUM(FATFISGENTOPLAM) AS NakitToplam  from FATFIS Where (FATFISCARKOD=:pCariKod or "
                   "FATFISCARKOD='') AND FATFISOZKOD2='' AND FATFISANADEPO=:pDepo AND FATFISIADEFLAG=0 AND "
                   "FATFISIPTALFLAG=0 AND FATFISGCFLAG=2 AND FATFISTAR>=date(:pTarih1) AND "
                   "FATFISTAR<=date(:pTarih2)   ")};

const SqlText kCard{
    QStringLiteral("select SUM(FATFISGENTOPLAM) AS PosToplam  from FATFIS Where FATFISOZKOD2 LIKE '%POS%' AND "
                   "FATFISANADEPO=:pDepo AND FATFISGCFLAG=2 AND FATFISIADEFLAG=0 AND FATFISIPTALFLAG=0 AND "
                   "FATFISTAR>=:pTarih1 AND FATFISTAR<=:pTarih2   "),
    QStringLiteral("select SUM(FATFISGENTOPLAM) AS PosToplam  from FATFIS Where FATFISOZKOD2 LIKE '%POS%' AND "
                   "FATFISANADEPO=:pDepo AND FATFISGCFLAG=2 AND FATFISIADEFLAG=0 AND FATFISIPTALFLAG=0 AND "
                   "FATFISTAR>=date(:pTarih1) AND FATFISTAR<=date(:pTarih2)   ")};

// A sale without a customer code is a cash sale: it is left out here so that it counts once.
const SqlText kAccount{
    QStringLiteral("select SUM(FATFISGENTOPLAM) AS CariToplam  from FATFIS Where  FATFISCARKOD!=:pCariKod AND "
                   "FATFISCARKOD!='' AND FATFISOZKOD2='' AND FATFISANADEPO=:pDepo AND FATFISIADEFLAG=0 AND "
                   "FATFISIPTALFLAG=0 AND FATFISGCFLAG=2 AND FATFISTAR>=:pTarih1 AND FATFISTAR<=:pTarih2   "),
    QStringLiteral("select SUM(FATFISGENTOPLAM) AS CariToplam  from FATFIS Where  FATFISCARKOD!=:pCariKod AND "
                   "FATFISCARKOD!='' AND FATFISOZKOD2='' AND FATFISANADEPO=:pDepo AND FATFISIADEFLAG=0 AND "
                   "FATFISIPTALFLAG=0 AND FATFISGCFLAG=2 AND FATFISTAR>=date(:pTarih1) AND "
                   "FATFISTAR<=date(:pTarih2)   ")};

const SqlText kReturns{
    QStringLiteral("select SUM(FATFISGENTOPLAM) AS IadeToplam  from FATFIS  Where FATFISANADEPO=:pDepo AND "
                   "FATFISGCFLAG=1 AND FATFISIADEFLAG=1 AND FATFISIPTALFLAG=0 AND FATFISTAR>=:pTarih1 AND "
                   "FATFISTAR<=:pTarih2   "),
    QStringLiteral("select SUM(FATFISGENTOPLAM) AS IadeToplam  from FATFIS  Where FATFISANADEPO=:pDepo AND "
                   "FATFISGCFLAG=1 AND FATFISIADEFLAG=1 AND FATFISIPTALFLAG=0 AND FATFISTAR>=date(:pTarih1) AND "
                   "FATFISTAR<=date(:pTarih2)   ")};

const SqlText& fixedPart(Total total) {
    switch (total) {
    case Total::Cash: return kCash;
    case Total::Card: return kCard;
    case Total::Account: return kAccount;
    case Total::Returns: break;
    }
    return kReturns;
}

bool namesCustomerAccount(Total total) {
    return total == Total::Cash || total == Total::Account;
}

} // namespace

Fragment totalStatement(Total total, const Filter& filter) {
    const Fragment time = reportsql::timeFilter(filter.startTime, filter.endTime);
    const Fragment salesperson = reportsql::salespersonFilter(filter.salesperson);
    Fragment result;
    result.text = joined({fixedPart(total), time.text, salesperson.text});
    if (namesCustomerAccount(total))
        result.bindings.emplace_back(QStringLiteral(":pCariKod"), textValue(filter.customerAccount));
    const SqlBindings dates = reportsql::dateBindings(filter.from, filter.to);
    result.bindings.insert(result.bindings.end(), dates.begin(), dates.end());
    result.bindings.emplace_back(QStringLiteral(":pDepo"), textValue(filter.depot));
    for (const Fragment* part : {&time, &salesperson})
        result.bindings.insert(result.bindings.end(), part->bindings.begin(), part->bindings.end());
    return result;
}

StatementList statements() {
    const Filter filter{reportsql::sampleDay(), reportsql::sampleDay(), QStringLiteral("08:00"),
                        QStringLiteral("20:00"), QStringLiteral("01"), QStringLiteral("Merkez Depo"),
                        QStringLiteral("120.001")};
    StatementList list;
    const std::pair<const char*, Total> totals[] = {
        {"cash", Total::Cash}, {"card", Total::Card}, {"account", Total::Account}, {"returns", Total::Returns}};
    for (const auto& [name, total] : totals)
        list.push_back(reportsql::named(QStringLiteral("cash summary: %1").arg(QLatin1String(name)),
                                        totalStatement(total, filter)));
    list.emplace_back(QStringLiteral("cash summary: design sample"), kDesignSample);
    return list;
}

} // namespace mirvak::cashsummary
