#include "config/FileReplace.h"

#include "config/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#include <sys/stat.h>

namespace mirvak {

namespace {

constexpr QIODevice::OpenMode kWriteMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

// Unbuffered, so that a short write (disk full, size limit) shows in write()'s count: a buffered
// QSaveFile loses it at commit() and would put a cut file in place of the old one.
bool writeAndCommit(QSaveFile& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size() && file.commit();
}

// Owner only; the group too where the folder hands its group down to what is made in it.
mode_t privateModeIn(const QString& folder) {
    struct stat status {};
    const bool shared = ::stat(QFile::encodeName(folder).constData(), &status) == 0 && (status.st_mode & S_ISGID);
    return shared ? (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP) : (S_IRUSR | S_IWUSR);
}

bool makePrivateFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    const QFileInfo made(folder);
    return QDir().mkpath(made.absolutePath()) &&
           QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

[[noreturn]] void failWriting(const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("Dosya yazılamadı: %1: %2").arg(path, reason));
}

} // namespace

bool isRegularFileOrMissing(const QString& path) {
    const QFileInfo target(path);
    return !target.exists() || target.isFile();
}

QString notARegularFileReason() {
    return QStringLiteral("normal bir dosya değil");
}

void refuseUnlessRegularFile(const QString& path) {
    if (!isRegularFileOrMissing(path))
        failWriting(path, notARegularFileReason());
}

bool replaceFileContent(const QString& path, const QByteArray& bytes) {
    if (!isRegularFileOrMissing(path))
        return false;
    QSaveFile file(path);
    return file.open(kWriteMode) && writeAndCommit(file, bytes);
}

bool replacePrivateFileContent(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!isRegularFileOrMissing(path) || !makePrivateFolder(folder))
        return false;
    QSaveFile file(path);
    if (!file.open(kWriteMode))
        return false;
    // Set on the temporary file before any byte is in it; the rename keeps it.
    if (::fchmod(file.handle(), privateModeIn(folder)) != 0) {
        file.cancelWriting();
        return false;
    }
    return writeAndCommit(file, bytes);
}

FileWrite replaceOrRewriteFile(const QString& path, const QByteArray& bytes) {
    if (!isRegularFileOrMissing(path))
        return {false, notARegularFileReason()};
    {
        QSaveFile file(path);
        if (file.open(kWriteMode))
            return {writeAndCommit(file, bytes), {}};
    }
    // No temporary file could be made beside it: where the folder forbids one and the file itself
    // may be written, it is written in place (Qt does so only for a denied temporary file).
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(kWriteMode))
        return {false, {}};
    if (writeAndCommit(file, bytes))
        return {true, {}};
    return {false, QStringLiteral("klasöre geçici dosya yazılamadığından dosya yerinde yazıldı ve yarıda kaldı (%1)")
                       .arg(file.errorString())};
}

} // namespace mirvak

namespace mirvak {

namespace {

// Why a write failed. A write cut short by a full disk or a size limit leaves no reason behind
// ("Unknown error"): the system tells it on the next write only. So one more byte is tried on the
// temporary file, which is dropped anyway, and its error named (disk full, file too large).
QString writeFailure(QSaveFile& file) {
    QString reason = file.errorString();
#ifdef Q_OS_UNIX
    if (file.handle() >= 0) {
        const char probe = 0;
        errno = 0;
        if (::write(file.handle(), &probe, 1) < 0)
            reason = QString::fromLocal8Bit(std::strerror(errno));
    }
#endif
    return reason;
}

} // namespace

void writeFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write) {
    const auto fail = [&path](const QString& reason) { failWriting(path, reason); };
    refuseUnlessRegularFile(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    try {
        write(file);
    } catch (const AppError&) {
        // A writer that stops at its first failed write: the file's own failure says why.
        if (file.error() == QFileDevice::NoError)
            throw;
    }
    // A buffered write that fails (disk full, a size limit) shows only at the flush; the
    // temporary file is then dropped and the old file stays.
    if (file.error() != QFileDevice::NoError || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = writeFailure(file);
        file.cancelWriting();
        fail(reason);
    }
    if (!file.commit())
        fail(file.errorString());
}

} // namespace mirvak
