/*
 * Produces the site check's two lines about the terminal's settings file, both in the "terminal"
 * group. The first comes from the file itself: whether it exists or could be made, whether other
 * accounts can read it, and whether its folder takes a new file. The second comes from the manager
 * PIN read from that same file. terminalSettingsCheck returns them in that order, file first.
 */
#include "app/TerminalCheck.h"

#include "config/PinHash.h"
#include "config/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace mirvak {

namespace {

using Verdict = CheckLine::Verdict;

const QString kGroup = QStringLiteral("terminal");

// The nearest folder that exists on the way to the file: where a missing file would be made.
QString nearestFolder(const QString& path) {
    QDir folder = QFileInfo(path).absoluteDir();
    while (!folder.exists() && folder.cdUp()) {
    }
    return folder.absolutePath();
}

CheckLine settingsFileLine(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo file(path);
    if (!file.exists()) {
        // A missing file is Ok when the folder that would hold it is writable. For example, a
        // missing ~/.config/mirvak/mirvak.INI counts as makeable when ~/.config exists and is
        // writable.
        const bool makeable = QFileInfo(nearestFolder(path)).isWritable();
        return {kGroup, QStringLiteral("settings file"), makeable ? Verdict::Ok : Verdict::Failed,
                makeable ? shown + QStringLiteral(": not there yet; every key has its default")
                         : shown + QStringLiteral(": not there, and its folder cannot be made")};
    }
    // status is zero-initialised. If stat fails, the permission test is skipped and the folder
    // test decides the line.
    struct stat status {};
    // Any of the read, write or execute bits for others gives the warning. This test runs before
    // the folder test, so a file readable by others reports the warning even when its folder
    // cannot be written.
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IRWXO))
        return {kGroup, QStringLiteral("settings file"), Verdict::Warning,
                shown + QStringLiteral(": every account can read it, and with it the PIN's hash; the next save "
                                       "by the terminal or mirvak-cli set-pin closes it (or: chmod o-rwx)")};
    // Saving replaces the file: the folder must take a new file, the file itself need not be writable.
    if (!QFileInfo(file.absolutePath()).isWritable())
        return {kGroup, QStringLiteral("settings file"), Verdict::Failed,
                shown + QStringLiteral(": its folder cannot be written; the terminal cannot save its settings")};
    return {kGroup, QStringLiteral("settings file"), Verdict::Ok, shown};
}

CheckLine managerPinLine(const ProgramSettings& settings) {
    const QString subject = QStringLiteral("manager PIN");
    // An empty hash means no PIN is set. It is a warning only on a kiosk and Ok otherwise.
    if (settings.yoneticiPin.isEmpty())
        return settings.kiosk
                   ? CheckLine{kGroup, subject, Verdict::Warning,
                               QStringLiteral("none on a kiosk: its manager's menus do not open; set one with "
                                              "mirvak-cli set-pin")}
                   : CheckLine{kGroup, subject, Verdict::Ok, QStringLiteral("none: the manager's actions ask nothing")};
    // The empty case returns first, so pinHashIsOutdated only ever sees a stored hash.
    if (pinHashIsOutdated(settings.yoneticiPin))
        return {kGroup, subject, Verdict::Warning,
                QStringLiteral("stored by an earlier version, which took PINs of 4 and 5 digits and hashed them "
                               "faster; set a PIN of 6 to 12 digits with mirvak-cli set-pin")};
    return {kGroup, subject, Verdict::Ok, QStringLiteral("set")};
}

} // namespace

std::vector<CheckLine> terminalSettingsCheck(const QString& settingsPath) {
    // The settings are read from the same path that the file line judges, so both lines describe
    // the same file.
    return {settingsFileLine(settingsPath), managerPinLine(ProgramSettings::read(settingsPath))};
}

} // namespace mirvak
