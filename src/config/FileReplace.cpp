#include "config/FileReplace.h"

#include "config/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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

void writeFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write) {
    const auto fail = [&path](const QString& reason) { failWriting(path, reason); };
    refuseUnlessRegularFile(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    write(file);
    // A buffered write that fails (disk full, a size limit) shows only at the flush; the
    // temporary file is then dropped and the old file stays.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(reason);
    }
    if (!file.commit())
        fail(file.errorString());
}

} // namespace mirvak
