#include "config/FileReplace.h"

#include "config/AppError.h"

#include <QFileInfo>
#include <QSaveFile>

namespace mirvak {

namespace {

constexpr QIODevice::OpenMode kWriteMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

// Unbuffered, so that a short write (disk full, size limit) shows in write()'s count: a buffered
// QSaveFile loses it at commit() and would put a cut file in place of the old one.
bool writeAndCommit(QSaveFile& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

bool replaceFileContent(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(kWriteMode) && writeAndCommit(file, bytes);
}

FileWrite replaceOrRewriteFile(const QString& path, const QByteArray& bytes) {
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
    const auto fail = [&path](const QString& reason) {
        throw AppError(QStringLiteral("Dosya yazılamadı: %1: %2").arg(path, reason));
    };
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        fail(QStringLiteral("normal bir dosya değil"));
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
