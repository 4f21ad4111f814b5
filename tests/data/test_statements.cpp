/*
 * Checks every host statement against the embedded database and its own bindings, using one shop
 * fixture for the whole run. The data functions add one row per statement carrying only its
 * position in hostStatements(). Each test fetches that index and reads the list again, so the list
 * must come back in the same order on every call.
 */
#include "app/StatementHomes.h"
#include "config/AppError.h"
#include "support/ShopFixture.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace mirvak;

// Every statement the program sends to the host, as the statements files list them: each
// compiles and runs on the embedded database with its sample values, and its placeholders are
// exactly the values it binds. A statements file that is not in the one list fails here.
class TestStatements : public QObject {
    Q_OBJECT

private slots:
    // Built once before any row runs, so every statement row shares this fixture's connection.
    void initTestCase() { m_shop = std::make_unique<test::ShopFixture>(test::lookupShop()); }
    void cleanupTestCase() { m_shop.reset(); }
    void everyStatementsFileIsListed();
    void everyStatementRunsOnTheEmbeddedDatabase_data();
    void everyStatementRunsOnTheEmbeddedDatabase();
    void placeholdersAreTheBoundValues_data();
    void placeholdersAreTheBoundValues();

private:
    std::unique_ptr<test::ShopFixture> m_shop;
};

namespace {

QSet<QString> placeholders(const QString& text) {
    // Counts a colon, a lowercase p, then letters or digits, so ":pId" is a placeholder and ":id"
    // is not; static so it compiles once.
    static const QRegularExpression placeholder(QStringLiteral(":p[A-Za-z0-9]+"));
    QSet<QString> names;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        names.insert(match.captured());
    return names;
}

QSet<QString> boundNames(const SqlBindings& bindings) {
    QSet<QString> names;
    for (const auto& binding : bindings)
        names.insert(binding.first);
    return names;
}

void addStatementRows() {
    QTest::addColumn<int>("index");
    const StatementList statements = hostStatements();
    for (int i = 0; i < int(statements.size()); ++i)
        QTest::addRow("%s", qPrintable(statements[size_t(i)].name)) << i;
}

} // namespace

void TestStatements::everyStatementsFileIsListed() {
    QSet<QString> onDisk;
    const QString src = QStringLiteral(MIRVAK_SOURCE_DIR "/src/");
    QDirIterator files(src, {QStringLiteral("*Statements.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        onDisk.insert(files.next().mid(src.size()));
    QSet<QString> listed;
    for (const StatementHome& home : statementHomes())
        listed.insert(QString::fromLatin1(home.file));
    QCOMPARE(listed, onDisk);

    QSet<QString> names;
    for (const NamedStatement& statement : hostStatements()) {
        QVERIFY2(!names.contains(statement.name), qPrintable(statement.name));
        names.insert(statement.name);
    }
}

void TestStatements::everyStatementRunsOnTheEmbeddedDatabase_data() {
    addStatementRows();
}

void TestStatements::everyStatementRunsOnTheEmbeddedDatabase() {
    QFETCH(int, index);
    const NamedStatement statement = hostStatements()[size_t(index)];
    if (statement.text.sqlite.isEmpty())
        QSKIP("sent to SQL Server only");
    Connection& connection = m_shop->connection;
    QSqlQuery query(connection.database());
    // Preparing first reports a syntax error in the database's own words; clear() then drops this
    // query before exec() runs the statement through the connection.
    QVERIFY2(query.prepare(statement.text.sqlite), qPrintable(query.lastError().text()));
    query.clear();
    try {
        connection.exec(statement.text, statement.sample);
    } catch (const AppError& failure) {
        QFAIL(qPrintable(failure.message()));
    }
}

void TestStatements::placeholdersAreTheBoundValues_data() {
    addStatementRows();
}

void TestStatements::placeholdersAreTheBoundValues() {
    QFETCH(int, index);
    const NamedStatement statement = hostStatements()[size_t(index)];
    for (const QString* text : {&statement.text.sqlServer, &statement.text.sqlite})
        if (!text->isEmpty())
            QCOMPARE(placeholders(*text), boundNames(statement.sample));
}

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
