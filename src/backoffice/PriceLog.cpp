/*
 * Keeps a log of price changes in a SQLite file and reads it back for a date range or as CSV.
 * PriceLog opens a LogFile for each call: record opens it writable, creating or extending the
 * table, and inserts one row; entries opens it read-only and maps its rows to PriceLogEntry.
 * LogFile checks the file kind and its integrity on open, and turns each SQL failure into an
 * AppError naming the path. It closes and unregisters its connection when it goes out of scope.
 */
#include "backoffice/PriceLog.h"

#include "config/AppError.h"
#include "config/FileReplace.h"

#include <QFileInfo>
#include <QDir>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QUuid>
#include <utility>

namespace mirvak {

namespace {

const QString kLogFileName = QStringLiteral("mirvak-fiyat.db");
const QString kStampFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
const QString kTable = QStringLiteral("FiyatDegisiklik");

// The log file opened for one piece of work on a connection of its own, closed afterwards, so
// that the window, the dialog and mirvak-cli never hold it between uses.
class LogFile {
public:
    // A fresh UUID names the connection, so LogFiles open at the same time never share or replace
    // a registered connection.
    LogFile(const QString& path, bool create) : m_path(path), m_name(QUuid::createUuid().toString()) {
        // SQLite would wait on a pipe for ever and write its journal beside a device.
        if (!isRegularFileOrMissing(path))
            fail(notARegularFileReason());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Both modes wait up to 5 seconds for another process's lock. A reading open also adds the
        // read-only option, so reading cannot create or change the file.
        db.setConnectOptions(create ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")
                                    : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY"));
        if (!db.open())
            fail(db.lastError());
        // Checked before the create statements, so nothing is written into a damaged file.
        checkIntegrity();
        if (create) {
            run(priceLogCreateSql(), {});
            // A table made without Aciklama is given the column, so inserts that bind :pAciklama
            // find it.
            if (!QSqlDatabase::database(m_name, false).record(kTable).contains(QStringLiteral("Aciklama")))
                run(priceLogAddDescriptionSql(), {});
        }
    }
    ~LogFile() {
        // The temporary handle is gone before removeDatabase runs. Queries returned by run must be
        // destroyed before this point, which entries ensures by declaring its query after the
        // file.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    QSqlQuery run(const QString& text, const std::vector<std::pair<QString, QVariant>>& bindings) {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        // Forward-only, because each result is read once, row by row.
        query.setForwardOnly(true);
        if (!query.prepare(text))
            fail(query.lastError());
        for (const auto& [name, value] : bindings)
            query.bindValue(name, value);
        if (!query.exec())
            fail(query.lastError());
        return query;
    }

private:
    // A damaged file (a power cut half-way through a write, a disk error) is found before the log
    // is read or written, and said: entries added to it could be lost with it.
    void checkIntegrity() {
        QSqlQuery check(QSqlDatabase::database(m_name, false));
        check.setForwardOnly(true);
        QStringList problems;
        // A failing check that SQLite reports as damage is kept as a problem to report; any other
        // failure is thrown as it is.
        if (!check.exec(priceLogIntegritySql())) {
            if (!isDamage(check.lastError()))
                fail(check.lastError());
            problems << check.lastError().text();
        }
        while (check.next())
            problems << check.value(0).toString();
        // A sound file answers with the single row "ok". Anything else, including no rows at all,
        // counts as damage, and at most the first three problems are shown.
        if (problems != QStringList{QStringLiteral("ok")})
            throw AppError(QStringLiteral("Fiyat değişiklik kaydı (%1) bozuk; dosyayı yedekten geri yükleyin ya da "
                                          "kenara alın: %2")
                               .arg(m_path, problems.mid(0, 3).join(QStringLiteral("; "))));
    }

    // SQLite's SQLITE_CORRUPT and SQLITE_NOTADB: the file is damaged or no database at all.
    static bool isDamage(const QSqlError& error) {
        return error.nativeErrorCode() == QLatin1String("11") || error.nativeErrorCode() == QLatin1String("26");
    }

    [[noreturn]] void fail(const QSqlError& error) const { fail(error.text()); }
    [[noreturn]] void fail(const QString& reason) const {
        throw AppError(QStringLiteral("Fiyat değişiklik kaydı (%1) kullanılamıyor: %2").arg(m_path, reason));
    }

    QString m_path;
    QString m_name;
};

QVariant optionalPrice(const std::optional<double>& price) {
    // A missing old price is bound as a null of double type, so the column receives NULL.
    return price ? QVariant(*price) : QVariant(QMetaType(QMetaType::Double));
}

QString csvAmount(const std::optional<double>& amount) {
    if (!amount)
        return {};
    // Turkish digits without grouping: 1234.5 gives "1234,50".
    QLocale locale(QLocale::Turkish, QLocale::Turkey);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(*amount, 'f', 2);
}

QString csvField(const QString& text) {
    // Quoted only when the text holds the separator, a quote or a newline; inner quotes are
    // doubled, so a"b becomes "a""b".
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

PriceLog::PriceLog(QString path) : m_path(std::move(path)) {}

void PriceLog::record(const PriceLogEntry& entry) const {
    LogFile file(m_path, true);
    file.run(priceLogInsertSql(), {{QStringLiteral(":pTarih"), entry.at.toString(kStampFormat)},
                                   {QStringLiteral(":pTerminal"), entry.terminal},
                                   {QStringLiteral(":pKod"), entry.kod},
                                   {QStringLiteral(":pFiyatNo"), entry.fiyatNo},
                                   {QStringLiteral(":pEski"), optionalPrice(entry.oldPrice)},
                                   {QStringLiteral(":pYeni"), entry.newPrice},
                                   {QStringLiteral(":pAciklama"), entry.aciklama}});
}

std::vector<PriceLogEntry> PriceLog::entries(const QDate& from, const QDate& to) const {
    // A missing file means nothing has been logged yet, and returning early avoids a read-only
    // open of a file that is not there.
    if (!QFileInfo::exists(m_path))
        return {};
    LogFile file(m_path, false);
    QSqlQuery query = file.run(priceLogSelectSql(),
                               {{QStringLiteral(":pTarih1"), from.startOfDay().toString(kStampFormat)},
                                {QStringLiteral(":pTarih2"), to.addDays(1).startOfDay().toString(kStampFormat)}});
    std::vector<PriceLogEntry> found;
    const QSqlRecord columns = query.record();
    // This is -1 when the file's table lacks Aciklama; such entries keep an empty description.
    const int description = columns.indexOf(QStringLiteral("Aciklama"));
    while (query.next()) {
        PriceLogEntry entry;
        entry.at = QDateTime::fromString(query.value(QStringLiteral("Tarih")).toString(), kStampFormat);
        entry.terminal = query.value(QStringLiteral("Terminal")).toString();
        entry.kod = query.value(QStringLiteral("StokKod")).toString();
        entry.fiyatNo = query.value(QStringLiteral("FiyatNo")).toInt();
        if (!query.value(QStringLiteral("EskiFiyat")).isNull())
            entry.oldPrice = query.value(QStringLiteral("EskiFiyat")).toDouble();
        entry.newPrice = query.value(QStringLiteral("YeniFiyat")).toDouble();
        if (description >= 0)
            entry.aciklama = query.value(description).toString();
        found.push_back(std::move(entry));
    }
    return found;
}

QString priceLogPathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).absoluteDir().filePath(kLogFileName);
}

QString thisTerminal() {
    return QSysInfo::machineHostName();
}

QString priceLogCsv(const std::vector<PriceLogEntry>& entries) {
    // Date and time go in separate columns, fields are separated by ';' and lines end with CRLF;
    // the description is not among the exported columns.
    QString text = QStringLiteral("Tarih;Saat;Terminal;Stok Kodu;Fiyat No;Eski Fiyat;Yeni Fiyat\r\n");
    for (const PriceLogEntry& entry : entries)
        text += QStringList{entry.at.toString(QStringLiteral("dd.MM.yyyy")), entry.at.toString(QStringLiteral("HH:mm:ss")),
                            csvField(entry.terminal), csvField(entry.kod), QString::number(entry.fiyatNo),
                            csvAmount(entry.oldPrice), csvAmount(entry.newPrice)}
                    .join(QLatin1Char(';')) +
                QStringLiteral("\r\n");
    return text;
}

} // namespace mirvak
