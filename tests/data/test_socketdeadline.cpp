#include "data/SocketDeadline.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace mirvak;
using namespace std::chrono_literals;

namespace {

// A blocking TCP client socket connected to the listener, which accepts (in the kernel) and
// never says a word.
int connectTo(const test::SilentServer& listener) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(listener.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// What a blocking read returns: 0 when the socket was shut down, -1 when its 20 s ran out (a
// guard against a hang only).
ssize_t blockingRead(int descriptor) {
    timeval limit{20, 0};
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char byte;
    return ::recv(descriptor, &byte, 1, 0);
}

} // namespace

class TestSocketDeadline : public QObject {
    Q_OBJECT

private slots:
    // The connection being made: sockets opened after the watch began are shut down at the deadline.
    void newSocketsAreShutDownAtTheDeadline() {
        SocketDeadline deadline(300ms);
        const int descriptor = connectTo(m_listener);
        QVERIFY(descriptor >= 0);
        QCOMPARE(blockingRead(descriptor), ssize_t(0)); // ended by the shutdown, not by its own limit
        QVERIFY(deadline.finish());
        ::close(descriptor);
    }

    // A call that returns in time keeps its connection, and the watch knows the sockets it opened.
    void callInTimeKeepsItsSockets() {
        SocketDeadline deadline(10s);
        const int descriptor = connectTo(m_listener);
        const std::vector<SocketId> opened = deadline.openedSockets();
        QVERIFY(!deadline.finish());
        QCOMPARE(opened.size(), std::size_t(1));
        QCOMPARE(opened.front().descriptor, descriptor);
        QVERIFY(::send(descriptor, "x", 1, MSG_NOSIGNAL) == 1);
        ::close(descriptor);
    }

private:
    test::SilentServer m_listener;
};

QTEST_GUILESS_MAIN(TestSocketDeadline)
#include "test_socketdeadline.moc"
