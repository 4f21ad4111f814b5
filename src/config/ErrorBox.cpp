/*
 * Shows the program's message boxes with Turkish buttons and sends every box through one
 * replaceable hook. showError, showNotice and askYesNo each build a BoxRequest and hand it to
 * present(). present() calls the installed hook when there is one, and otherwise runs a modal
 * QMessageBox built by messageBoxFor(). guarded() runs a handler, turns an AppError or other
 * std::exception into an error box, and returns whether the handler finished.
 */
#include "config/ErrorBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <memory>
#include <utility>

namespace mirvak {

namespace {

// A function-local static, empty until setBoxHook() installs one; while it is empty, present()
// shows real boxes.
BoxHook& hook() {
    static BoxHook installed;
    return installed;
}

QMessageBox::StandardButton present(QWidget* parent, const BoxRequest& request) {
    if (hook())
        return hook()(request);
    const std::unique_ptr<QMessageBox> box = messageBoxFor(parent, request);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

} // namespace

// Returns the hook it replaced, so that a caller can put it back afterwards.
BoxHook setBoxHook(BoxHook next) { return std::exchange(hook(), std::move(next)); }

QString applicationTitle() { return QStringLiteral("MIRVAK"); }

QString errorBoxText(const QString& message) {
    // A full stop is added when the last character sorts after '.'. A letter, a digit, ':' or '?'
    // gets one, while '.', '!', ')' or a blank do not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

std::unique_ptr<QMessageBox> messageBoxFor(QWidget* parent, const BoxRequest& request) {
    const bool question = request.kind == BoxRequest::Kind::Question;
    const QMessageBox::Icon icon =
        request.kind == BoxRequest::Kind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    auto box = std::make_unique<QMessageBox>(icon, request.caption, request.text,
                                             question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                                             parent);
    // A question defaults to Yes, anything else to its single OK.
    box->setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    // The terminal speaks Turkish whatever the system's language or Qt's translations.
    for (const auto& [button, caption] :
         {std::pair{QMessageBox::Ok, "Tamam"}, std::pair{QMessageBox::Yes, "Evet"},
          std::pair{QMessageBox::No, "Hayır"}})
        if (QAbstractButton* shown = box->button(button))
            shown->setText(QString::fromUtf8(caption));
    return box;
}

void showError(QWidget* parent, const QString& message) {
    const QString text = errorBoxText(message);
    // The box goes with its OK; the program's error output (a service's journal) keeps it.
    qCritical().noquote() << applicationTitle() + QStringLiteral(": ") + text;
    present(parent, {BoxRequest::Kind::Error, applicationTitle(), text});
}

void showNotice(QWidget* parent, const QString& text) {
    present(parent, {BoxRequest::Kind::Information, applicationTitle(), text});
}

bool askYesNo(QWidget* parent, const QString& title, const QString& text) {
    // Any result but Yes counts as no, including what a hook returns.
    return present(parent, {BoxRequest::Kind::Question, title, text}) == QMessageBox::Yes;
}

bool guarded(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const AppError& error) {
        showError(parent, error.message());
    } catch (const std::exception& error) {
        showError(parent, QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace mirvak
