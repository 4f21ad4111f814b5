#include "reports/CashRegisterStatements.h"

#include "reports/ReportStatements.h"

namespace mirvak::cashregister {

// SQL Server reads the code column the list shows whole (see readWhole), and orders by the column
// itself: "*" beside the widened KASKOD would make "Order By KASKOD" ambiguous. The text it
// replaces, "SELECT * FROM KASAKART Order By KASKOD", stays the SQLite twin.
const SqlText kCashRegisterList{
    readWhole(QStringLiteral("SELECT KASKOD FROM KASAKART Order By KASAKART.KASKOD"), {QStringLiteral("KASKOD")}),
    QStringLiteral("SELECT * FROM KASAKART Order By KASKOD")};

// Every movement before the start counts, the last day before it included. The register's name
// is bound instead of being written between quotes.
const SqlText kBalance{
    QStringLiteral("SELECT SUM(Gelir) As SumGel, SUM(Gider) As SumGid FROM Kasa Where KasaAdi=:pKasa AND "
                   "Tarih<:pTar1 "),
    QStringLiteral("SELECT SUM(Gelir) As SumGel, SUM(Gider) As SumGid FROM Kasa Where KasaAdi=:pKasa AND "
                   "Tarih<:pTar1 ")};

// The movements of the range are read straight into the report, and the balance row is put
// before them there: no temporary table on either backend. FreeTDS sends every prepared statement
// as "sp_prepexec", and the #KasaRapor that SELECT ... INTO made inside that call was gone when it
// ended, so the balance row and the SELECT after it failed on SQL Server. For reference, the
// table's texts (the range bound):
//   SELECT * INTO #KasaRapor from Kasa Where KasaAdi=:pKasa AND  Tarih>=:pTarih1 AND
//     Tarih<=:pTarih2 Order By Tarih
//   INSERT INTO  #KasaRapor (Tarih,IslemTuru,CariKod,Unvan,Aciklama,KasaAdi,Gelir) VALUES
//     (:pTar,'---------','----------','--------','Devir Bakiye',:pKasa,:pGelir)
//   Select * From #KasaRapor order by Tarih,Id
//   DROP TABLE #KasaRapor
// SQL Server reads the texts of a movement and of its lines whole (see readWhole).
const SqlText kMovements{
    readWhole(QStringLiteral("SELECT * from Kasa Where KasaAdi=:pKasa AND  Tarih>=:pTarih1 AND Tarih<=:pTarih2 "
                             "order by Tarih,Id"),
              {QStringLiteral("IslemTuru"), QStringLiteral("CariKod"), QStringLiteral("Unvan"), QStringLiteral("Aciklama"),
               QStringLiteral("KasaAdi")}),
    QStringLiteral("SELECT * from Kasa Where KasaAdi=:pKasa AND  Tarih>=:pTarih1 AND Tarih<=:pTarih2 "
                   "order by Tarih,Id")};

const SqlText kVoucherLines{readWhole(QStringLiteral("SELECT * From StokKal Where FisNo=:pFisNO "),
                                      {QStringLiteral("StokKod"), QStringLiteral("StokAdi"), QStringLiteral("Birim")}),
                            QStringLiteral("SELECT * From StokKal Where FisNo=:pFisNO ")};

StatementList statements() {
    const QDateTime start = reportsql::sampleDay().startOfDay();
    const QString cashRegister = QStringLiteral("Merkez Kasa");
    const SqlBindings range{{QStringLiteral(":pKasa"), cashRegister},
                            {QStringLiteral(":pTarih1"), start},
                            {QStringLiteral(":pTarih2"), reportsql::sampleDay().endOfDay()}};
    return {{QStringLiteral("cash register: registers"), kCashRegisterList, {}},
            {QStringLiteral("cash register: balance"), kBalance,
             {{QStringLiteral(":pKasa"), cashRegister}, {QStringLiteral(":pTar1"), start}}},
            {QStringLiteral("cash register: movements"), kMovements, range},
            {QStringLiteral("cash register: voucher lines"), kVoucherLines, {{QStringLiteral(":pFisNO"), 1}}}};
}

} // namespace mirvak::cashregister
