#include "config/AppError.h"
#include "data/HostSchema.h"
#include "support/TestSupport.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace mirvak;

namespace {

QSet<QString> columnsOf(QSqlDatabase& db, const QString& table) {
    QSet<QString> names;
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (query.next())
        names.insert(query.value(1).toString());
    return names;
}

// Lists user tables in the order sqlite_master holds them. That order counts, since the twice-run
// test compares the two lists as ordered lists, not sets.
QStringList tableNames(QSqlDatabase& db) {
    QStringList names;
    QSqlQuery query(db);
    query.exec(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace

class TestHostSchema : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<test::WorkingDir>();
        // The connection is named so cleanup can remove it again before the next init adds the
        // same name.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
        m_db.setDatabaseName(m_dir->filePath(QStringLiteral("company.sqlite")));
        QVERIFY(m_db.open());
    }

    void cleanup() {
        m_db.close();
        // The handle is dropped before removeDatabase, because Qt warns when a connection is
        // removed while a QSqlDatabase still refers to it.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("schema"));
        // The directory goes last, once the database file inside it is closed.
        m_dir.reset();
    }

    // Every table and column the terminal's statements name must be there.
    void companySchemaHoldsTheContractColumns_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // The table name serves both as the row's tag and as its first column. The column list is
        // one space-separated string, so "STKFISTIPI" gives a single name.
        auto row = [](const char* table, const char* columns) {
            QTest::newRow(table) << QString::fromLatin1(table)
                                 << QString::fromLatin1(columns).split(QLatin1Char(' '));
        };
        row("STKKART",
            "STKKOD STKCINSI STKBIRIM STKOZKOD1 STKOZKOD2 STKOZKOD3 STKOZKOD4 STKOZKOD5 STKGENKDVNO");
        row("STKBARKOD", "STKBARKOD STKBARSTKKOD STKBARFIYTIP STKBARKATSAYI");
        row("STKFIYAT", "STKFIYSTKKOD STKFIYITEMNO STKFIYNO STKFIYTUTAR");
        row("STKHAR", "STKHARSTKKOD STKHARANADEPO STKHARGCFLAG STKHARMIKTAR STKHARNO");
        row("STKFIS", "STKFISTIPI");
        row("STKGRUP", "STKGRPKOD STKGRPADI STKGRPADI2 STKGRPADI3");
        row("STKBIRIM", "STKBIRIMKOD STKBIRIMAD STKBIRIMCARPAN STKBIRIMBOLEN");
        row("CARKART", "CARKOD CARUNVAN CAROZKOD1 CARVERDAIRE CARVERHESNO CARBORCTOP CARALACAKTOP CARBAKIYE "
                       "CARYETKILI3");
        row("ADRESLER", "ADRKOD1 ADRITEMNO ADRADRES1 ADRADRES2 ADRADRES3 ADRTEL1 ADRTEL2 ADRIL");
        row("FATFIS",
            "FATFISREFNO FATFISTAR FATFISSAAT FATFISTIPI FATFISGCFLAG FATFISIADEFLAG FATFISIPTALFLAG "
            "FATFISCARKOD FATFISOZKOD2 FATFISANADEPO FATFISSATKOD FATFISGENTOPLAM FATFISCARUNVAN "
            "FATFISEVRAKNO1 FATFISOZKOD1 FATFISKDVTUTARI FATFISARATOPLAM FATFISGENINDTOP");
        row("FATHAR",
            "FATHARREFNO FATHARSTKKOD FATHARSTKCINS FATHARTAR FATHARTIPI FATHAROZKOD1 FATHARKDVTUTAR "
            "FATHARTOPLAMTUT FATHARMIKTAR FATHARSTKBRM FATHARFIYAT FATHARTUTAR FATHARKDVYUZ "
            "FATHARISKYUZ1 FATHARTOPLAMIND FATHARFIYTIP FATHARDOVKUR FATHAREKDATE2");
        row("KASAKART", "KASKOD");
        row("DEPO", "DEPKOD");
        row("ISYKART", "ISYKOD");
        row("SATPLSKART", "SATPLSKOD");
        row("PLSKART", "PLSKOD");
        row("Kasa", "Id Tarih IslemTuru CariKod Unvan Aciklama KasaAdi Gelir Gider KaynakId AktarilanTutar");
        row("StokKal", "FisNo");
        row("OzelGrup1", "Id OzelKod1");
    }

