#include "config/FileReplace.h"

#include <QSaveFile>

namespace mirvak {

bool replaceFileContent(const QString& path, const QByteArray& bytes) {
    // Unbuffered, so that a short write (disk full, size limit) shows in write()'s count: a buffered
    // QSaveFile loses it at commit() and would put a cut file in place of the old one.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() &&
           file.commit();
}

} // namespace mirvak
