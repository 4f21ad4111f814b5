#pragma once

#include <QString>
#include <QStringList>

namespace mirvak {

// Where the terminal and mirvak-cli keep their files. One rule for both programs:
// - Installed (the executable in a bin/ folder with share/mirvak/ beside that folder, as the
//   package lays it out): the executable's folder is not the terminal's to write, so the settings
//   file mirvak.INI and the price snapshot live in $XDG_CONFIG_HOME/mirvak/ (~/.config/mirvak/
//   when XDG_CONFIG_HOME is not set), and the working directory is the terminal's data folder:
//   the report templates and the sound it lacks are copied into it from share/mirvak/.
// - Run from anywhere else (a build tree, a copied folder): the settings file beside the
//   terminal's executable, as ever.
// Either way the connection file, the templates, the sound and the scale file are those of the
// working directory.
class InstallPaths {
public:
    // The paths of the terminal whose executable is terminalExecutable (mirvak-cli passes the
    // terminal beside it), with the environment's XDG_CONFIG_HOME and HOME.
    static InstallPaths forTerminal(const QString& terminalExecutable);
    // The same with the two environment values given.
    static InstallPaths forTerminal(const QString& terminalExecutable, const QString& configHome,
                                    const QString& home);

    bool installed() const { return m_installed; }
    // The terminal's program settings file.
    const QString& settingsFile() const { return m_settingsFile; }
    // The folder of the shipped templates and sound: share/mirvak/ of an installed program, the
    // source tree's assets/ of a build; empty when neither is there.
    const QString& shippedFiles() const { return m_shippedFiles; }

    // Makes the settings file's folder when it is missing; throws AppError when it cannot.
    void makeSettingsFolder() const;

private:
    bool m_installed = false;
    QString m_settingsFile;
    QString m_shippedFiles;
};

// The files of the shipped folder that a working directory needs: the report templates and the
// sound of a look-up that found nothing, relative to the folder.
QStringList shippedFileNames();

// Copies each shipped file that folder lacks from the shipped folder, each written whole or not
// at all; a file that is there (a store's own template) is kept. Returns the names copied.
// Throws AppError naming the file when one cannot be read or written.
QStringList provideShippedFiles(const QString& shippedFolder, const QString& folder);

} // namespace mirvak
