#include "data/HostSchema.h"

#include "config/AppError.h"
#include "data/TurkishText.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace mirvak {

namespace {

// Column definitions of one type, each name followed by the same declaration.
QStringList columns(const QStringList& names, const QString& declaration) {
    QStringList result;
    result.reserve(names.size());
    for (const QString& name : names)
        result << name + QLatin1Char(' ') + declaration;
    return result;
}

QString createTable(const QString& table, const QStringList& definitions) {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table + QStringLiteral(" (\n  ") +
           definitions.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
}

// Invoice headers: the columns the reports filter on and those the movements window shows.
QString fatfisTable() {
    QStringList definitions;
    definitions << QStringLiteral("FATFISREFNO INTEGER PRIMARY KEY");
    definitions << columns({QStringLiteral("FATFISTAR")}, QStringLiteral("TEXT"));  // YYYY-MM-DD
    definitions << columns({QStringLiteral("FATFISSAAT")}, QStringLiteral("TEXT")); // HH:MM:SS
    definitions << columns({QStringLiteral("FATFISTIPI"), QStringLiteral("FATFISGCFLAG"),
                            QStringLiteral("FATFISIADEFLAG"), QStringLiteral("FATFISIPTALFLAG")},
                           QStringLiteral("INTEGER DEFAULT 0"));
    definitions << columns({QStringLiteral("FATFISCARKOD"), QStringLiteral("FATFISCARUNVAN"),
                            QStringLiteral("FATFISEVRAKNO1"), QStringLiteral("FATFISOZKOD1"),
                            QStringLiteral("FATFISOZKOD2"), QStringLiteral("FATFISANADEPO"),
                            QStringLiteral("FATFISSATKOD")},
                           QStringLiteral("TEXT DEFAULT ''"));
    definitions << columns({QStringLiteral("FATFISKDVTUTARI"), QStringLiteral("FATFISARATOPLAM"),
                            QStringLiteral("FATFISGENTOPLAM"), QStringLiteral("FATFISGENINDTOP")},
                           QStringLiteral("REAL DEFAULT 0"));
    return createTable(QStringLiteral("FATFIS"), definitions);
}

// Of the embedded host alone: what a line's card says, kept by the triggers of lineCardStatements()
// so that the department report totals a range's lines by VAT group without looking each card up.
// FATHARSTKVAR is 1 while the line's card exists and 0 while it does not; FATHARSTKKDVNO is then
// the card's STKGENKDVNO (same affinity, so the same value) or NULL.
QStringList lineCardColumns() {
    return {QStringLiteral("FATHARSTKKDVNO INTEGER"), QStringLiteral("FATHARSTKVAR INTEGER")};
}

// What a line of code `code` takes from its card: the card is one row at most (STKKOD is the key).
QString lineCardValues(const QString& code) {
    return QStringLiteral("(FATHARSTKKDVNO, FATHARSTKVAR) = (SELECT max(STKGENKDVNO), count(*) FROM STKKART WHERE "
                          "STKKOD=%1)")
        .arg(code);
}

// Fills the lines made before the columns were kept (rows loaded in bulk, or a file of an earlier
// version), then keeps them as lines and cards are added, changed and deleted.
QStringList lineCardStatements() {
    const QString trigger = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ");
    const QString ofCard = QStringLiteral(
        "UPDATE FATHAR SET FATHARSTKKDVNO=NEW.STKGENKDVNO, FATHARSTKVAR=1 WHERE FATHARSTKKOD=NEW.STKKOD;");
    const QString noCard =
        QStringLiteral("UPDATE FATHAR SET FATHARSTKKDVNO=NULL, FATHARSTKVAR=0 WHERE FATHARSTKKOD=OLD.STKKOD;");
    return {
        QStringLiteral("UPDATE FATHAR SET ") + lineCardValues(QStringLiteral("FATHARSTKKOD")) +
            QStringLiteral(" WHERE FATHARSTKVAR IS NULL"),
        // The card triggers find a card's lines here.
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_FATHAR_STKKOD ON FATHAR (FATHARSTKKOD)"),
        trigger + QStringLiteral("FATHAR_STK_EKLE AFTER INSERT ON FATHAR BEGIN UPDATE FATHAR SET ") +
            lineCardValues(QStringLiteral("NEW.FATHARSTKKOD")) + QStringLiteral(" WHERE rowid=NEW.rowid; END"),
        trigger + QStringLiteral("FATHAR_STK_DEGISTIR AFTER UPDATE OF FATHARSTKKOD ON FATHAR BEGIN UPDATE FATHAR SET ") +
            lineCardValues(QStringLiteral("NEW.FATHARSTKKOD")) + QStringLiteral(" WHERE rowid=NEW.rowid; END"),
        // INSERT OR REPLACE of a card deletes the old row without its delete trigger; the new row,
        // of the same code, then gives its lines what it says.
        trigger + QStringLiteral("STKKART_FATHAR_EKLE AFTER INSERT ON STKKART BEGIN ") + ofCard + QStringLiteral(" END"),
        trigger + QStringLiteral("STKKART_FATHAR_DEGISTIR AFTER UPDATE OF STKKOD, STKGENKDVNO ON STKKART BEGIN ") +
            noCard + QLatin1Char(' ') + ofCard + QStringLiteral(" END"),
        trigger + QStringLiteral("STKKART_FATHAR_SIL AFTER DELETE ON STKKART BEGIN ") + noCard + QStringLiteral(" END"),
    };
}

// Invoice lines: the fixed field list of the movements window plus the columns the reports use.
QString fatharTable() {
    const QStringList integers = {
        QStringLiteral("FATHARREFNO"),  QStringLiteral("FATHARTIPI"),   QStringLiteral("FATHARGCFLAG"),
        QStringLiteral("FATHARKAYONC"), QStringLiteral("FATHARIADE"),   QStringLiteral("FATHARSIRANO"),
        QStringLiteral("FATHARKODTIP"), QStringLiteral("FATHARRB1"),    QStringLiteral("FATHARRB2"),
        QStringLiteral("FATHARRB3"),    QStringLiteral("FATHARRB4"),    QStringLiteral("FATHARRB5"),
        QStringLiteral("FATHAREKINT1"), QStringLiteral("FATHAREKINT2"), QStringLiteral("FATHAREFATFLAG")};
    const QStringList texts = {QStringLiteral("FATHARCARKOD"),    QStringLiteral("FATHARSTKKOD"),
                               QStringLiteral("FATHARDEPOKOD"),   QStringLiteral("FATHARBARKOD"),
                               QStringLiteral("FATHAROZDESKOD"),  QStringLiteral("FATHARBENZERKOD"),
                               QStringLiteral("FATHARPARTINO"),   QStringLiteral("FATHARMASMER"),
                               QStringLiteral("FATHARSERINO1"),   QStringLiteral("FATHARSERINO2"),
                               QStringLiteral("FATHARSATKOD"),    QStringLiteral("FATHARODEMEKOD"),
                               QStringLiteral("FATHARMUHKOD"),    QStringLiteral("FATHARSTKCINS"),
                               QStringLiteral("FATHARACIKLAMA"),  QStringLiteral("FATHARACIKLAMA1"),
                               QStringLiteral("FATHARACIKLAMA2"), QStringLiteral("FATHARACIKLAMA3"),
                               QStringLiteral("FATHAREKCHAR1"),   QStringLiteral("FATHAREKCHAR2"),
                               QStringLiteral("FATHARSTKBRM"),    QStringLiteral("FATHARDOVKOD"),
                               QStringLiteral("FATHARDOVTUR"),    QStringLiteral("FATHAROZKOD"),
                               QStringLiteral("FATHARFIYTIP"),    QStringLiteral("FATHAROZKOD1")};
    const QStringList dates = {QStringLiteral("FATHARTAR"), QStringLiteral("FATHARVADETAR"),
                               QStringLiteral("FATHAREKDATE1"), QStringLiteral("FATHAREKDATE2")};
    const QStringList amounts = {QStringLiteral("FATHARMIKTAR"),    QStringLiteral("FATHARMIKTAR2"),
                                 QStringLiteral("FATHARMIKTAR3"),   QStringLiteral("FATHARMIKTAR4"),
                                 QStringLiteral("FATHARMIKTAR5"),   QStringLiteral("FATHARFIYAT"),
                                 QStringLiteral("FATHARTUTAR"),     QStringLiteral("FATHARDOVTUTAR"),
                                 QStringLiteral("FATHARKDVYUZ"),    QStringLiteral("FATHARISKYUZ1"),
                                 QStringLiteral("FATHARISKYUZ2"),   QStringLiteral("FATHARISKYUZ3"),
                                 QStringLiteral("FATHARISKYUZ4"),   QStringLiteral("FATHARISKYUZ5"),
                                 QStringLiteral("FATHARISKYTUT1"),  QStringLiteral("FATHARISKYTUT2"),
                                 QStringLiteral("FATHARISKYTUT3"),  QStringLiteral("FATHARISKYTUT4"),
                                 QStringLiteral("FATHARISKYTUT5"),  QStringLiteral("FATHARISKGTUT1"),
                                 QStringLiteral("FATHARISKGTUT2"),  QStringLiteral("FATHARISKGTUT3"),
                                 QStringLiteral("FATHARISKGTUT4"),  QStringLiteral("FATHARISKGTUT5"),
                                 QStringLiteral("FATHARDIGERIND"),  QStringLiteral("FATHARTOPLAMIND"),
                                 QStringLiteral("FATHARKDVMATRAH"), QStringLiteral("FATHARKDVTUTAR"),
                                 QStringLiteral("FATHARTOPLAMTUT"), QStringLiteral("FATHARTOPLAMMAS"),
                                 QStringLiteral("FATHARNETTUTAR"),  QStringLiteral("FATHARNETFIYAT"),
                                 QStringLiteral("FATHARMALIYET"),   QStringLiteral("FATHAROTVMATRAH"),
                                 QStringLiteral("FATHAROTVORAN"),   QStringLiteral("FATHAROTVFIYAT"),
                                 QStringLiteral("FATHARTOPOTV"),    QStringLiteral("FATHAROTVTUTAR"),
                                 QStringLiteral("FATHARMUHYANIND"), QStringLiteral("FATHARMUHYANMAS"),
                                 QStringLiteral("FATHARDOVFIYAT"),  QStringLiteral("FATHAREBTEN"),
                                 QStringLiteral("FATHAREBTBOY"),    QStringLiteral("FATHAREBTYUK"),
                                 QStringLiteral("FATHAREBTHCM"),    QStringLiteral("FATHAREBTAGR"),
                                 QStringLiteral("FATHAREKTUT1"),    QStringLiteral("FATHAREKTUT2"),
                                 QStringLiteral("FATHAREKMIK1"),    QStringLiteral("FATHAREKMIK2"),
                                 QStringLiteral("FATHAREKDOVTUT1"), QStringLiteral("FATHAREKDOVTUT2"),
                                 QStringLiteral("FATHAREKORAN1"),   QStringLiteral("FATHAREKORAN2"),
                                 QStringLiteral("FATHARDOVKUR")};
    QStringList definitions;
    definitions << columns(integers, QStringLiteral("INTEGER DEFAULT 0"));
    definitions << columns(texts, QStringLiteral("TEXT DEFAULT ''"));
    definitions << columns(dates, QStringLiteral("TEXT"));
    definitions << columns(amounts, QStringLiteral("REAL DEFAULT 0"));
    definitions << lineCardColumns();
    return createTable(QStringLiteral("FATHAR"), definitions);
}

QString foldedIndex(const QString& name, const QString& table, const QString& column) {
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ") + name + QStringLiteral(" ON ") + table +
           QStringLiteral(" (") + turkishFoldedSql(column) + QLatin1Char(')');
}

// A trigram index of a table's folded texts, kept by triggers under the table's rowids. It keeps
// no text sizes (columnsize=0): they serve only ranking, which the search does not ask for. Filled
// from the table (folded by `fillFold`) when it is made, and only then, so running the statements
// again adds nothing.
QStringList trigramIndex(const QString& index, const QString& table, const QStringList& columns,
                         const FoldSql& fillFold) {
    QStringList folded;
    QStringList foldedNew;
    for (const QString& column : columns) {
        folded << fillFold(column);
        foldedNew << turkishFoldedSql(QStringLiteral("NEW.") + column);
    }
    const QString into = index + QStringLiteral("(rowid,") + columns.join(QLatin1Char(',')) + QStringLiteral(") ");
    const QString insertInto = QStringLiteral("INSERT INTO ") + into;
    // INSERT OR REPLACE on the table deletes the old row without its delete trigger unless
    // recursive triggers are on; a new row that takes the old rowid then replaces its entry.
    const QString insertNew = QStringLiteral("INSERT OR REPLACE INTO ") + into + QStringLiteral("VALUES (NEW.rowid,") +
                              foldedNew.join(QLatin1Char(',')) + QStringLiteral(");");
    const QString deleteOld = QStringLiteral("DELETE FROM ") + index + QStringLiteral(" WHERE rowid=OLD.rowid;");
    const QString trigger = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + index;
    // What the index gathers in memory before it writes a part of itself out: while it is filled,
    // 64 MB instead of 1 MB, so that it writes a few large parts and merges them less.
    const QString gathers = QStringLiteral("INSERT INTO ") + index + QLatin1Char('(') + index +
                            QStringLiteral(",rank) VALUES ('hashsize',%1)");
    return {
        QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS ") + index + QStringLiteral(" USING fts5(") +
            columns.join(QLatin1Char(',')) + QStringLiteral(", tokenize='trigram', columnsize=0)"),
        gathers.arg(64 << 20),
        // In rowid order: SQLite would rather read the rowids from an index of the column, in its
        // order, and every rowid below the one before makes the index write out what it holds
        // (on a million barcodes, most of the time the whole database takes to make).
        insertInto + QStringLiteral("SELECT rowid,") + folded.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
            table + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + index + QStringLiteral(") ORDER BY rowid"),
        gathers.arg(1 << 20),
        trigger + QStringLiteral("_EKLE AFTER INSERT ON ") + table + QStringLiteral(" BEGIN ") + insertNew +
            QStringLiteral(" END"),
        trigger + QStringLiteral("_SIL AFTER DELETE ON ") + table + QStringLiteral(" BEGIN ") + deleteOld +
            QStringLiteral(" END"),
        trigger + QStringLiteral("_DEGISTIR AFTER UPDATE OF ") + columns.join(QLatin1Char(',')) +
            QStringLiteral(" ON ") + table + QStringLiteral(" BEGIN ") + deleteOld + QLatin1Char(' ') + insertNew +
            QStringLiteral(" END"),
    };
}

// The names of the objects that statements create ("... IF NOT EXISTS <name> ...").
QStringList createdNames(const QStringList& statements) {
    static const QRegularExpression name(QStringLiteral("IF NOT EXISTS (\\w+)"));
    QStringList names;
    for (const QString& statement : statements)
        if (const QRegularExpressionMatch match = name.match(statement); match.hasMatch())
            names << match.captured(1);
    return names;
}

bool hasAll(QSqlDatabase& db, const QStringList& names) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name=:name"));
    for (const QString& name : names) {
        query.bindValue(QStringLiteral(":name"), name);
        if (!query.exec() || !query.next() || query.value(0).toInt() == 0)
            return false;
    }
    return true;
}

// Whether an existing table lacks the column (a file of an earlier version).
bool lacksColumn(QSqlDatabase& db, const QString& table, const QString& column) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(:table) WHERE name=:column"));
    query.bindValue(QStringLiteral(":table"), table);
    query.bindValue(QStringLiteral(":column"), column);
    return hasAll(db, {table}) && query.exec() && query.next() && query.value(0).toInt() == 0;
}

