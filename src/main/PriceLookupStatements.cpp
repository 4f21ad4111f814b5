#include "main/PriceLookupStatements.h"

#include "data/TurkishText.h"

namespace mirvak {

namespace {

const QString kFoldedDescription = turkishFoldedSql(QStringLiteral("STKCINSI"));
const QString kFoldedEntry = turkishFoldedSql(QStringLiteral(":pKod"));
const QString kFoldedPattern = turkishFoldedSql(QStringLiteral(":pDesen"));
// The folded entry up to its first wildcard: every description that can match begins with it.
const QString kFoldedLiteralPrefix =
    QStringLiteral("substr(%1,1,min(instr(:pKod||'%','%'),instr(:pKod||'_','_'))-1)").arg(kFoldedEntry);

// The card's texts in the select list, read whole from SQL Server (see readWhole).
const QStringList kCardTexts{QStringLiteral("STKBARKOD"), QStringLiteral("STKKOD"),    QStringLiteral("STKCINSI"),
                             QStringLiteral("STKBIRIM"),  QStringLiteral("STKOZKOD1"), QStringLiteral("STKOZKOD2"),
                             QStringLiteral("STKOZKOD3"), QStringLiteral("STKOZKOD4"), QStringLiteral("STKOZKOD5")};

} // namespace

const SqlText& priceLookupSql() {
    // Both texts go through twinsAgreeing: one price per sub-select, "[" typed as itself.
    static const SqlText text = twinsAgreeing(
        // SQL Server receives the look-up as the terminal has always sent it, with the entry text
        // and the depot as parameters instead of quoted literals, its texts read whole, and the
        // cards narrowed first as in the SQLite twin: the OR across the joined tables keeps SQL
        // Server from seeking, so it would read every card. The IN list holds the cards that one
        // of the three rules matches, each through its own index; the OR then picks those cards'
        // rows exactly as before, so the rows are the same. The condition this replaces:
        //   Where STKKOD=:pKod OR ZEO.STKBARKOD=:pBarkod OR STKCINSI LIKE :pDesen  ORDER BY STKKOD
        readWhole(QStringLiteral(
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
            "STKKOD=STKBARSTKKOD  Where STOK.STKKOD IN (SELECT STKKOD FROM STKKART WHERE STKKOD=:pKod "
            "UNION ALL SELECT STKBARSTKKOD FROM STKBARKOD WHERE STKBARKOD=:pBarkod UNION ALL SELECT STKKOD "
            "FROM STKKART WHERE STKCINSI LIKE :pDesen) AND (STKKOD=:pKod OR ZEO.STKBARKOD=:pBarkod OR "
            "STKCINSI LIKE :pDesen)  ORDER BY STKKOD"),
                  kCardTexts),
        // The same rows from SQLite, shaped so that a look-up on a million cards touches only
        // index entries of the cards it can match and never has to be planned again:
        // - The OR across the joined tables would make SQLite scan every card, so the cards are
        //   first narrowed to those that one of the three rules can match, each rule through its
        //   own index, and the OR then picks the rows of those cards exactly as above. The IN list
        //   removes duplicate cards itself, so the branches are joined with UNION ALL (no
        //   temporary tables).
        // - Descriptions match by the Turkish case rules: the folded description is compared
        //   with the folded pattern. The description rule reaches the folded index through the
        //   range of folded texts that begin with the folded pattern's part before its first
        //   wildcard (the range ends before that part followed by U+10FFFF, a non-character no
        //   description holds).
        // - A bound LIKE pattern makes SQLite prepare the statement again at every execution to
        //   try its own prefix range; the folded pattern is an expression, for which it does not.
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
            "STKBARKOD WHERE STKBARKOD=:pBarkod UNION ALL SELECT STKKOD FROM STKKART WHERE ") +
            kFoldedDescription + QStringLiteral(">=") + kFoldedLiteralPrefix +
            QStringLiteral(" AND ") + kFoldedDescription + QStringLiteral("<") +
            kFoldedLiteralPrefix + QStringLiteral("||char(1114111) AND ") +
            kFoldedDescription + QStringLiteral(" LIKE ") + kFoldedPattern +
            QStringLiteral(") AND (STOK.STKKOD=:pKod OR ZEO.STKBARKOD=:pBarkod OR ") +
            turkishFoldedSql(QStringLiteral("STOK.STKCINSI")) + QStringLiteral(" LIKE ") + kFoldedPattern +
            QStringLiteral(") ORDER BY STOK.STKKOD"));
    return text;
}

SqlBindings priceLookupBindings(const QString& text, const QString& depot) {
    return {{QStringLiteral(":pDepo1"), depot},
            {QStringLiteral(":pDepo2"), depot},
            {QStringLiteral(":pKod"), text},
            {QStringLiteral(":pBarkod"), text},
            {QStringLiteral(":pDesen"), QString(text + QLatin1Char('%'))}};
}

StatementList priceLookupStatements() {
    return {{QStringLiteral("look-up (StokDB1)"), priceLookupSql(),
             priceLookupBindings(QStringLiteral("8690000000001"), QStringLiteral("Merkez Depo"))}};
}

} // namespace mirvak
