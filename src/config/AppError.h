#pragma once

#include <QString>
#include <stdexcept>

namespace mirvak {

// The program's one error type: database and file failures travel as AppError up to the
// handler guard, which shows them in the standard error box.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace mirvak
