#include "main/PriceLookupStatements.h"

namespace mirvak {

const SqlText& priceLookupSql() {
    static const SqlText text{
        // SQL Server receives the look-up as the terminal has always sent it, with the entry text
        // and the depot as parameters instead of quoted literals.
        QStringLiteral(
            "select STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,"
            "(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD "
            "AND STKHARANADEPO=:pDepo1 AND STKHARGCFLAG=1)-(select ISNULL(SUM(STKHARMIKTAR),0) "
            "from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo2 AND "
            "STKHARGCFLAG=2) as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as "
            "OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,(SELECT TOP 1 KDVKISORAN "
            "FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT "
            "STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYNO=ZEO.STKBARFIYTIP)AS Fiyat1,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=3)AS Fiyat3,"
            "STKBARKATSAYI as KatSayi FROM STKBARKOD AS ZEO RIGHT JOIN STKKART as STOK ON "
            "STKKOD=STKBARSTKKOD  Where STKKOD=:pKod OR ZEO.STKBARKOD=:pBarkod OR STKCINSI "
            "LIKE :pDesen  ORDER BY STKKOD"),
        // The same rows from SQLite, shaped so that a look-up on a million cards touches only
        // index entries of the cards it can match and never has to be planned again:
        // - The OR across the joined tables would make SQLite scan every card, so the cards are
        //   first narrowed to those that one of the three rules can match, each rule through its
        //   own index, and the OR then picks the rows of those cards exactly as above. The IN list
        //   removes duplicate cards itself, so the branches are joined with UNION ALL (no
        //   temporary tables).
        // - The description rule reaches the NOCASE index through the range of texts that begin
        //   with the pattern's part before its first wildcard, substr(:pKod,...) (NOCASE folds
        //   ASCII letters only, as LIKE does; the range ends before that part followed by
        //   U+10FFFF, a non-character no description holds).
        // - A bound LIKE pattern makes SQLite prepare the statement again at every execution to
        //   try its own prefix range; the pattern is therefore given as an expression
        //   (:pDesen||''), for which it does not, the range above doing that work.
        QStringLiteral(
            "SELECT ZEO.STKBARKOD AS Barkod,STOK.STKKOD AS Kod,STOK.STKCINSI AS Aciklama,"
            "STOK.STKBIRIM AS Birim,(SELECT IFNULL(SUM(STKHARMIKTAR),0) FROM STKHAR WHERE "
            "STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo1 AND STKHARGCFLAG=1)-(SELECT "
            "IFNULL(SUM(STKHARMIKTAR),0) FROM STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
            "STKHARANADEPO=:pDepo2 AND STKHARGCFLAG=2) AS Miktar,STOK.STKOZKOD1 AS OzelKod,"
            "STOK.STKOZKOD2 AS OzelKod2,STOK.STKOZKOD3 AS OzelKod3,STOK.STKOZKOD4 AS OzelKod4,"
            "STOK.STKOZKOD5 AS OzelKod5,(SELECT KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM WHERE "
            "STOK.STKGENKDVNO=KDVKISNO LIMIT 1) AS Kdv,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYNO=ZEO.STKBARFIYTIP) AS Fiyat1,(SELECT "
            "STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2) "
            "AS Fiyat2,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD "
            "AND STKFIYITEMNO=3) AS Fiyat3,ZEO.STKBARKATSAYI AS KatSayi FROM STKKART AS STOK "
            "LEFT JOIN STKBARKOD AS ZEO ON STOK.STKKOD=ZEO.STKBARSTKKOD WHERE STOK.STKKOD IN "
            "(SELECT STKKOD FROM STKKART WHERE STKKOD=:pKod UNION ALL SELECT STKBARSTKKOD FROM "
            "STKBARKOD WHERE STKBARKOD=:pBarkod UNION ALL SELECT STKKOD FROM STKKART WHERE "
            "STKCINSI COLLATE NOCASE>=substr(:pKod,1,min(instr(:pKod||'%','%'),"
            "instr(:pKod||'_','_'))-1) AND STKCINSI COLLATE NOCASE<substr(:pKod,1,"
            "min(instr(:pKod||'%','%'),instr(:pKod||'_','_'))-1)||char(1114111) AND STKCINSI "
            "LIKE (:pDesen||'')) AND (STOK.STKKOD=:pKod OR ZEO.STKBARKOD=:pBarkod OR "
            "STOK.STKCINSI LIKE (:pDesen||'')) ORDER BY STOK.STKKOD")};
    return text;
}

SqlBindings priceLookupBindings(const QString& text, const QString& depot) {
    return {{QStringLiteral(":pDepo1"), depot},
            {QStringLiteral(":pDepo2"), depot},
            {QStringLiteral(":pKod"), text},
            {QStringLiteral(":pBarkod"), text},
            {QStringLiteral(":pDesen"), QString(text + QLatin1Char('%'))}};
}

} // namespace mirvak
