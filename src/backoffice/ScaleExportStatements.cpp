#include "backoffice/ScaleExport.h"

namespace mirvak {

const SqlText& scaleExportSql() {
    // SQL Server reads the columns the records use, the texts whole (see readWhole), ordered by the
    // code column itself: "*" beside the widened STKKOD would make "Order By STKKOD" ambiguous.
    // The text this replaces:
    //   SELECT * FROM STKKART JOIN STKBARKOD ON STKBARSTKKOD=STKKOD JOIN STKFIYAT ON
    //   STKFIYSTKKOD = STKKOD WHERE STKFIYITEMNO=2 AND STKFIYTUTAR>0 AND (STKBARKOD LIKE
    //   '27%' OR STKBARKOD LIKE '28%' OR STKBARKOD LIKE '29%') Order By STKKOD
    // A weighed card without a usable sales price is read too (its price empty, zero or worse), so
    // that the export can name it instead of leaving it out unseen.
    static const SqlText text{
        readWhole(QStringLiteral("SELECT STKKOD,STKBARKOD,STKCINSI,STKFIYTUTAR FROM STKKART JOIN STKBARKOD ON "
                                 "STKBARSTKKOD=STKKOD LEFT JOIN STKFIYAT ON STKFIYSTKKOD = STKKOD AND "
                                 "STKFIYITEMNO=2 WHERE (STKBARKOD LIKE '27%' OR STKBARKOD LIKE '28%' OR STKBARKOD "
                                 "LIKE '29%') Order By STKKART.STKKOD"),
                  {QStringLiteral("STKKOD"), QStringLiteral("STKBARKOD"), QStringLiteral("STKCINSI")}),
        // Only the columns the records use; several barcodes of one card in the order they were added.
        // A barcode begins with 27, 28 or 29 exactly when it lies in ['27', '2:') (':' follows '9'),
        // one range of the barcode index instead of three.
        QStringLiteral("SELECT STKKOD, STKBARKOD, STKCINSI, STKFIYTUTAR FROM STKBARKOD JOIN STKKART ON "
                       "STKBARSTKKOD=STKKOD LEFT JOIN STKFIYAT ON STKFIYSTKKOD = STKKOD AND STKFIYITEMNO=2 WHERE "
                       "STKBARKOD >= '27' AND STKBARKOD < '2:' "
                       "ORDER BY STKKOD, STKBARKOD.rowid")};
    return text;
}

StatementList scaleExportStatements() {
    return {{QStringLiteral("scale file (CASTerazi.PLU)"), scaleExportSql(), {}}};
}

} // namespace mirvak
