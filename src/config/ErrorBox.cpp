#include "config/ErrorBox.h"

#include <QApplication>
#include <utility>

namespace mirvak {

namespace {

BoxHook& hook() {
    static BoxHook installed;
    return installed;
}

QMessageBox::StandardButton present(QWidget* parent, const BoxRequest& request, QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
    if (hook())
        return hook()(request);
    QMessageBox box(icon, request.caption, request.text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

BoxHook setBoxHook(BoxHook next) { return std::exchange(hook(), std::move(next)); }

QString applicationTitle() { return QStringLiteral("MIRVAK"); }

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showError(QWidget* parent, const QString& message) {
    present(parent, {BoxRequest::Kind::Error, applicationTitle(), errorBoxText(message)}, QMessageBox::Critical,
            QMessageBox::Ok, QMessageBox::Ok);
}

void showNotice(QWidget* parent, const QString& text) {
    present(parent, {BoxRequest::Kind::Information, applicationTitle(), text}, QMessageBox::NoIcon,
            QMessageBox::Ok, QMessageBox::Ok);
}

bool askYesNo(QWidget* parent, const QString& title, const QString& text) {
    return present(parent, {BoxRequest::Kind::Question, title, text}, QMessageBox::NoIcon,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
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
