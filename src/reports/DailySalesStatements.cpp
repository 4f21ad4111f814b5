#include "reports/DailySalesStatements.h"

#include "data/TurkishText.h"

namespace mirvak::dailysales {

using reportsql::Fragment;
using reportsql::joined;

// SQL Server reads the code column a list shows whole (see readWhole).
const SqlText kSalespersonList{
    readWhole(QStringLiteral("SELECT * FROM SATPLSKART"), {QStringLiteral("SATPLSKOD")}),
    QStringLiteral("SELECT * FROM SATPLSKART")};
const SqlText kStockGroupList{
    readWhole(QStringLiteral("SELECT * FROM STKGRUP"), {QStringLiteral("STKGRPKOD")}),
    QStringLiteral("SELECT * FROM STKGRUP")};

// The receipt's texts a report design shows, which SQL Server reads whole (see readWhole).
const QStringList kReceiptTexts{QStringLiteral("FATFISEVRAKNO1"), QStringLiteral("FATFISCARKOD"),
                                QStringLiteral("FATFISCARUNVAN"), QStringLiteral("FATFISSATKOD")};
const QStringList kLineTexts{QStringLiteral("FATHARSTKKOD"), QStringLiteral("FATHARSTKCINS"),
                             QStringLiteral("FATHARSTKBRM"), QStringLiteral("FATHAROZKOD1")};

const SqlText kDesignSample{
    readWhole(
        QStringLiteral("Select TOP 10 * FROM FATFIS Where FATFISTAR>=:pTarih1 AND FATFISTAR<=:pTarih2 "),
        kReceiptTexts),
    QStringLiteral(
        "Select * FROM FATFIS Where FATFISTAR>=date(:pTarih1) AND FATFISTAR<=date(:pTarih2)  LIMIT 10")};

namespace {

// The embedded database keeps dates as "YYYY-MM-DD" text: its twin compares the date part of
// the parameters.
const SqlText kHeaders{
    readWhole(QStringLiteral(
                  "Select * FROM FATFIS Where FATFISIPTALFLAG=0 AND FATFISIPTALFLAG=0 AND "
                  "FATFISTAR>=:pTarih1 AND FATFISTAR<=:pTarih2  AND (FATFISTIPI=:pTip OR FATFISTIPI='4') "),
              kReceiptTexts),
    QStringLiteral("Select * FROM FATFIS Where FATFISIPTALFLAG=0 AND FATFISIPTALFLAG=0 AND "
                   "FATFISTAR>=date(:pTarih1) AND FATFISTAR<=date(:pTarih2)  AND (FATFISTIPI=:pTip OR "
                   "FATFISTIPI='4') ")};
const SqlText kSalesOnly{QStringLiteral(" AND FATFISGCFLAG=2 "), QStringLiteral(" AND FATFISGCFLAG=2 ")};
const SqlText kReturnsOnly{QStringLiteral(" AND  FATFISIADEFLAG=1 "),
                           QStringLiteral(" AND  FATFISIADEFLAG=1 ")};
// The group and description travel as parameters instead of between quotes. The embedded
// database compares them by the Turkish case rules with both sides folded, as the server's
// Turkish case-insensitive collation does.

// The lines of a batch of receipts in one statement: read one receipt at a time, a report of N
// receipts sent N + 1 statements, each a round trip to the server, and the lines' share of the
// report's time went mostly into running them. Once the columns a report design reads are known,
// only those are read: a line has about a hundred columns, and turning each into a value took
// most of the time the lines took to read. The one-receipt text, for reference:
//   SELECT * From FATHAR Where FATHARREFNO=:pFisNO
SqlText linesOf(const QStringList& columns) {
    const QString text = QStringLiteral("SELECT ") +
                         (columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1Char(','))) +
                         QStringLiteral(" From FATHAR Where FATHARREFNO ") + reportsql::keyList() + QLatin1Char(' ');
    QStringList texts = kLineTexts;
    if (!columns.isEmpty())
        texts.removeIf([&columns](const QString& text) { return !columns.contains(text, Qt::CaseInsensitive); });
    return {readWhole(text, texts), text};
}
const SqlText kGroup{QStringLiteral("AND FATHAROZKOD1=:pGrup "),
                     QStringLiteral("AND ") + turkishFoldedSql(QStringLiteral("FATHAROZKOD1")) +
                         QStringLiteral("=") + turkishFoldedSql(QStringLiteral(":pGrup")) +
                         QStringLiteral(" ")};
const SqlText kDescription = twinsAgreeing(
    QStringLiteral(" AND  FATHARSTKCINS Like :pAciklama "),
    QStringLiteral(" AND  ") + turkishFoldedSql(QStringLiteral("FATHARSTKCINS")) + QStringLiteral(" Like ") +
        turkishFoldedSql(QStringLiteral(":pAciklama")) + QStringLiteral(" "));
// A header with a line filter set: only when one of its lines passes the filter, so that no
// receipt prints without a line. The line conditions follow, then the closing parenthesis.
const SqlText kHasMatchingLine{
    QStringLiteral(" AND EXISTS (SELECT 1 From FATHAR Where FATHARREFNO=FATFISREFNO "),
    QStringLiteral(" AND EXISTS (SELECT 1 From FATHAR Where FATHARREFNO=FATFISREFNO ")};
const SqlText kEndOfMatchingLine{QStringLiteral(") "), QStringLiteral(") ")};

SqlText typeFragment(const QString& type) {
    if (type == kSalesType)
        return kSalesOnly;
    if (type == kReturnsType)
        return kReturnsOnly;
    return {};
}

// The typed text matches as a prefix.
QString prefixPattern(const QString& text) {
    return text + QLatin1Char('%');
}

// The group and description conditions of the lines, with their values.
Fragment lineConditions(const LineFilter& filter) {
    Fragment result;
    result.text = joined({filter.group.isEmpty() ? SqlText{} : kGroup,
                          filter.description.isEmpty() ? SqlText{} : kDescription});
    if (!filter.group.isEmpty())
        result.bindings.emplace_back(QStringLiteral(":pGrup"), filter.group);
    if (!filter.description.isEmpty())
        result.bindings.emplace_back(QStringLiteral(":pAciklama"), prefixPattern(filter.description));
    return result;
}

} // namespace

