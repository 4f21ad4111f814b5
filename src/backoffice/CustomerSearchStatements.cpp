#include "backoffice/CustomerSearch.h"

#include "data/TurkishText.h"
#include "search/ProductSearch.h"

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

// SQLite otherwise takes the same text: a second first address makes it pick one instead of failing.
SqlText sameInBoth(const QString& text) {
    return {text, text};
}

} // namespace

QString customerPattern(const QString& typed) {
    const bool anywhere = typed.startsWith(QLatin1Char('*'));
    const QString searched = (anywhere ? typed.mid(1) : typed).left(kCustomerSearchLength);
    return (anywhere ? QStringLiteral("%") : QString()) + asciiUpper(searched) + QLatin1Char('%');
}

CustomerStatement customerSearch(CustomerField field, const QString& typed) {
    const bool code = field == CustomerField::Code;
    const QString select = QStringLiteral("Select ") + kSelectList;
    return {{select + (code ? kCodeFilter : kTitleFilter), select + (code ? kFoldedCodeFilter : kFoldedTitleFilter)},
            {{QStringLiteral(":pDesen"), customerPattern(typed)}}};
}

CustomerStatement allCustomers() {
    return {sameInBoth(QStringLiteral("Select ") + kSelectList + QStringLiteral("  ")), {}};
}

} // namespace mirvak
