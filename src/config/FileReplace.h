#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace mirvak {

// Whether a file may be written at the path: nothing is there yet, or a regular file (or a link to
// one). A folder, a device or a pipe is no file to replace: renaming over it would put a file in
// place of a device, and opening a pipe waits for a reader that never comes.
bool isRegularFileOrMissing(const QString& path);

// The reason the writers give for such a path: "normal bir dosya değil".
QString notARegularFileReason();

// Throws AppError "Dosya yazılamadı: <path>: normal bir dosya değil" unless isRegularFileOrMissing.
void refuseUnlessRegularFile(const QString& path);

// Replaces a file's whole content through a temporary file beside it that is renamed over the
// old one once complete, so that a reader finds either the old or the new content, never a cut
// one. Returns false when anything fails or the path is no regular file; the old file then stays
// as it was.
bool replaceFileContent(const QString& path, const QByteArray& bytes);

// As replaceFileContent for a file that holds a secret (a PIN's hash, a database password):
// whatever the umask, the new file may be read and written by its owner and, where its folder is
// shared with a group (the setgid bit, as the kiosk's folders are with the store's administrators
// in group mirvak), by that group; never by anybody else. A missing folder is made, for its owner
// only.
bool replacePrivateFileContent(const QString& path, const QByteArray& bytes);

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
// the count written checked. Only a failure in place says so: the old file is then cut. A path
// that is no regular file is refused with notARegularFileReason() as the failure.
FileWrite replaceOrRewriteFile(const QString& path, const QByteArray& bytes);

} // namespace mirvak
