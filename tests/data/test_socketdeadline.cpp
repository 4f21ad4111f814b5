#include "data/SocketDeadline.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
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

// How long a blocking read waits, in milliseconds; at most 20 s.
qint64 blockingReadTime(int descriptor) {
    timeval limit{20, 0};
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    QElapsedTimer timer;
    timer.start();
    char byte;
    ::recv(descriptor, &byte, 1, 0);
    return timer.elapsed();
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
        const qint64 waited = blockingReadTime(descriptor);
        QVERIFY(deadline.finish());
        ::close(descriptor);
        QVERIFY2(waited >= 250 && waited < 5000, qPrintable(QString::number(waited)));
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
