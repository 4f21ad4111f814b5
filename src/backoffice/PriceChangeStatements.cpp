#include "backoffice/PriceChange.h"

namespace mirvak {

const SqlText& priceChangeSql() {
    // The terminal's reference text changes price number 2 whatever the screen shows:
    //   "UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=2  "
    // A pack or a second barcode shows a price of its own number, so that number is bound in
    // place of the 2 (which stays the number used when the product names none).
    static const SqlText text{
        QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=:pFiyatNo  "),
        QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=:pFiyatNo  ")};
    return text;
}

SqlBindings priceChangeBindings(const QString& kod, int fiyatNo, double fiyat) {
    return {{QStringLiteral(":pFiyat"), fiyat}, {QStringLiteral(":pKod"), kod}, {QStringLiteral(":pFiyatNo"), fiyatNo}};
}

const SqlText& barcodePriceNumberSql() {
    static const SqlText text{
        QStringLiteral("SELECT TOP 1 STKBARFIYTIP, STKBARKATSAYI FROM STKBARKOD WHERE STKBARKOD=:pBarkod AND "
                       "STKBARSTKKOD=:pKod"),
        QStringLiteral("SELECT STKBARFIYTIP, STKBARKATSAYI FROM STKBARKOD WHERE STKBARKOD=:pBarkod AND "
                       "STKBARSTKKOD=:pKod LIMIT 1")};
    return text;
}

const SqlText& currentPriceSql() {
    static const SqlText text{
        QStringLiteral("SELECT TOP 1 STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=:pKod AND STKFIYNO=:pFiyatNo"),
        QStringLiteral("SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=:pKod AND STKFIYNO=:pFiyatNo LIMIT 1")};
    return text;
}

} // namespace mirvak
