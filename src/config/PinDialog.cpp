/*
 * Asks for the manager PIN in a modal dialog and leaves every decision to the shared ManagerLock:
 * the dialog passes each try to the lock, then shows what the lock answered. The field takes only
 * digits, at most twelve, and hides them. A wrong try clears the field and puts a red message
 * under it; while the lock reports a block, the message gives the seconds left. managerMayAct
 * skips the prompt when the lock is open or no PIN is set, and otherwise runs the dialog and
 * reports whether it was accepted.
 */
#include "config/PinDialog.h"

#include "config/ErrorBox.h"
#include "config/ManagerLock.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace mirvak {

PinDialog::PinDialog(ManagerLock& lock, QWidget* parent) : QDialog(parent), m_lock(lock) {
    setObjectName(QStringLiteral("PinDialog1"));
    setWindowTitle(applicationTitle());
    auto* column = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Yönetici PIN'i:"), this);
    prompt->setObjectName(QStringLiteral("PinPrompt1"));
    QFont big = prompt->font();
    // pixelSize() is -1 for a font sized in points, so max() gives at least 16 pixels: a -1 font
    // becomes 16, a 20-pixel font stays 20.
    big.setPixelSize(std::max(big.pixelSize(), 16));
    big.setBold(true);
    prompt->setFont(big);
    PinEdit1 = new QLineEdit(this);
    PinEdit1->setObjectName(QStringLiteral("PinEdit1"));
    PinEdit1->setEchoMode(QLineEdit::Password);
    PinEdit1->setMaxLength(12);
    // The pattern also matches the empty text, so clear() and erasing every digit are allowed,
    // while any key other than a digit is refused.
    PinEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), PinEdit1));
    PinEdit1->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    PinEdit1->setFont(big);
    PinMessage1 = new QLabel(this);
    PinMessage1->setObjectName(QStringLiteral("PinMessage1"));
    PinMessage1->setStyleSheet(QStringLiteral("color: #c00000;"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    // Ok goes to tryPin, not to accept, so a wrong PIN leaves the dialog open for another try.
    connect(buttons, &QDialogButtonBox::accepted, this, &PinDialog::tryPin);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(prompt);
    column->addWidget(PinEdit1);
    column->addWidget(PinMessage1);
    column->addWidget(buttons);
    setMinimumWidth(320);
    // A prompt opened while the lock is shut says so at once, before any digit is typed.
    if (m_lock.secondsBlocked() > 0)
        sayBlocked();
    PinEdit1->setFocus();
}

void PinDialog::tryPin() {
    const ManagerLock::Attempt attempt = m_lock.tryPin(PinEdit1->text());
    // Cleared after every try, whatever its outcome, so no digits stay in the field.
    PinEdit1->clear();
    if (attempt == ManagerLock::Attempt::Accepted)
        accept();
    else if (attempt == ManagerLock::Attempt::Blocked || m_lock.secondsBlocked() > 0)
        sayBlocked();
    else
        PinMessage1->setText(QStringLiteral("PIN yanlış."));
}

void PinDialog::sayBlocked() {
    // The seconds are read once, when this is called; the text is not refreshed as the block runs
    // down.
    PinMessage1->setText(
        QStringLiteral("Çok fazla yanlış PIN: %1 saniye bekleyin.").arg(m_lock.secondsBlocked()));
}

bool managerMayAct(ManagerLock& lock, QWidget* parent) {
    if (lock.isUnlocked() || !lock.hasPin())
        return true;
    // A local dialog: exec() blocks until Tamam with a right PIN, Vazgeç or Esc.
    PinDialog dialog(lock, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace mirvak
