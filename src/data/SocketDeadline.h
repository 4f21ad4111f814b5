#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace mirvak {

// An internet socket (TCP or UDP, IPv4 or IPv6) of this process: its descriptor and the kernel's
// number for the socket behind it, so that a descriptor reused for another socket is never taken
// for it.
struct SocketId {
    int descriptor = -1;
    quint64 inode = 0;
};

// The internet sockets the process holds now (none where the system does not tell).
std::vector<SocketId> internetSockets();

// False where the system does not name a process's sockets (off Linux): no deadline can then end
// a wait, and a login to a server that accepts and says nothing waits as long as the driver does.
constexpr bool socketDeadlinesWork() {
#ifdef Q_OS_LINUX
    return true;
#else
    return false;
#endif
}

// Shuts down those of the sockets that are still open (not closed, not reused for another
// socket): a driver waiting on one of them gets an error at once, and closes it itself.
void shutDownSockets(const std::vector<SocketId>& sockets);

// A hard deadline for a network call that blocks inside a driver which does not keep its own
// time-outs (FreeTDS keeps its login time-out only while the TCP connection is being made). When
// the call has not returned in time, the watched sockets are shut down, not closed: the driver's
// wait then ends at once with an error, and its descriptors stay its own to close.
class SocketDeadline {
public:
    // Watches the internet sockets the process opens from now on: those of a connection being made,
    // including the ones a driver opens again while retrying.
    explicit SocketDeadline(std::chrono::milliseconds limit);
    ~SocketDeadline();
    SocketDeadline(const SocketDeadline&) = delete;
    SocketDeadline& operator=(const SocketDeadline&) = delete;

    // Stops the watch; true when the deadline had passed and the sockets were shut down.
    bool finish();
    // The internet sockets opened since the watch began that are still open.
    std::vector<SocketId> openedSockets() const;

private:
    void watch(std::chrono::steady_clock::time_point deadline);
    std::vector<SocketId> m_sockets; // the sockets held before the watch
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopped = false;
    bool m_expired = false;
    std::thread m_watcher;
};

} // namespace mirvak
