#pragma once

#include "data/Sql.h"
#include "main/PriceLookupStatements.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirvak {

class Connection;
class SnapshotFile;

// The entry text as the look-up searches for it: control characters dropped wherever they stand,
// then leading and trailing blanks removed, as a scanner may add them.
QString trimmedEntry(const QString& entry);

// One row of the look-up, in the columns the statement delivers. Numbers stay null when the
// database has none (a card without barcode names no price number, so it has no Fiyat1).
struct StockRow {
    QString barkod;
    QString kod;
    QString aciklama;
    QString birim;
    QVariant miktar;
    std::array<QString, 5> ozelKod;
    QVariant kdv;
    QVariant fiyat1;
    QVariant fiyat2;
    QVariant fiyat3;
    QVariant katSayi;

    // Fiyat1 as a customer may be shown it (see priceToShow): none when it is missing, not above
    // zero or not below the ceiling (`AzamiFiyat`).
    std::optional<double> price(double ceiling) const;
};

// The look-up on the shared connection. Its statement is kept prepared by the connection.
class PriceLookup {
public:
    explicit PriceLookup(Connection& connection);
    ~PriceLookup();
    PriceLookup(const PriceLookup&) = delete;
    PriceLookup& operator=(const PriceLookup&) = delete;

    // Runs the look-up and reads at most maxRows rows (all of them when maxRows is negative),
    // one by one, so that deciding "exactly one" never reads the whole result. Throws AppError
    // when the database fails.
    std::vector<StockRow> rows(const QString& text, const QString& depot, int maxRows);

    // The look-up of the entry field: the one row when exactly one row matches, nothing when
    // none or several do (the two are not told apart).
    std::optional<StockRow> singleProduct(const QString& text, const QString& depot);

    // While the host cannot be reached, the look-up answers from the snapshot at `path`, if there
    // is one yet. After the host failed, the next look-ups answer from the snapshot for a few
    // seconds before the host is asked again; for longer when the host kept the look-up waiting
    // before it failed (a connect time-out), so that not every scan waits as long.
    void useSnapshot(const QString& path);
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The clock the pauses are measured by (tests set their own).
    void setClock(Clock clock);
    // When the last look-up was answered from the snapshot: the time the snapshot was made.
    const std::optional<QDateTime>& answeredFromSnapshotOf() const { return m_snapshotTime; }

private:
    std::vector<StockRow> hostRows(const SqlBindings& bindings, int maxRows);
    // The host's rows, read once more on a new connection when the link went away under them.
    std::vector<StockRow> hostRowsRetried(const SqlBindings& bindings, int maxRows);
    std::optional<std::vector<StockRow>> snapshotRows(const SqlBindings& bindings, int maxRows);

    Connection& m_connection;
    std::unique_ptr<SnapshotFile> m_snapshot;
    std::optional<QDateTime> m_snapshotTime;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_hostAskedAgainAt; // the snapshot answers before it
};

} // namespace mirvak
