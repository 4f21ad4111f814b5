#include "support/StandInAnswers.h"

#include <QRegularExpression>

namespace mirvak::test {

int declaredWidth(const QString& statement, const QString& alias) {
    // The alias is followed by \b, so alias OzelKod does not match OzelKod2. For example,
    // "CAST(s.Kod AS VARCHAR(20)) AS Kod" yields 20 in any letter case, and a statement without
    // such a CAST yields 50.
    const QRegularExpression cast(QStringLiteral(R"(CAST\([\w.]+ AS varchar\((\d+)\)\) AS %1\b)").arg(alias),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = cast.match(statement);
    return match.hasMatch() ? match.captured(1).toInt() : 50;
}

namespace {

QList<TdsColumn> lookupColumns(const QString& statement) {
    QList<TdsColumn> columns;
    for (const char* name :
         {"Barkod", "Kod", "Aciklama", "Birim", "Miktar", "OzelKod", "OzelKod2", "OzelKod3", "OzelKod4",
          "OzelKod5", "Kdv", "Fiyat1", "Fiyat2", "Fiyat3", "KatSayi"})
        columns << TdsColumn{QString::fromLatin1(name), declaredWidth(statement, QString::fromLatin1(name))};
    return columns;
}

// A value as the server sends it: NULL stays NULL.
QString sent(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

} // namespace

TdsRows lookupRows(const QString& description, const QString& statement, const QString& price) {
    return {lookupColumns(statement),
            {{QStringLiteral("8690001"), QStringLiteral("1"), description, QStringLiteral("ADET"),
              QStringLiteral("5"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("10"),
              price, price, QString(), QStringLiteral("1")}}};
}

// The ozelKod entries are appended between miktar and kdv, so the row lines up with the fifteen
// columns only when ozelKod holds five entries.
TdsRows lookupRows(const StockRow& row, const QString& statement) {
    QStringList values{row.barkod, row.kod, row.aciklama, row.birim, sent(row.miktar)};
    for (const QString& code : row.ozelKod)
        values << code;
    values << sent(row.kdv) << sent(row.fiyat1) << sent(row.fiyat2) << sent(row.fiyat3) << sent(row.katSayi);
    return {lookupColumns(statement), {values}};
}

} // namespace mirvak::test
