/*
 * Turns what was typed in a search field into a ready statement and reads its rows. filteredSearch
 * makes the text a LIKE pattern, wayOf sorts the pattern by its shape, and the shape and field
 * pick a pair of dialect texts from a table built once per process; fallbackSearch picks the
 * department listing instead. searchRows runs either statement in the connection's dialect and
 * maps the result columns by name into SearchRow values. stockCardDeletion binds one stock code to
 * each deletion statement in turn.
 */
#include "search/ProductSearch.h"

#include "data/Connection.h"
#include "data/TurkishText.h"

#include "data/EntryText.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <functional>

namespace mirvak {

namespace {

const QString kPattern = QStringLiteral(":pDesen");
const QString kDepot = QStringLiteral(":pDepo");
const QString kDepartment = QStringLiteral(":pDepartman");

bool isWildcard(QChar c) {
    return c == QLatin1Char('%') || c == QLatin1Char('_');
}

bool beginsWithWildcard(const QString& pattern) {
    return !pattern.isEmpty() && isWildcard(pattern.front());
}

// What the trigram indexes need to find a text without reading the others.
bool holdsThreeLettersInARow(const QString& pattern) {
    // The length of the current run of non-wildcard characters, reset by each wildcard: "%SÜ%T%"
    // peaks at 2 and fails, while "%SÜT%" reaches 3.
    int run = 0;
    for (const QChar c : pattern) {
        run = isWildcard(c) ? 0 : run + 1;
        if (run == 3)
            return true;
    }
    return false;
}

// The SQLite ways of a filtered search, by the pattern's shape.
enum class Way { Prefix, OpenStart, Walk, Contains, LongContains };
// These must equal the counts of Way's and SearchField's enumerators, whose values index the
// tables below as field * kWays + way.
constexpr std::size_t kWays = 5;
constexpr std::size_t kFields = 3;

// "%" + a text without wildcards + "%", each character a whole one (the trigram index counts
// characters, not halves of a surrogate pair).
bool isPlainContains(const QString& pattern) {
    if (pattern.size() < 2 || !beginsWithWildcard(pattern) || pattern.back() != QLatin1Char('%'))
        return false;
    const QStringView between = QStringView(pattern).mid(1, pattern.size() - 2);
    return std::none_of(between.begin(), between.end(), [](QChar c) { return isWildcard(c) || c.isSurrogate(); });
}

// Traced on patterns as filteredSearch builds them: "SÜT%" is Prefix; "%S%" has no run of three
// and is Walk; "%SÜT%A%" has a wildcard inside its text and is OpenStart; "%SÜT%" is Contains, or
// LongContains once its inner text is longer than kLongContainsLetters.
Way wayOf(const QString& pattern) {
    if (!beginsWithWildcard(pattern))
        return Way::Prefix;
    if (!holdsThreeLettersInARow(pattern))
        return Way::Walk;
    if (!isPlainContains(pattern))
        return Way::OpenStart;
    return pattern.size() - 2 > searchsql::kLongContainsLetters ? Way::LongContains : Way::Contains;
}

const QString& sqliteFiltered(SearchField field, Way way) {
    switch (way) {
    case Way::Prefix:
        return searchsql::sqlitePrefixFiltered(field);
    case Way::OpenStart:
        return searchsql::sqliteOpenStartFiltered(field);
    case Way::Contains:
        return searchsql::sqliteContainsFiltered(field);
    case Way::LongContains:
        return searchsql::sqliteLongContainsFiltered(field);
    // Walk leaves the switch so that the function ends on a return whatever the switch does.
    case Way::Walk:
        break;
    }
    return searchsql::sqliteWalkFiltered(field);
}

// The texts of each form of statement, made to agree once: a keystroke only looks its form up.
const SqlText& filteredText(SearchField field, Way way) {
    // A function-local static, so the fifteen pairs are built on the first call only; a field's
    // SQL Server text is the same for all five ways, and only the SQLite text differs.
    static const std::array<SqlText, kFields * kWays> texts = [] {
        std::array<SqlText, kFields * kWays> all;
        for (std::size_t f = 0; f < kFields; ++f)
            for (std::size_t w = 0; w < kWays; ++w)
                all[f * kWays + w] = twinsAgreeing(searchsql::sqlServerFiltered(SearchField(f)),
                                                   sqliteFiltered(SearchField(f), Way(w)));
        return all;
    }();
    return texts[std::size_t(field) * kWays + std::size_t(way)];
}

const SqlText& fallbackText(SearchField field) {
    static const std::array<SqlText, kFields> texts = [] {
        std::array<SqlText, kFields> all;
        for (std::size_t f = 0; f < kFields; ++f)
            all[f] = twinsAgreeing(searchsql::sqlServerFallback(SearchField(f)), searchsql::sqliteFallback(SearchField(f)));
        return all;
    }();
    return texts[std::size_t(field)];
}

// A NULL column becomes no value rather than 0, so a missing price or VAT rate can be told apart
// from a zero one.
std::optional<double> optionalNumber(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

template <typename Result>
std::vector<SearchRow> readSearchRows(Result& query, const std::function<int(const QString&)>& indexOf) {
    // Columns are found by name once, before the loop, so the select list's order does not matter;
    // only these ten aliases are read, and OzelKod2 to OzelKod5 and Fiyat4 are ignored.
    const int kod = indexOf(QStringLiteral("Kod"));
    const int barkod = indexOf(QStringLiteral("Barkod"));
    const int aciklama = indexOf(QStringLiteral("Aciklama"));
    const int birim = indexOf(QStringLiteral("Birim"));
    const int ozelKod = indexOf(QStringLiteral("OzelKod"));
    const int kdv = indexOf(QStringLiteral("Kdv"));
    const int fiyat1 = indexOf(QStringLiteral("Fiyat1"));
    const int fiyat2 = indexOf(QStringLiteral("Fiyat2"));
    const int fiyat3 = indexOf(QStringLiteral("Fiyat3"));
    const int miktar = indexOf(QStringLiteral("Miktar"));
    std::vector<SearchRow> rows;
    while (query.next()) {
        SearchRow row;
        row.kod = query.value(kod).toString();
        row.barkod = query.value(barkod).toString();
        row.aciklama = query.value(aciklama).toString();
        row.birim = query.value(birim).toString();
        row.ozelKod = query.value(ozelKod).toString();
        row.kdv = optionalNumber(query.value(kdv));
        row.fiyat1 = optionalNumber(query.value(fiyat1));
        row.fiyat2 = optionalNumber(query.value(fiyat2));
        row.fiyat3 = optionalNumber(query.value(fiyat3));
        // Stock on hand is not optional: a NULL reads as 0.
        row.miktar = query.value(miktar).toDouble();
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

SearchStatement filteredSearch(SearchField field, const QString& typed, const QString& depot,
                               const QString& department) {
    // Control characters are dropped and the text is upper-cased by Turkish rules before the % is
    // appended, so every pattern ends in a wildcard, and an empty field gives "%", which wayOf
    // treats as a Walk.
    const QString pattern = turkishUpper(withoutControlCharacters(typed)) + QLatin1Char('%');
    SearchStatement statement{filteredText(field, wayOf(pattern)),
                              {{kDepot, textValue(depot)}, {kPattern, pattern}}};
    // The barcode field's texts have no department placeholder, so the department is bound only
    // for the other two fields.
    if (field != SearchField::Barcode)
        statement.bindings.emplace_back(kDepartment, textValue(department));
    return statement;
}

SearchStatement fallbackSearch(SearchField field, const QString& depot, const QString& department) {
    // Every fallback text, the barcode one included, filters by department, so both values are
    // always bound.
    return {fallbackText(field),
            {{kDepot, textValue(depot)}, {kDepartment, textValue(department)}}};
}

std::vector<std::pair<SqlText, SqlBindings>> stockCardDeletion(const QString& stockCode) {
    std::vector<std::pair<SqlText, SqlBindings>> statements;
    for (SqlText& text : searchsql::stockCardDeletion())
        statements.emplace_back(std::move(text), SqlBindings{{QStringLiteral(":pKOD"), stockCode}});
    return statements;
}

std::vector<SearchRow> searchRows(Connection& connection, const SearchStatement& statement) {
    if (connection.dialect() == Dialect::SqlServer) {
        // On SQL Server the column positions come from the ODBC statement itself, and all rows are
        // read before endRead is called on it.
        OdbcStatement& rows = connection.execReusedOnOdbc(statement.text, statement.bindings);
        std::vector<SearchRow> read = readSearchRows(rows, [&rows](const QString& name) { return rows.indexOf(name); });
        connection.endRead(rows);
        return read;
    }
    const std::shared_ptr<QSqlQuery> query = connection.execReused(statement.text, statement.bindings);
    std::vector<SearchRow> read = readSearchRows(*query);
    connection.endRead(*query);
    return read;
}

std::vector<SearchRow> readSearchRows(QSqlQuery& query) {
    const QSqlRecord record = query.record();
    return readSearchRows(query, [&record](const QString& name) { return record.indexOf(name); });
}

QString searchRowsText(int rows) {
    // A statement stops at kSearchRows rows, so a full list cannot show whether more matched, and
    // the status bar asks for a narrower search instead of giving a count.
    if (rows >= kSearchRows)
        return QStringLiteral("İlk %1 satır gösteriliyor: daha fazlası olabilir, aramayı daraltın.").arg(kSearchRows);
    return QStringLiteral("%1 satır").arg(rows);
}

} // namespace mirvak
