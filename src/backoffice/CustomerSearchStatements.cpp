#include "backoffice/CustomerSearch.h"

#include "data/TurkishText.h"

namespace mirvak {

namespace {

// Account code and title, the first address (ADRITEMNO 1) and the totals of each account.
const QString kSelectList =
    QStringLiteral(" CARKOD Kod,CARUNVAN as Unvan,"
                   "(SELECT ADRADRES1 FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as Adres1,"
                   "(SELECT ADRADRES2 FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as Adres2,"
                   "(SELECT ADRADRES3 FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as Adres3,"
                   "(SELECT ADRTEL1 FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as Telefon,"
                   "(SELECT ADRTEL2 FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as Gsm,"
                   "(SELECT ADRIL FROM ADRESLER Where ADRKOD1=ZEO.CARKOD AND ADRITEMNO=1)as Sehir,"
                   "CAROZKOD1 as Grup,CARVERDAIRE as Vdairesi,CARVERHESNO as Vno ,CARBORCTOP as Borc ,"
                   "CARALACAKTOP as Alacak,CARBAKIYE AS Bakiye,CARYETKILI3 AS Plasiyer from CARKART ZEO ");

const QString kCodeFilter = QStringLiteral("   Where ZEO.CARKOD Like :pDesen  ");
const QString kTitleFilter = QStringLiteral(" Where ZEO.CARUNVAN Like :pDesen  ");

// SQLite compares the column and the pattern folded by the Turkish case rules, as the server's
// Turkish collation does ("şeyma" finds "ŞEYMA"); its own LIKE folds ASCII letters only.
QString foldedFilter(const QString& leading, const QString& column) {
    return leading + QStringLiteral("Where ") + turkishFoldedSql(column) + QStringLiteral(" Like ") +
           turkishFoldedSql(QStringLiteral(":pDesen")) + QStringLiteral("  ");
}
const QString kFoldedCodeFilter = foldedFilter(QStringLiteral("   "), QStringLiteral("ZEO.CARKOD"));
const QString kFoldedTitleFilter = foldedFilter(QStringLiteral(" "), QStringLiteral("ZEO.CARUNVAN"));

// The account's texts, read whole from SQL Server (see readWhole).
const QStringList kCustomerTexts{QStringLiteral("CARKOD"),      QStringLiteral("CARUNVAN"),    QStringLiteral("ADRADRES1"),
                                 QStringLiteral("ADRADRES2"),   QStringLiteral("ADRADRES3"),   QStringLiteral("ADRTEL1"),
                                 QStringLiteral("ADRTEL2"),     QStringLiteral("ADRIL"),       QStringLiteral("CAROZKOD1"),
                                 QStringLiteral("CARVERDAIRE"), QStringLiteral("CARVERHESNO"), QStringLiteral("CARYETKILI3")};

// SQL Server reads the texts whole; SQLite otherwise takes the same text: a second first address
// makes it pick one instead of failing.
SqlText withTextsWhole(const QString& sqlServer, const QString& sqlite) {
    return twinsAgreeing(readWhole(sqlServer, kCustomerTexts), sqlite);
}

} // namespace

QString customerPattern(const QString& typed) {
    const bool anywhere = typed.startsWith(QLatin1Char('*'));
    const QString searched = (anywhere ? typed.mid(1) : typed).left(kCustomerSearchLength);
    return (anywhere ? QStringLiteral("%") : QString()) + turkishUpper(searched) + QLatin1Char('%');
}

CustomerStatement customerSearch(CustomerField field, const QString& typed) {
    const bool code = field == CustomerField::Code;
    const QString select = QStringLiteral("Select ") + kSelectList;
    return {withTextsWhole(select + (code ? kCodeFilter : kTitleFilter),
                           select + (code ? kFoldedCodeFilter : kFoldedTitleFilter)),
            {{QStringLiteral(":pDesen"), customerPattern(typed)}}};
}

CustomerStatement allCustomers() {
    const QString all = QStringLiteral("Select ") + kSelectList + QStringLiteral("  ");
    return {withTextsWhole(all, all), {}};
}

StatementList customerSearchStatements() {
    const CustomerStatement code = customerSearch(CustomerField::Code, QStringLiteral("120"));
    const CustomerStatement title = customerSearch(CustomerField::Title, QStringLiteral("*YILMAZ"));
    const CustomerStatement all = allCustomers();
    return {{QStringLiteral("customer search: code"), code.text, code.bindings},
            {QStringLiteral("customer search: title"), title.text, title.bindings},
            {QStringLiteral("customer search: all"), all.text, all.bindings}};
}

} // namespace mirvak
