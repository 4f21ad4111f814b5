/*
 * Scoped helpers for tests, each restoring on destruction what its constructor changed: the
 * message-box hook, the working directory, the file-size limit, and a listening socket that is
 * closed along with every connection it took. Free functions capture a command's output, deliver
 * posted events, type text and copy report templates.
 */
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextStream>
#include <csignal>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mirvak::test {

CommandOutcome runCommand(const std::function<int(QTextStream& out, QTextStream& err)>& command) {
    CommandOutcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.code = command(out, err);
    // QTextStream buffers its writes, so without these flushes the last text could still sit in
    // the streams when outcome is returned.
    out.flush();
    err.flush();
    return outcome;
}

BoxRecorder::BoxRecorder(QMessageBox::StandardButton answer) : m_answer(answer) {
    // setBoxHook hands back the hook it replaces, and the destructor puts that hook back, so
    // recorders nest. m_answer is read on each box, so answerWith changes the answers to later
    // boxes.
    m_previous = setBoxHook([this](const BoxRequest& request) {
        m_boxes.push_back(request);
        return m_answer;
    });
}

BoxRecorder::~BoxRecorder() {
    setBoxHook(std::move(m_previous));
}

WorkingDir::WorkingDir() : m_previous(QDir::currentPath()) {
    // m_dir is declared first, so the folder exists before it is made current. The destructor body
    // restores the old directory before m_dir removes the folder.
    QDir::setCurrent(m_dir.path());
}

WorkingDir::~WorkingDir() {
    QDir::setCurrent(m_previous);
}

void WorkingDir::writeFile(const QString& name, const QByteArray& content) const {
    QFile file(filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray WorkingDir::readFile(const QString& name) const {
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_previous);
    // Ignoring SIGXFSZ makes a write over the limit fail with an error instead of ending the
    // process; only the soft limit changes.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_previous;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

SilentServer::SilentServer() {
    m_descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so the kernel picks a free port, which getsockname
    // reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_descriptor < 0 || ::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_descriptor, 64) != 0 ||
        ::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        qFatal("cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
}

SilentServer::~SilentServer() {
    for (const int caller : m_callers)
        ::close(caller);
    ::close(m_descriptor);
}

bool SilentServer::waitForCaller(int timeoutMs) const {
    pollfd listening{m_descriptor, POLLIN, 0};
    return ::poll(&listening, 1, timeoutMs) == 1;
}

int SilentServer::callers() {
    // A zero timeout makes this loop accept every connection already waiting and stop at the first
    // poll that finds none.
    while (waitForCaller(0)) {
        const int caller = ::accept(m_descriptor, nullptr, nullptr);
        if (caller < 0)
            break;
        m_callers.push_back(caller);
    }
    return int(m_callers.size());
}

void deliverPendingEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void copyTemplates(const WorkingDir& dir, const QStringList& names) {
    for (const QString& name : names) {
        const QString target = dir.filePath(name);
        QDir().mkpath(QFileInfo(target).path());
        // QVERIFY2 fails the test with the name and returns, so the names after it are not copied.
        QVERIFY2(QFile::copy(QStringLiteral(MIRVAK_SOURCE_DIR "/assets/") + name, target), qPrintable(name));
    }
}

} // namespace mirvak::test
