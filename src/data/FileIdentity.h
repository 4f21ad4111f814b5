#pragma once

#include <QString>
#include <optional>

namespace mirvak {

// Which file a path names: the device and file number on Unix, so that a file replaced by a
// rename (a restore, a copy from the office) is told apart from the file that was opened, even
// though its path is the same.
struct FileIdentity {
    quint64 device = 0;
    quint64 file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at the path; none when there is no such file.
std::optional<FileIdentity> fileIdentity(const QString& path);

} // namespace mirvak
