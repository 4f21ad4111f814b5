#include "data/FileIdentity.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace mirvak {

std::optional<FileIdentity> fileIdentity(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
#else
    // Windows names no file number through Qt: a replaced file shows in its creation time.
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return FileIdentity{0, quint64(info.birthTime().toMSecsSinceEpoch())};
#endif
}

} // namespace mirvak
