#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace mirvak {

// Replaces a file's whole content through a temporary file beside it that is renamed over the
// old one once complete, so that a reader finds either the old or the new content, never a cut
// one. Returns false when anything fails; the old file then stays as it was.
bool replaceFileContent(const QString& path, const QByteArray& bytes);

// Writes a file through a writer that streams into it, by the same rule: the new content goes to
// a temporary file beside the target, is flushed and checked, and only then renamed over the old
// file. A target that exists and is not a regular file (a folder, a device, a pipe) is refused
// and left as it is. Throws AppError "Dosya yazılamadı: <path>: <reason>"; the old file stays.
void writeFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write);

struct FileWrite {
    bool done = false;
    QString failure; // set when the file was written in place and that failed
};

// As replaceFileContent where the folder allows a temporary file; where it does not but the file
// itself may be written (a shop's shared folder often is so), the file is written in place and
// the count written checked. Only a failure in place says so: the old file is then cut.
FileWrite replaceOrRewriteFile(const QString& path, const QByteArray& bytes);

} // namespace mirvak
