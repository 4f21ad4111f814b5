#pragma once

#include <QByteArray>
#include <QString>

namespace mirvak {

// Replaces a file's whole content through a temporary file beside it that is renamed over the
// old one once complete, so that a reader finds either the old or the new content, never a cut
// one. Returns false when anything fails; the old file then stays as it was.
bool replaceFileContent(const QString& path, const QByteArray& bytes);

} // namespace mirvak
