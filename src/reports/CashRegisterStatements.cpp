#include "reports/CashRegisterStatements.h"

#include "reports/ReportStatements.h"

namespace mirvak::cashregister {

const SqlText kCashRegisterList{QStringLiteral("SELECT * FROM KASAKART Order By KASKOD"),
                                QStringLiteral("SELECT * FROM KASAKART Order By KASKOD")};

// Every movement before the start counts, the last day before it included. The register's name
// is bound instead of being written between quotes.
const SqlText kBalance{
    QStringLiteral("SELECT SUM(Gelir) As SumGel, SUM(Gider) As SumGid FROM Kasa Where KasaAdi=:pKasa AND "
                   "Tarih<:pTar1 "),
    QStringLiteral("SELECT SUM(Gelir) As SumGel, SUM(Gider) As SumGid FROM Kasa Where KasaAdi=:pKasa AND "
                   "Tarih<:pTar1 ")};

const QString kTableName = QStringLiteral("KasaRapor");

// The range travels as date-time parameters, not as text in a date format.
const SqlText kMovementsIntoTable{
    QStringLiteral("SELECT * INTO #KasaRapor from Kasa Where KasaAdi=:pKasa AND  Tarih>=:pTarih1 AND "
                   "Tarih<=:pTarih2 Order By Tarih"),
    QStringLiteral("CREATE TEMP TABLE KasaRapor AS SELECT * from Kasa Where KasaAdi=:pKasa AND  "
                   "Tarih>=:pTarih1 AND Tarih<=:pTarih2 Order By Tarih")};

const SqlText kBalanceRow{
    QStringLiteral("INSERT INTO  #KasaRapor (Tarih,IslemTuru,CariKod,Unvan,Aciklama,KasaAdi,Gelir) VALUES "
                   "(:pTar,'---------','----------','--------','Devir Bakiye',:pKasa,:pGelir)"),
    QStringLiteral("INSERT INTO  temp.KasaRapor (Tarih,IslemTuru,CariKod,Unvan,Aciklama,KasaAdi,Gelir) VALUES "
                   "(:pTar,'---------','----------','--------','Devir Bakiye',:pKasa,:pGelir)")};

const SqlText kMovements{QStringLiteral("Select * From #KasaRapor order by Tarih,Id"),
                         QStringLiteral("Select * From temp.KasaRapor order by Tarih,Id")};

const SqlText kDropTable{QStringLiteral("DROP TABLE #KasaRapor"), QStringLiteral("DROP TABLE temp.KasaRapor")};

const SqlText kVoucherLines{QStringLiteral("SELECT * From StokKal Where FisNo=:pFisNO "),
                            QStringLiteral("SELECT * From StokKal Where FisNo=:pFisNO ")};

StatementList statements() {
    const QDateTime start = reportsql::sampleDay().startOfDay();
    const QString cashRegister = QStringLiteral("Merkez Kasa");
    const SqlBindings range{{QStringLiteral(":pKasa"), cashRegister},
                            {QStringLiteral(":pTarih1"), start},
                            {QStringLiteral(":pTarih2"), reportsql::sampleDay().endOfDay()}};
    const NamedStatement::Step makeTable{kMovementsIntoTable, range};
    const NamedStatement::Step dropTable{kDropTable, {}};
    return {{QStringLiteral("cash register: registers"), kCashRegisterList, {}},
            {QStringLiteral("cash register: balance"), kBalance,
             {{QStringLiteral(":pKasa"), cashRegister}, {QStringLiteral(":pTar1"), start}}},
            // Compiled only, the statement makes no table; run, it does.
            NamedStatement(QStringLiteral("cash register: movements into #KasaRapor"), kMovementsIntoTable, range)
                .around({}, {{SqlText{sqlDialect(Dialect::SqlServer).dropTempTable(kTableName),
                                      sqlDialect(Dialect::SQLite).dropTempTable(kTableName)},
                              {}}}),
            NamedStatement(QStringLiteral("cash register: balance row"), kBalanceRow,
                           {{QStringLiteral(":pTar"), start.addDays(-1)},
                            {QStringLiteral(":pKasa"), cashRegister},
                            {QStringLiteral(":pGelir"), 100.0}})
                .around({makeTable}, {dropTable})
                .changingData(),
            NamedStatement(QStringLiteral("cash register: movements"), kMovements).around({makeTable}, {dropTable}),
            {QStringLiteral("cash register: voucher lines"), kVoucherLines, {{QStringLiteral(":pFisNO"), 1}}}};
}

} // namespace mirvak::cashregister
