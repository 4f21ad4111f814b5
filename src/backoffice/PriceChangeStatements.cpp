#include "backoffice/PriceChange.h"

namespace mirvak {

const SqlText& priceChangeSql() {
    static const SqlText text{
        QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=2  "),
        QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=:pFiyat Where STKFIYSTKKOD=:pKod AND STKFIYNO=2  ")};
    return text;
}

SqlBindings priceChangeBindings(const QString& kod, double fiyat) {
    return {{QStringLiteral(":pFiyat"), fiyat}, {QStringLiteral(":pKod"), kod}};
}

const SqlText& currentPriceSql() {
    static const SqlText text{
        QStringLiteral("SELECT TOP 1 STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=:pKod AND STKFIYNO=2"),
        QStringLiteral("SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=:pKod AND STKFIYNO=2 LIMIT 1")};
    return text;
}

StatementList priceChangeStatements() {
    return {{QStringLiteral("price change: current price"), currentPriceSql(),
             {{QStringLiteral(":pKod"), QStringLiteral("STK00001")}}},
            NamedStatement(QStringLiteral("price change (UPDATE STKFIYAT)"), priceChangeSql(),
                           priceChangeBindings(QStringLiteral("STK00001"), 24.9))
                .changingData()};
}

} // namespace mirvak
