#pragma once

#include "config/ErrorBox.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <functional>
#include <sys/resource.h>
#include <vector>

class QTextStream;

namespace mirvak::test {

// What a command of the command-line program returned and printed on its two streams.
struct CommandOutcome {
    int code = -1;
    QString out;
    QString err;
};

// Runs a command given streams of its own, as the command-line program gives it stdout and stderr.
CommandOutcome runCommand(const std::function<int(QTextStream& out, QTextStream& err)>& command);

// Records every box the program shows instead of showing it, and answers with a set button.
class BoxRecorder {
public:
    explicit BoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok);
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    void answerWith(QMessageBox::StandardButton answer) { m_answer = answer; }
    const QVector<BoxRequest>& boxes() const { return m_boxes; }
    int count() const { return int(m_boxes.size()); }
    QString lastText() const { return m_boxes.isEmpty() ? QString() : m_boxes.back().text; }
    void clear() { m_boxes.clear(); }

private:
    QVector<BoxRequest> m_boxes;
    QMessageBox::StandardButton m_answer;
    BoxHook m_previous;
};

// A temporary folder made the working directory for the test's lifetime.
class WorkingDir {
public:
    WorkingDir();
    ~WorkingDir();
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    void writeFile(const QString& name, const QByteArray& content) const;
    QByteArray readFile(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Keeps regular files of this process below a size, so that a write fails whoever runs the test
// (even root, for whom permissions do not stop a write).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// A TCP listener on 127.0.0.1 that the kernel completes connections for, and that never reads
// nor writes a byte: a server that accepts and never answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    quint16 port() const { return m_port; }
    // Waits until a caller's connection is waiting to be accepted (false after `timeoutMs`, which
    // only guards against a hang).
    bool waitForCaller(int timeoutMs = 10000) const;
    // How many callers have connected so far. Their connections are taken and kept open, never
    // read nor written: to the caller the server stays as silent as before.
    int callers();

private:
    int m_descriptor = -1;
    quint16 m_port = 0;
    std::vector<int> m_callers; // the connections taken by callers()
};

// Delivers the events already posted, and what they post in turn, without waiting for any
// timer: what a check that something did not happen waits for.
void deliverPendingEvents();

// Types the text into the widget one key at a time, as a keyboard does; unlike QTest::keyClicks it
// also types letters outside ASCII (Turkish ones).
void typeText(QWidget* widget, const QString& text);

// Copies the shipped report templates, named by their path under assets/ ("FRF/SatisRap.frf",
// "KasaRap.frf"), to the same path in the folder, as the terminal's installation has them.
void copyTemplates(const WorkingDir& dir, const QStringList& names);

} // namespace mirvak::test
