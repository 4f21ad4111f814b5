#include "data/SocketDeadline.h"

#include <QByteArray>
#include <QDir>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace mirvak {

namespace {

// After the deadline the driver may still open sockets (a retry, the next address of a name), so
// the watch goes on shutting down new ones at this pace until the call has returned.
constexpr std::chrono::milliseconds kRepeat(100);

#ifdef Q_OS_LINUX
// The kernel's number of the socket behind a descriptor ("socket:[N]"), 0 when it is no socket.
quint64 socketInode(const QString& descriptor) {
    const QByteArray path = QByteArrayLiteral("/proc/self/fd/") + descriptor.toLatin1();
    char target[64];
    const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
    if (length <= 0)
        return 0;
    const QByteArray text(target, length);
    if (!text.startsWith("socket:[") || !text.endsWith(']'))
        return 0;
    return text.mid(8, text.size() - 9).toULongLong();
}

bool isInternetSocket(int descriptor) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    return address.ss_family == AF_INET || address.ss_family == AF_INET6;
}
#endif

bool sameSocket(const SocketId& a, const SocketId& b) {
    return a.descriptor == b.descriptor && a.inode == b.inode;
}

bool contains(const std::vector<SocketId>& sockets, const SocketId& socket) {
    return std::any_of(sockets.begin(), sockets.end(),
                       [&](const SocketId& s) { return sameSocket(s, socket); });
}

} // namespace

void shutDownSockets(const std::vector<SocketId>& sockets) {
#ifdef Q_OS_LINUX
    // Each socket is checked again right before: a descriptor closed and reused meanwhile is left alone.
    const std::vector<SocketId> current = internetSockets();
    for (const SocketId& socket : sockets)
        if (contains(current, socket))
            ::shutdown(socket.descriptor, SHUT_RDWR);
#else
    Q_UNUSED(sockets);
#endif
}

std::vector<SocketId> internetSockets() {
    std::vector<SocketId> sockets;
#ifdef Q_OS_LINUX
    const QStringList descriptors =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& descriptor : descriptors) {
        const quint64 inode = socketInode(descriptor);
        if (inode != 0 && isInternetSocket(descriptor.toInt()))
            sockets.push_back({descriptor.toInt(), inode});
    }
#endif
    return sockets;
}

SocketDeadline::SocketDeadline(std::chrono::milliseconds limit) : m_sockets(internetSockets()) {
    m_watcher = std::thread(&SocketDeadline::watch, this, std::chrono::steady_clock::now() + limit);
}

SocketDeadline::~SocketDeadline() {
    finish();
}

bool SocketDeadline::finish() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stop.notify_all();
    if (m_watcher.joinable())
        m_watcher.join();
    return m_expired;
}

std::vector<SocketId> SocketDeadline::openedSockets() const {
    std::vector<SocketId> opened;
    for (const SocketId& socket : internetSockets())
        if (!contains(m_sockets, socket))
            opened.push_back(socket);
    return opened;
}

void SocketDeadline::watch(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_mutex);
    if (m_stop.wait_until(lock, deadline, [this] { return m_stopped; }))
        return;
    m_expired = true;
    do {
        shutDownSockets(openedSockets());
    } while (!m_stop.wait_for(lock, kRepeat, [this] { return m_stopped; }));
}

} // namespace mirvak