// Stock on hand sums the quantities of one card in one depot and direction from this index alone,
// on a file of an earlier version, whose movements are a rowid table in the order they were added.
QString stockIndexOfEarlierLayout() {
    return QStringLiteral("CREATE INDEX IF NOT EXISTS IX_STKHAR_STOK ON STKHAR "
                          "(STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR)");
}

} // namespace

QStringList companyTableStatements() {
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS STKKART (\n"
                       "  STKKOD TEXT NOT NULL PRIMARY KEY,\n"
                       "  STKCINSI TEXT,\n"
                       "  STKBIRIM TEXT,\n"
                       "  STKOZKOD1 TEXT DEFAULT '',\n"
                       "  STKOZKOD2 TEXT DEFAULT '',\n"
                       "  STKOZKOD3 TEXT DEFAULT '',\n"
                       "  STKOZKOD4 TEXT DEFAULT '',\n"
                       "  STKOZKOD5 TEXT DEFAULT '',\n"
                       "  STKGENKDVNO INTEGER\n"
                       ")"),
        // The barcode itself is not unique here: the look-up must cope with a barcode that two
        // cards share, so the table does not forbid it.
        QStringLiteral("CREATE TABLE IF NOT EXISTS STKBARKOD (\n"
                       "  STKBARKOD TEXT NOT NULL,\n"
                       "  STKBARSTKKOD TEXT NOT NULL,\n"
                       "  STKBARFIYTIP INTEGER,\n"
                       "  STKBARKATSAYI REAL DEFAULT 1\n"
                       ")"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS STKFIYAT (\n"
                       "  STKFIYSTKKOD TEXT NOT NULL,\n"
                       "  STKFIYITEMNO INTEGER,\n"
                       "  STKFIYNO INTEGER,\n"
                       "  STKFIYTUTAR REAL DEFAULT 0\n"
                       ")"),
        // The movements are kept in the order stock on hand reads them: a card's movements in a
        // depot and direction are one range of the table itself, quantities in ascending order.
        // STKHARNO tells equal movements apart; a row inserted without it is given a random one.
        // A file of an earlier version keeps its rowid table and its index of these columns
        // (stockIndexOfEarlierLayout()), which answers the same statements with the same sums.
        QStringLiteral("CREATE TABLE IF NOT EXISTS STKHAR (\n"
                       "  STKHARSTKKOD TEXT NOT NULL,\n"
                       "  STKHARANADEPO TEXT NOT NULL,\n"
                       "  STKHARGCFLAG INTEGER NOT NULL,\n"
                       "  STKHARMIKTAR REAL NOT NULL DEFAULT 0,\n"
                       "  STKHARNO INTEGER NOT NULL DEFAULT (random()),\n"
                       "  PRIMARY KEY (STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR, STKHARNO)\n"
                       ") WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS STKFIS (\n"
                       "  STKFISREFNO INTEGER PRIMARY KEY,\n"
                       "  STKFISTIPI INTEGER,\n"
                       "  STKFISTAR TEXT,\n"
                       "  STKFISEVRAKNO TEXT DEFAULT '',\n"
                       "  STKFISANADEPO TEXT DEFAULT '',\n"
                       "  STKFISCARKOD TEXT DEFAULT ''\n"
                       ")"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS STKGRUP (\n"
                       "  STKGRPKOD TEXT NOT NULL PRIMARY KEY,\n"
                       "  STKGRPADI TEXT,\n"
                       "  STKGRPADI2 TEXT,\n"
                       "  STKGRPADI3 TEXT\n"
                       ")"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS STKBIRIM (\n"
                       "  STKBIRIMKOD TEXT NOT NULL PRIMARY KEY,\n"
                       "  STKBIRIMAD TEXT,\n"
                       "  STKBIRIMCARPAN REAL DEFAULT 1,\n"
                       "  STKBIRIMBOLEN REAL DEFAULT 1\n"
                       ")"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS CARKART (\n"
                       "  CARKOD TEXT NOT NULL PRIMARY KEY,\n"
                       "  CARUNVAN TEXT,\n"
                       "  CAROZKOD1 TEXT DEFAULT '',\n"
                       "  CARVERDAIRE TEXT DEFAULT '',\n"
                       "  CARVERHESNO TEXT DEFAULT '',\n"
                       "  CARBORCTOP REAL DEFAULT 0,\n"
                       "  CARALACAKTOP REAL DEFAULT 0,\n"
                       "  CARBAKIYE REAL DEFAULT 0,\n"
                       "  CARYETKILI3 TEXT DEFAULT ''\n"
                       ")"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS ADRESLER (\n"
                       "  ADRKOD1 TEXT NOT NULL,\n"
                       "  ADRITEMNO INTEGER,\n"
                       "  ADRADRES1 TEXT DEFAULT '',\n"
                       "  ADRADRES2 TEXT DEFAULT '',\n"
                       "  ADRADRES3 TEXT DEFAULT '',\n"
                       "  ADRTEL1 TEXT DEFAULT '',\n"
                       "  ADRTEL2 TEXT DEFAULT '',\n"
                       "  ADRIL TEXT DEFAULT ''\n"
                       ")"),
        fatfisTable(),
        fatharTable(),
        QStringLiteral("CREATE TABLE IF NOT EXISTS KASAKART (\n"
                       "  KASKOD TEXT NOT NULL PRIMARY KEY\n"
                       ")"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS DEPO (\n"
                       "  DEPKOD TEXT NOT NULL PRIMARY KEY\n"
                       ")"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS ISYKART (\n"
                       "  ISYKOD TEXT NOT NULL PRIMARY KEY\n"
                       ")"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS SATPLSKART (\n"
                       "  SATPLSKOD TEXT NOT NULL PRIMARY KEY,\n"
                       "  SATPLSADI TEXT DEFAULT ''\n"
                       ")"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS PLSKART (\n"
                       "  PLSKOD TEXT NOT NULL PRIMARY KEY,\n"
                       "  PLSADI TEXT DEFAULT '',\n"
                       "  PLSTEL TEXT DEFAULT ''\n"
                       ")"),
        // The cash book; Tarih carries date and time ('YYYY-MM-DD HH:MM:SS').
        QStringLiteral("CREATE TABLE IF NOT EXISTS Kasa (\n"
                       "  Id INTEGER PRIMARY KEY,\n"
                       "  Tarih TEXT,\n"
                       "  IslemTuru TEXT DEFAULT '',\n"
                       "  CariKod TEXT DEFAULT '',\n"
                       "  Unvan TEXT DEFAULT '',\n"
                       "  Aciklama TEXT DEFAULT '',\n"
                       "  KasaAdi TEXT DEFAULT '',\n"
                       "  Gelir REAL DEFAULT 0,\n"
                       "  Gider REAL DEFAULT 0,\n"
                       "  KaynakId INTEGER,\n"
                       "  AktarilanTutar REAL DEFAULT 0\n"
                       ")"),
        // Voucher lines behind the cash book movements (FisNo = Kasa.KaynakId).
        QStringLiteral("CREATE TABLE IF NOT EXISTS StokKal (\n"
                       "  Id INTEGER PRIMARY KEY,\n"
                       "  FisNo INTEGER,\n"
                       "  StokKod TEXT DEFAULT '',\n"
                       "  StokAdi TEXT DEFAULT '',\n"
                       "  Miktar REAL DEFAULT 0,\n"
                       "  Birim TEXT DEFAULT '',\n"
                       "  Fiyat REAL DEFAULT 0,\n"
                       "  Tutar REAL DEFAULT 0\n"
                       ")"),
        // Special code 1 choices of the back office.
        QStringLiteral("CREATE TABLE IF NOT EXISTS OzelGrup1 (\n"
                       "  Id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                       "  OzelKod1 TEXT\n"
                       ")"),
    };
}

QStringList companyIndexStatements() {
    // Texts are matched by their Turkish folded form (see TurkishText.h): prefixes are ranges of
    // these expression indexes. Equality and ORDER BY use the plain (BINARY) ones.
    return QStringList{
        foldedIndex(QStringLiteral("IX_STKKART_STKCINSI_TR"), QStringLiteral("STKKART"), QStringLiteral("STKCINSI")),
        foldedIndex(QStringLiteral("IX_STKKART_STKKOD_TR"), QStringLiteral("STKKART"), QStringLiteral("STKKOD")),
        foldedIndex(QStringLiteral("IX_STKKART_STKOZKOD1_TR"), QStringLiteral("STKKART"), QStringLiteral("STKOZKOD1")),
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_STKKART_STKOZKOD2 ON STKKART (STKOZKOD2, STKKOD)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_STKBARKOD_STKBARKOD ON STKBARKOD (STKBARKOD)"),
        foldedIndex(QStringLiteral("IX_STKBARKOD_STKBARKOD_TR"), QStringLiteral("STKBARKOD"), QStringLiteral("STKBARKOD")),
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_STKBARKOD_STKBARSTKKOD ON STKBARKOD (STKBARSTKKOD)"),
        // Both price indexes carry the amount, so a price sub-select never reads the table.
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS IX_STKFIYAT_FIYNO ON STKFIYAT (STKFIYSTKKOD, STKFIYNO, STKFIYTUTAR)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_STKFIYAT_ITEMNO ON STKFIYAT (STKFIYSTKKOD, "
                       "STKFIYITEMNO, STKFIYTUTAR)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS IX_CARKART_CARKOD_NOCASE ON CARKART (CARKOD COLLATE NOCASE)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS IX_CARKART_CARUNVAN_NOCASE ON CARKART (CARUNVAN COLLATE NOCASE)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_ADRESLER_KOD ON ADRESLER (ADRKOD1, ADRITEMNO)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_FATFIS_TAR ON FATFIS (FATFISTAR)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_FATHAR_REFNO ON FATHAR (FATHARREFNO)"),
    } + lineCardStatements() + QStringList{
        // The department report totals a date range's lines by their cards' VAT group from this index
        // alone, a group after the other, without reading a line or a card and without sorting
        // them. Within a group, a day's lines come in receipt order, so each line's receipt is the
        // one the receipts' cursor is already on or one a little further.
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_FATHAR_KDV_TAR ON FATHAR (FATHARSTKVAR, FATHARSTKKDVNO, "
                       "FATHARTAR, FATHARTIPI, FATHARREFNO, FATHARSTKKOD, FATHARKDVTUTAR, FATHARTOPLAMTUT)"),
        QStringLiteral("DROP INDEX IF EXISTS IX_FATHAR_TAR_TUTAR"),
        QStringLiteral("DROP INDEX IF EXISTS IX_FATHAR_TAR_FIS"),
        QStringLiteral("DROP INDEX IF EXISTS IX_STKKART_KDVNO"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_Kasa_KasaAdi_Tarih ON Kasa (KasaAdi, Tarih)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_StokKal_FisNo ON StokKal (FisNo)"),
    };
}

// One trigram index per column: a column that holds none of the pattern's trigrams then answers
// at once, whatever the other columns hold.
QStringList companyTextIndexStatements(const FoldSql& fillFold) {
    return trigramIndex(QStringLiteral("STKKODARA"), QStringLiteral("STKKART"), {QStringLiteral("STKKOD")},
                        fillFold) +
           trigramIndex(QStringLiteral("STKCINSIARA"), QStringLiteral("STKKART"),
                        {QStringLiteral("STKCINSI")}, fillFold) +
           trigramIndex(QStringLiteral("STKOZKOD1ARA"), QStringLiteral("STKKART"),
                        {QStringLiteral("STKOZKOD1")}, fillFold) +
           trigramIndex(QStringLiteral("STKBARKODARA"), QStringLiteral("STKBARKOD"),
                        {QStringLiteral("STKBARKOD")}, fillFold);
}

QStringList companySchemaStatements() {
    return companyTableStatements() + companyIndexStatements() + companyTextIndexStatements();
}

void completeCompanySchema(QSqlDatabase& db, const std::function<void(const QString&)>& note) {
    QStringList statements = companyIndexStatements() + companyTextIndexStatements();
    if (lacksColumn(db, QStringLiteral("STKHAR"), QStringLiteral("STKHARNO")))
        statements.prepend(stockIndexOfEarlierLayout());
    if (!hasAll(db, {QStringLiteral("STKKART"), QStringLiteral("STKBARKOD")}) || hasAll(db, createdNames(statements)))
        return;
    QStringList added;
    if (lacksColumn(db, QStringLiteral("FATHAR"), QStringLiteral("FATHARSTKVAR")))
        for (const QString& column : lineCardColumns())
            added << QStringLiteral("ALTER TABLE FATHAR ADD COLUMN ") + column;
    note(QStringLiteral("Arama dizinleri hazırlanıyor (bir kez; büyük bir veritabanında birkaç dakika sürebilir): %1")
             .arg(db.databaseName()));
    QElapsedTimer timer;
    timer.start();
    createSchema(db, added + statements);
    note(QStringLiteral("Arama dizinleri hazır (%1 s)").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
}

QStringList masterTableStatements() {
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS KDVKISIM (\n"
                       "  KDVKISNO INTEGER,\n"
                       "  KDVKISORAN REAL,\n"
                       "  KDVKISACIKLAMA TEXT\n"
                       ")"),
    };
}

QStringList masterIndexStatements() {
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS IX_KDVKISIM_KDVKISNO ON KDVKISIM (KDVKISNO)")};
}

QStringList masterSchemaStatements() {
    return masterTableStatements() + masterIndexStatements();
}

void createSchema(QSqlDatabase& db, const QStringList& statements) {
    if (!db.transaction())
        throw AppError(QStringLiteral("Şema oluşturulamadı: ") + db.lastError().text());
    QSqlQuery query(db);
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            const QString message = query.lastError().text();
            db.rollback();
            throw AppError(QStringLiteral("Şema oluşturulamadı: %1\n%2").arg(message, statement));
        }
    }
    if (!db.commit()) {
        const QString message = db.lastError().text();
        db.rollback();
        throw AppError(QStringLiteral("Şema oluşturulamadı: ") + message);
    }
}

} // namespace mirvak