    void companySchemaHoldsTheContractColumns() {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        // Built fresh for every data row, since init gives each row an empty database.
        createSchema(m_db, companySchemaStatements());
        const QSet<QString> present = columnsOf(m_db, table);
        // Only presence is checked, so extra columns pass. The message names table.column, so a
        // failing row shows which column is missing.
        for (const QString& column : columns)
            QVERIFY2(present.contains(column), qPrintable(table + QLatin1Char('.') + column));
    }

    // The movements window declares 98 line columns; the reports add the date and group code, and
    // the department report the card's VAT group and whether the card exists.
    void invoiceLinesCarryTheWholeFieldList() {
        createSchema(m_db, companySchemaStatements());
        // An exact count, 98 + 2 + 2, so adding or dropping any FATHAR column fails here.
        QCOMPARE(columnsOf(m_db, QStringLiteral("FATHAR")).size(), 102);
    }

    void masterSchemaHoldsTheVatGroups() {
        createSchema(m_db, masterSchemaStatements());
        // A set comparison, so KDVKISIM must hold exactly these three columns, in any order.
        QCOMPARE(columnsOf(m_db, QStringLiteral("KDVKISIM")),
                 (QSet<QString>{QStringLiteral("KDVKISNO"), QStringLiteral("KDVKISORAN"),
                                QStringLiteral("KDVKISACIKLAMA")}));
    }

    void runningTheSchemaTwiceChangesNothing() {
        createSchema(m_db, companySchemaStatements());
        const QStringList first = tableNames(m_db);
        // The second run must neither throw nor add, drop or reorder any table.
        createSchema(m_db, companySchemaStatements());
        QCOMPARE(tableNames(m_db), first);
    }

