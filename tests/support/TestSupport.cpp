#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <utility>

namespace mirvak::test {

BoxRecorder::BoxRecorder(QMessageBox::StandardButton answer) : m_answer(answer) {
    m_previous = setBoxHook([this](const BoxRequest& request) {
        m_boxes.push_back(request);
        return m_answer;
    });
}

BoxRecorder::~BoxRecorder() {
    setBoxHook(std::move(m_previous));
}

WorkingDir::WorkingDir() : m_previous(QDir::currentPath()) {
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

} // namespace mirvak::test
