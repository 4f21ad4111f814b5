#include "main/PriceLookupStatements.h"
#include "params/ParamStatements.h"
#include "search/ProductSearchStatements.h"
#include "support/ShopFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace mirvak;

// Every statement the program sends to the embedded database prepares against the host schema:
// a column or table renamed on one side shows here, not in a shop.
class TestStatements : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_shop = std::make_unique<test::ShopFixture>(test::emptyShop()); }
    void cleanupTestCase() { m_shop.reset(); }
    void everySqliteStatementPreparesAgainstTheSchema_data();
    void everySqliteStatementPreparesAgainstTheSchema();

private:
    std::unique_ptr<test::ShopFixture> m_shop;
};

void TestStatements::everySqliteStatementPreparesAgainstTheSchema_data() {
    QTest::addColumn<QString>("statement");
    QTest::newRow("look-up") << priceLookupSql().sqlite;
    const std::pair<const char*, SearchField> fields[] = {{"text", SearchField::Text},
                                                          {"special code", SearchField::SpecialCode},
                                                          {"barcode", SearchField::Barcode}};
    for (const auto& [name, field] : fields) {
        QTest::addRow("search %s, prefix", name) << searchsql::sqlitePrefixFiltered(field);
        QTest::addRow("search %s, open start", name) << searchsql::sqliteOpenStartFiltered(field);
        QTest::addRow("search %s, emptied", name) << searchsql::sqliteFallback(field);
    }
    int step = 0;
    for (const SqlText& deletion : searchsql::stockCardDeletion())
        QTest::addRow("card deletion %d", ++step) << deletion.sqlite;
    for (const SqlText* list : {&paramsql::plsKart, &paramsql::kasaKart, &paramsql::depo, &paramsql::isyKart})
        QTest::addRow("%s", qPrintable(list->sqlite)) << list->sqlite;
}

void TestStatements::everySqliteStatementPreparesAgainstTheSchema() {
    QFETCH(QString, statement);
    QSqlQuery query(m_shop->connection.database());
    QVERIFY2(query.prepare(statement), qPrintable(query.lastError().text()));
}

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