    // Any writer, through plain SQL, keeps the trigram indexes in step with the cards and barcodes,
    // and a second run of the schema neither fills them again nor loses a row.
    void triggersKeepTheTrigramIndexesInStep() {
        createSchema(m_db, companySchemaStatements());
        QSqlQuery query(m_db);
        // Returns the first column of every result row as text. A failed exec returns the error
        // text as the only element, so QCOMPARE prints the SQL error instead of an empty list.
        const auto rows = [&query](const QString& statement) {
            QStringList found;
            if (!query.exec(statement))
                return QStringList{query.lastError().text()};
            while (query.next())
                found << query.value(0).toString();
            return found;
        };
        QVERIFY(query.exec(QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKOZKOD1) VALUES "
                                          "('K1', 'İÇİM SÜT', 'GIDA'), ('K2', 'Pınar Ayran', NULL)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD) VALUES ('8690001', 'K1')")));
        // The expected texts are lowercased the Turkish way ('İÇİM' to 'içim', 'GIDA' to 'gıda').
        // K2's NULL special code stays NULL and shows as '-'. The index rows share the card's
        // rowid, which is why the joins use it.
        QCOMPARE(rows(QStringLiteral("SELECT K.STKKOD || '|' || C.STKCINSI || '|' || IFNULL(O.STKOZKOD1, '-') FROM "
                                     "STKKODARA AS K JOIN STKCINSIARA AS C ON C.rowid=K.rowid JOIN STKOZKOD1ARA "
                                     "AS O ON O.rowid=K.rowid ORDER BY K.rowid")),
                 (QStringList{QStringLiteral("k1|içim süt|gıda"), QStringLiteral("k2|pınar ayran|-")}));
        // REPLACE on K2's own rowid deletes and reinserts the card. The check after it requires
        // exactly one k2 index row, neither none nor two.
        QVERIFY(query.exec(QStringLiteral("INSERT OR REPLACE INTO STKKART (rowid, STKKOD, STKCINSI) VALUES "
                                          "((SELECT rowid FROM STKKART WHERE STKKOD='K2'), 'K2', 'ÇAY')")));
        QCOMPARE(rows(QStringLiteral("SELECT STKKOD FROM STKKODARA WHERE STKKOD LIKE 'k2'")), QStringList{QStringLiteral("k2")});
        QVERIFY(query.exec(QStringLiteral("UPDATE STKKART SET STKCINSI='ÇAYKUR' WHERE STKKOD='K2'")));
        QVERIFY(query.exec(QStringLiteral("DELETE FROM STKKART WHERE STKKOD='K1'")));
        QVERIFY(query.exec(QStringLiteral("UPDATE STKBARKOD SET STKBARKOD='8690777'")));
        // Rerunning the schema after the update and delete must not refill the index. Only
        // 'çaykur' remains: K1 left with its delete, and 'ÇAY' was replaced by the update.
        createSchema(m_db, companySchemaStatements());
        QCOMPARE(rows(QStringLiteral("SELECT STKCINSI FROM STKCINSIARA")), QStringList{QStringLiteral("çaykur")});
        QCOMPARE(rows(QStringLiteral("SELECT STKBARKOD FROM STKBARKODARA WHERE STKBARKOD LIKE '%777%'")),
                 QStringList{QStringLiteral("8690777")});
        // Deleting every barcode must empty its index as well. COUNT comes back through toString
        // as "0".
        QVERIFY(query.exec(QStringLiteral("DELETE FROM STKBARKOD")));
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM STKBARKODARA")), QStringList{QStringLiteral("0")});
    }

    // Movements written as any writer writes them, without a number: equal ones are all kept, and a
    // card's stock in a depot sums them in quantity order from one range of the table.
    void equalMovementsWithoutANumberAreAllKept() {
        createSchema(m_db, companySchemaStatements());
        QSqlQuery query(m_db);
        // Six rows; four match K1, Ambar and flag 1, two of those equal at 0.1, and none gives
        // STKHARNO. The insert must still succeed, so nothing unique may cover these columns.
        QVERIFY2(query.exec(QStringLiteral("INSERT INTO STKHAR (STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR) "
                                           "VALUES ('K1', 'Ambar', 1, 0.3), ('K1', 'Ambar', 1, 0.1), ('K1', 'Ambar', 1, 0.2), "
                                           "('K1', 'Ambar', 1, 0.1), ('K1', 'Ambar', 2, 0.1), ('K1', 'Depo', 1, 5)")),
                 qPrintable(query.lastError().text()));
        // Added in this order, 0.3 + 0.1 + 0.2 + 0.1 would end one bit above SQLite's sum of them in
        // ascending order.
        QVERIFY(query.exec(QStringLiteral("SELECT group_concat(STKHARMIKTAR, ' '), SUM(STKHARMIKTAR), (SELECT "
                                          "SUM(column1) FROM (VALUES (0.1), (0.1), (0.2), (0.3))) FROM STKHAR "
                                          "WHERE STKHARSTKKOD='K1' AND STKHARANADEPO='Ambar' AND STKHARGCFLAG=1")));
        QVERIFY(query.next());
        // The query has no ORDER BY, so this order comes only from how the table range is visited,
        // which must be ascending quantity.
        QCOMPARE(query.value(0).toString(), QStringLiteral("0.1 0.1 0.2 0.3"));
        // Compared bit for bit with SQLite's own sum of the ascending list. A failure prints 17
        // digits to show the last bit.
        QVERIFY2(query.value(1).toDouble() == query.value(2).toDouble(),
                 qPrintable(QString::number(query.value(1).toDouble(), 'g', 17)));
    }

    // The second statement is malformed. createSchema must throw AppError quoting it, and table A
    // from the first statement must not survive.
    void aRefusedStatementLeavesNothingBehind() {
        const QStringList statements = {QStringLiteral("CREATE TABLE A (X TEXT)"),
                                        QStringLiteral("CREATE TABLE (")};
        try {
            createSchema(m_db, statements);
            // Reached only if createSchema returned without throwing.
            QFAIL("no error for a broken statement");
        } catch (const AppError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("CREATE TABLE (")), qPrintable(error.message()));
        }
        QVERIFY(tableNames(m_db).isEmpty());
    }

private:
    // Owns the temporary directory holding company.sqlite; init makes a new one and cleanup resets
    // it.
    std::unique_ptr<test::WorkingDir> m_dir;
    QSqlDatabase m_db;
};

// Runs without a GUI application, since the tests touch only SQL.
QTEST_GUILESS_MAIN(TestHostSchema)
#include "test_hostschema.moc"