bool LineFilter::isSet() const {
    return !group.isEmpty() || !description.isEmpty();
}

Fragment headerStatement(const HeaderFilter& filter, const LineFilter& lines) {
    const Fragment time = reportsql::timeFilter(filter.startTime, filter.endTime);
    const Fragment salesperson = reportsql::salespersonFilter(filter.salesperson);
    const Fragment matching = lines.isSet() ? lineConditions(lines) : Fragment{};
    Fragment result;
    result.text = joined({kHeaders, time.text, typeFragment(filter.type), salesperson.text});
    if (lines.isSet())
        result.text = joined({result.text, kHasMatchingLine, matching.text, kEndOfMatchingLine});
    result.bindings = reportsql::dateBindings(filter.from, filter.to);
    result.bindings.emplace_back(QStringLiteral(":pTip"), 11);
    for (const Fragment* part : {&time, &salesperson, &matching})
        result.bindings.insert(result.bindings.end(), part->bindings.begin(), part->bindings.end());
    return result;
}

Fragment lineStatement(const std::vector<qint64>& receiptNos, const LineFilter& filter, const QStringList& columns) {
    const Fragment conditions = lineConditions(filter);
    Fragment result;
    result.text = joined({linesOf(columns), conditions.text});
    result.bindings = reportsql::keyBindings(receiptNos);
    result.bindings.insert(result.bindings.end(), conditions.bindings.begin(), conditions.bindings.end());
    return result;
}

StatementList statements() {
    const HeaderFilter headers{reportsql::sampleDay(),  reportsql::sampleDay(),      QStringLiteral("08:00"),
                               QStringLiteral("20:00"), QStringLiteral("PERAKENDE"), QStringLiteral("01")};
    const LineFilter lines{QStringLiteral("GIDA"), QStringLiteral("SÜT")};
    return {{QStringLiteral("daily sales: salespeople"), kSalespersonList, {}},
            {QStringLiteral("daily sales: stock groups"), kStockGroupList, {}},
            reportsql::named(QStringLiteral("daily sales: receipts"), headerStatement(headers)),
            reportsql::named(QStringLiteral("daily sales: lines"), lineStatement({1, 2}, lines)),
            reportsql::named(QStringLiteral("daily sales: the lines' columns a design reads"),
                             lineStatement({1, 2}, lines,
                                           {QStringLiteral("FATHARREFNO"), QStringLiteral("FATHARSTKCINS"),
                                            QStringLiteral("FATHARTUTAR")})),
            {QStringLiteral("daily sales: design sample"), kDesignSample,
             reportsql::dateBindings(reportsql::sampleDay(), reportsql::sampleDay())}};
}

} // namespace mirvak::dailysales
