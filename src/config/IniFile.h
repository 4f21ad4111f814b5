#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace mirvak {

// An INI file with the semantics of Windows private-profile files: section and key names
// compared without regard to case, values trimmed of surrounding blanks and cut to 2047
// characters, integers in decimal or 0x-hexadecimal, flags as integers. Text on disk is
// Windows-1254. Writes change the key's line in place (a missing key goes to the end of its
// section, a missing section to the end of the file) and reach the disk only through save(),
// which replaces the file atomically.
class IniFile {
public:
    // Reads the file when it exists; a missing file, or one that is no regular file (a pipe, a
    // device, a folder), reads as empty and is not created.
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    bool hasKey(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    // Writes the whole file through a temporary file renamed over the old one, for its owner (and
    // a shared folder's group) only, since the terminal's INI files hold its PIN's hash and its
    // database password; makes the file's folder when it is missing.
    // Throws AppError "Unable to write to <path>" when that cannot be done, a path that is no
    // regular file (a pipe, a device, a folder) among them.
    void save() const;

private:
    // One line of the file as read: its text and the line break that ended it, so that lines
    // the program does not change are written back exactly as they were.
    struct Line {
        QString text;
        QString ending;
    };

    std::optional<qsizetype> findKeyLine(const QString& section, const QString& key) const;
    std::optional<QString> rawValue(const QString& section, const QString& key) const;
    void appendLine(qsizetype position, const QString& text);

    QString m_path;
    QList<Line> m_lines;
};

} // namespace mirvak
