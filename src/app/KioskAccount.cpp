/*
 * Turns a root process on an installed terminal into the kiosk account. It looks the account up by
 * name, then drops supplementary groups, group id and user id in that order, and checks that root
 * cannot come back. Only then does it set HOME to the account's home.
 */
#include "app/KioskAccount.h"

#include "config/AppError.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace mirvak {

namespace {

[[noreturn]] void failSwitch(const char* step) {
    throw AppError(QStringLiteral("could not act as the kiosk user %1 (%2: %3)")
                       .arg(kKioskUser, QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

std::optional<QString> actForKioskUser(bool installed) {
    // When the terminal is not installed or the effective user is not root, there is nothing to
    // switch, and the caller keeps its own identity.
    if (!installed || ::geteuid() != 0)
        return std::nullopt;
    const QByteArray name = kKioskUser.toLocal8Bit();
    const passwd* account = ::getpwnam(name.constData());
    // A missing kiosk account is not an error: the command then acts for root.
    if (!account)
        return std::nullopt;
    const uid_t uid = account->pw_uid;
    const gid_t gid = account->pw_gid;
    const QByteArray home = account->pw_dir;
    // Groups first: after setuid() root's right to change them is gone.
    if (::initgroups(name.constData(), gid) != 0)
        failSwitch("initgroups");
    if (::setgid(gid) != 0)
        failSwitch("setgid");
    if (::setuid(uid) != 0)
        failSwitch("setuid");
    // If setuid(0) succeeds here, a saved root id survived the earlier switch.
    if (::setuid(0) == 0) // root must be gone for good
        throw AppError(QStringLiteral("could not act as the kiosk user %1: root's rights stayed").arg(kKioskUser));
    ::setenv("HOME", home.constData(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    return kKioskUser;
}

} // namespace mirvak
