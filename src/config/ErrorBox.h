#pragma once

#include "config/AppError.h"

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace mirvak {

// Every box the program shows goes through here, so that tests can answer or record them
// instead of blocking on a modal box.
struct BoxRequest {
    enum class Kind { Error, Information, Question };
    Kind kind;
    QString caption;
    QString text;
    // A question's default button: Yes unless a question that destroys data says No.
    QMessageBox::StandardButton defaultButton = QMessageBox::Yes;
};

using BoxHook = std::function<QMessageBox::StandardButton(const BoxRequest&)>;

// Installs a hook that receives every box instead of the screen; returns the previous hook.
BoxHook setBoxHook(BoxHook hook);

// The application title: caption of every error and notice box.
QString applicationTitle();

// The message as the standard error box shows it: a full stop is appended when the last
// character sorts after the full stop.
QString errorBoxText(const QString& message);

// The box a request is shown in: an error with the error icon and OK, a notice with OK and no
// icon, a question with Yes and No (Yes the default) and no icon; the buttons read "Tamam",
// "Evet" and "Hayır".
std::unique_ptr<QMessageBox> messageBoxFor(QWidget* parent, const BoxRequest& request);

// Standard error box: caption "MIRVAK", error icon, OK.
void showError(QWidget* parent, const QString& message);

// Plain notice: caption "MIRVAK", no icon, OK.
void showNotice(QWidget* parent, const QString& text);

// Yes/No confirmation with its own title, no icon, Yes the default; true when Yes.
bool askYesNo(QWidget* parent, const QString& title, const QString& text);
// The same with No the default, for a question whose Yes cannot be undone.
bool askYesNoDefaultNo(QWidget* parent, const QString& title, const QString& text);

// Runs a handler; an AppError (or any std::exception) it raises is shown in the standard error
// box. Returns false when the handler failed.
bool guarded(QWidget* parent, const std::function<void()>& handler);

} // namespace mirvak
