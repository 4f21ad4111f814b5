#pragma once

#include "config/ConnectionSettings.h"
#include "data/SocketDeadline.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;
class QTimer;

namespace mirvak {

class Connection;

// The local copy of what the look-up needs (cards, barcodes, prices, the depot's stock, VAT
// rates), kept so that the terminal still shows prices while the host database cannot be reached.
// It is always an SQLite file in the host schema's form, so the look-up's SQLite statement runs
// on it unchanged.

// The snapshot file beside the program settings file.
QString snapshotPathBeside(const QString& settingsPath);

struct SnapshotSummary {
    QDateTime madeAt;
    qint64 cards = 0;
    qint64 barcodes = 0;
    qint64 prices = 0;
    qint64 stockRows = 0;
};

// Copies the host's look-up tables with the depot's stock into a new file beside `path` and
// renames it over `path` once complete, so a reader finds the old snapshot or the new one, never
// a part. Stops early when `stop` becomes true. Throws AppError on failure (the old snapshot
// then stays).
SnapshotSummary writeSnapshot(Connection& host, const QString& depot, const QString& path,
                              const std::atomic<bool>* stop = nullptr);

// When the snapshot at `path` was made; invalid when there is none (or it cannot be read).
QDateTime snapshotMadeAt(const QString& path);

// How old a snapshot made at `madeAt` is at `now`, as the status bar says it: "az önce",
// "12 dk önce", "2 sa 5 dk önce", "3 gün önce".
QString snapshotAgeText(const QDateTime& madeAt, const QDateTime& now);

// The snapshot file opened read-only on the thread that uses it, opened again when a newer
// snapshot has been renamed into its place.
class SnapshotFile {
public:
    explicit SnapshotFile(QString path);
    ~SnapshotFile();
    SnapshotFile(const SnapshotFile&) = delete;
    SnapshotFile& operator=(const SnapshotFile&) = delete;

    const QString& path() const { return m_path; }
    // The open snapshot, or an invalid database when there is none yet (or it cannot be read).
    QSqlDatabase database();
    // When the open snapshot was made.
    const QDateTime& madeAt() const { return m_madeAt; }

private:
    void close();
    bool open();

    QString m_path;
    QString m_name;
    QDateTime m_fileTime; // the modification time of the file that is open
    QDateTime m_madeAt;
};

// Refreshes the snapshot on a thread of its own, at start and then every so many minutes, so a
// scan never waits for it. Each run opens its own host connection from the settings.
class SnapshotRefresher : public QObject {
    Q_OBJECT
public:
    explicit SnapshotRefresher(QString path, QObject* parent = nullptr);
    // Ends a running refresh and waits for it: a statement waiting on a server that has stopped
    // answering is ended at once (where the system names the connection's sockets: Linux), so
    // closing the terminal never waits for the server.
    ~SnapshotRefresher() override;

    // Refreshes shortly after and then every `minutes` minutes; 0 refreshes never. The depot is asked
    // for at the start of each run.
    void start(const ConnectionSettings& settings, std::function<QString()> depot, int minutes);
    bool isRefreshing() const;
    // Starts one refresh unless one is running.
    void refresh();

signals:
    void refreshed(const QDateTime& madeAt);
    void refreshFailed(const QString& message);

private:
    void finishThread();
    // Emits refreshFailed on the window thread; called by the refresh's thread.
    void failRefresh(const QString& message);

    QString m_path;
    ConnectionSettings m_settings;
    std::function<QString()> m_depot;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_hostMutex;
    std::vector<SocketId> m_hostSockets; // the running refresh's host connection
    QTimer* m_firstRefresh = nullptr; // "SnapshotFirstRefresh": shortly after start
    QTimer* m_period = nullptr;       // "SnapshotPeriod": every so many minutes
};

} // namespace mirvak
