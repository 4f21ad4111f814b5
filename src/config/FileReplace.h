#pragma once

#include <QByteArray>
#include <QString>

namespace mirvak {

// Replaces a file's whole content through a temporary file beside it that is renamed over the
// old one once complete, so that a reader finds either the old or the new content, never a cut
// one. Returns false when anything fails; the old file then stays as it was.
bool replaceFileContent(const QString& path, const QByteArray& bytes);

struct FileWrite {
    bool done = false;
    QString failure; // set when the file was written in place and that failed
};

// As replaceFileContent where the folder allows a temporary file; where it does not but the file
// itself may be written (a shop's shared folder often is so), the file is written in place and
// the count written checked. Only a failure in place says so: the old file is then cut.
FileWrite replaceOrRewriteFile(const QString& path, const QByteArray& bytes);

} // namespace mirvak
