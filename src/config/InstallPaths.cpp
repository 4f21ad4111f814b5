/*
 * Works out where the terminal keeps its settings file and where its shipped templates and sound
 * come from, then copies those shipped files into a working folder. forTerminal counts the program
 * as installed only when an existing share/mirvak folder sits beside a bin folder that holds the
 * executable. Otherwise the settings path comes from programSettingsPathFor and the shipped folder
 * falls back to the source tree's assets. provideShippedFiles takes that shipped folder and copies
 * each listed file the target lacks.
 */
#include "config/InstallPaths.h"

#include "config/AppError.h"
#include "config/FileReplace.h"
#include "config/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirvak {

namespace {

// share/mirvak/ beside the bin/ folder of an installed executable.
QString installedShippedFolder(const QString& executable) {
    const QDir bin = QFileInfo(executable).absoluteDir();
    // A folder not named bin gives an empty result, which forTerminal reads as not installed;
    // /opt/x/bin/mirvak leads to /opt/x/share/mirvak, kept only when it is a folder.
    if (bin.dirName() != QLatin1String("bin"))
        return {};
    const QString folder = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/mirvak")));
    return QFileInfo(folder).isDir() ? folder : QString();
}

// The assets of the source tree this program was built from, for a run from its build tree.
QString sourceShippedFolder() {
    // The path is fixed at build time; it counts only if that folder exists when the program runs.
    const QString folder = QStringLiteral(MIRVAK_SOURCE_ASSETS);
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

InstallPaths InstallPaths::forTerminal(const QString& terminalExecutable) {
    return forTerminal(terminalExecutable, qEnvironmentVariable("XDG_CONFIG_HOME"),
                       qEnvironmentVariable("HOME"));
}

InstallPaths InstallPaths::forTerminal(const QString& terminalExecutable, const QString& configHome,
                                       const QString& home) {
    InstallPaths paths;
    paths.m_shippedFiles = installedShippedFolder(terminalExecutable);
    // When installed, the settings path no longer depends on the executable's folder.
    paths.m_installed = !paths.m_shippedFiles.isEmpty();
    if (!paths.m_installed) {
        paths.m_settingsFile = programSettingsPathFor(terminalExecutable);
        paths.m_shippedFiles = sourceShippedFolder();
        return paths;
    }
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base directory rules say.
    const QString configFolder = QDir::isAbsolutePath(configHome)
                                     ? configHome
                                     : QDir(home).absoluteFilePath(QStringLiteral(".config"));
    // With configHome empty and home /home/k this gives /home/k/.config/mirvak/mirvak.INI;
    // cleanPath folds a trailing slash in configHome.
    paths.m_settingsFile = QDir::cleanPath(configFolder + QStringLiteral("/mirvak/mirvak.INI"));
    return paths;
}

void InstallPaths::makeSettingsFolder() const {
    const QString folder = QFileInfo(m_settingsFile).absolutePath();
    // mkpath also succeeds when the folder already exists, so only a real failure throws.
    if (!QDir().mkpath(folder))
        throw AppError(QStringLiteral("Unable to create %1").arg(QDir::toNativeSeparators(folder)));
}

QStringList shippedFileNames() {
    return {QStringLiteral("FRF/SatisRap.frf"), QStringLiteral("FRF/HesapRap.frf"),
            QStringLiteral("FRF/DepartmanRap.frf"), QStringLiteral("KasaRap.frf"),
            QStringLiteral("urunbulunamadi.wav")};
}

QStringList provideShippedFiles(const QString& shippedFolder, const QString& folder) {
    // Checked before the loop, so an empty shipped folder throws even when the target already has
    // every file.
    if (shippedFolder.isEmpty())
        throw AppError(QStringLiteral("The shipped report templates and sound are not installed"));
    const QDir source(shippedFolder);
    const QDir target(folder);
    QStringList copied;
    for (const QString& name : shippedFileNames()) {
        const QString destination = target.absoluteFilePath(name);
        // exists() is true for a folder as well, so anything at that name is left untouched and
        // not reported as copied.
        if (QFileInfo::exists(destination))
            continue;
        QFile original(source.absoluteFilePath(name));
        if (!original.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("Unable to read %1").arg(QDir::toNativeSeparators(original.fileName())));
        // Subfolders such as FRF are made first; replaceFileContent writes through a temporary
        // file, so a failed copy leaves no partial file.
        if (!QDir().mkpath(QFileInfo(destination).absolutePath()) ||
            !replaceFileContent(destination, original.readAll()))
            throw AppError(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(destination)));
        // If a later file throws, the names gathered so far are not returned, though those files
        // stay written.
        copied << name;
    }
    return copied;
}

} // namespace mirvak
