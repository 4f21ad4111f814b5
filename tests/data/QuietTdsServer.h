/*
 * Plays the server side of a TDS login on a loopback port picked by the system, and serves one
 * client at a time on a background thread that the constructor starts and the destructor stops.
 * serve accepts a connection and hands it to talk. talk reads whole messages with readMessage and
 * answers through send: the pre-login and the login get fixed answers, and any other request gets
 * a bare done token. Once a non-login request holds SILENT, the rest of that connection is read
 * and dropped without an answer, while a new connection starts answering again. m_client is shared
 * with the destructor so that it can cut a blocked read.
 */
#pragma once

// A SQL Server stand-in reduced to what a login needs, on 127.0.0.1: it answers the pre-login and
// the login, acknowledges every later request with an empty result, and from the first request
// that holds the word SILENT on says nothing more, as a server that stops answering mid-run.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mirvak::test {

class QuietTdsServer {
public:
    QuietTdsServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves port 0, so bind takes a free port and getsockname reads it
        // back. The thread starts only after m_listener and m_port are set, because serve uses the
        // listener at once.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            qFatal("cannot listen on 127.0.0.1");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~QuietTdsServer() {
        // The order matters. m_stopping ends serve's loop, shutting down the listener makes a
        // blocked accept fail, and shutting down the current client makes a blocked recv in talk
        // return, so join can finish. The listener is closed only once the thread no longer uses
        // it.
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (const int client = m_client.load(); client >= 0)
            ::shutdown(client, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }

    QuietTdsServer(const QuietTdsServer&) = delete;
    QuietTdsServer& operator=(const QuietTdsServer&) = delete;

    quint16 port() const { return m_port; }

private:
    static constexpr char kPreLogin = 0x12;
    static constexpr char kLogin = 0x10;

    void serve() {
        while (!m_stopping) {
            // A failed accept, such as the one after the destructor's shutdown, ends the thread.
            // m_client holds the open socket only while talk runs and is -1 otherwise.
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            m_client = client;
            talk(client);
            m_client = -1;
            ::close(client);
        }
    }

    void talk(int client) {
        bool silent = false;
        for (;;) {
            char type = 0;
            QByteArray message;
            if (!readMessage(client, type, message))
                return;
            // Once silent, messages are still read to their end, so the client's request is taken
            // in but never answered. The loop ends only when the peer closes or the socket is shut
            // down.
            if (silent)
                continue;
            // Pre-login and login are matched by type before the SILENT check, so a login that
            // happens to hold the word is still answered.
            if (type == kPreLogin) {
                send(client, preLoginAnswer());
            } else if (type == kLogin) {
                send(client, loginAnswer());
            } else if (holdsSilent(message)) {
                silent = true;
            } else {
                send(client, done());
            }
        }
    }

    // The word as statement text (UTF-16) or as a bound value (UTF-16 or 8-bit).
    static bool holdsSilent(const QByteArray& message) {
        // The UTF-16 pattern is built with an explicit length of 12 because its zero bytes would
        // end a C string after the first letter. Little-endian order puts each zero after its
        // letter.
        return message.contains("SILENT") || message.contains(QByteArray("S\0I\0L\0E\0N\0T\0", 12));
    }

    static bool readExactly(int client, char* into, int size) {
        // recv may return fewer bytes than asked for, so the loop repeats. A return of 0 (peer
        // closed) or an error gives false.
        for (int done = 0; done < size;) {
            const ssize_t got = ::recv(client, into + done, size_t(size - done), 0);
            if (got <= 0)
                return false;
            done += int(got);
        }
        return true;
    }

    // A message is one or more packets: an 8-byte header (type, status with 1 on the last packet,
    // big-endian length with the header) and the payload.
    static bool readMessage(int client, char& type, QByteArray& message) {
        for (;;) {
            unsigned char header[8];
            if (!readExactly(client, reinterpret_cast<char*>(header), 8))
                return false;
            type = char(header[0]);
            // The length counts the 8-byte header, so header bytes 0x00 and 0x2a give 42 and a
            // 34-byte payload. The payloads of all packets are appended, and type ends up as the
            // last packet's type.
            const int length = (header[2] << 8) | header[3];
            QByteArray payload(length - 8, '\0');
            if (!readExactly(client, payload.data(), int(payload.size())))
                return false;
            message += payload;
            if (header[1] & 1)
                return true;
        }
    }

    static void send(int client, const QByteArray& payload) {
        QByteArray packet;
        // For example, the 13-byte done token makes a length of 21, written as 0x00 and 0x15 in
        // bytes 2 and 3. The status byte 0x01 marks this single packet as the last.
        const int length = int(payload.size()) + 8;
        packet.append(char(0x04)).append(char(0x01));
        packet.append(char(length >> 8)).append(char(length & 0xff));
        packet.append(4, '\0');
        packet[6] = 1;
        packet += payload;
        ::send(client, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
    }

    static QByteArray preLoginAnswer() {
        // Options VERSION and ENCRYPTION (not supported), then their data.
        QByteArray answer;
        answer.append(char(0x00)).append(char(0)).append(char(11)).append(char(0)).append(char(6));
        answer.append(char(0x01)).append(char(0)).append(char(17)).append(char(0)).append(char(1));
        answer.append(char(0xff));
        answer.append("\x0f\x00\x07\xd0\x00\x00", 6);
        answer.append(char(0x02));
        return answer;
    }

    static QByteArray loginAnswer() {
        const QString program = QStringLiteral("Quiet");
        QByteArray ack;
        ack.append(char(0x01));            // interface
        ack.append("\x74\x00\x00\x04", 4); // TDS 7.4
        ack.append(char(program.size()));
        ack.append(reinterpret_cast<const char*>(program.utf16()), program.size() * 2);
        ack.append("\x0f\x00\x07\xd0", 4);
        QByteArray answer;
        // The token's length is written low byte first, unlike the big-endian packet length. The
        // login answer then ends with the same done token that acknowledges later requests.
        answer.append(char(0xad)).append(char(ack.size() & 0xff)).append(char(ack.size() >> 8));
        answer += ack;
        return answer + done();
    }

    static QByteArray done() {
        QByteArray token(13, '\0');
        token[0] = char(0xfd);
        return token;
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<int> m_client{-1};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace mirvak::test
