#include "config/FileReplace.h"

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
