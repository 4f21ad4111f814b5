#include "reports/CashRegisterStatements.h"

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

} // namespace mirvak::cashregister
