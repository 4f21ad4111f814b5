#include "backoffice/PriceChange.h"

namespace mirvak {

const SqlText& priceChangeSql() {
    // The terminal's reference text changes price number 2 whatever the screen shows:
    //   "UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=2  "
    // A pack or a second barcode shows a price of its own number, so that number is bound in
    // place of the 2 (which stays the number used when the product names none). The price
    // changes only while it holds the amount the dialog showed: a change another manager made in
    // between is not overwritten unseen.
    static const SqlText text{
        QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=:pFiyatNo "
                       "AND STKFIYTUTAR=:pEski  "),
        QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=:pFiyatNo "
                       "AND STKFIYTUTAR=:pEski  ")};
    return text;
}

// The amount replaced goes as a number, as it was read (a decimal arrives from ODBC as text).
SqlBindings priceChangeBindings(const QString& kod, int fiyatNo, double fiyat, const QVariant& replaced) {
    return {{QStringLiteral(":pFiyat"), fiyat},
            {QStringLiteral(":pKod"), kod},
            {QStringLiteral(":pFiyatNo"), fiyatNo},
            {QStringLiteral(":pEski"), replaced.toDouble()}};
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

StatementList priceChangeStatements() {
    const QString kod = QStringLiteral("STK00001");
    return {{QStringLiteral("price change: barcode's price number"), barcodePriceNumberSql(),
             {{QStringLiteral(":pBarkod"), QStringLiteral("8690000000001")}, {QStringLiteral(":pKod"), kod}}},
            {QStringLiteral("price change: current price"), currentPriceSql(),
             {{QStringLiteral(":pKod"), kod}, {QStringLiteral(":pFiyatNo"), kSalesPriceNumber}}},
            NamedStatement(QStringLiteral("price change (UPDATE STKFIYAT)"), priceChangeSql(),
                           priceChangeBindings(kod, kSalesPriceNumber, 24.9, 22.5))
                .changingData()};
}

} // namespace mirvak
