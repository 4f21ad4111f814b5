#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace mirvak {

class ManagerLock;

// The small prompt for the manager PIN: the digits hidden, "Tamam" tries them, a wrong PIN or a
// shut prompt is said in the dialog itself, "Vazgeç" (or Esc) gives up.
class PinDialog : public QDialog {
    Q_OBJECT
public:
    PinDialog(ManagerLock& lock, QWidget* parent = nullptr);

private:
    void tryPin();
    void sayBlocked();

    ManagerLock& m_lock;
    QLineEdit* PinEdit1 = nullptr;
    QLabel* PinMessage1 = nullptr;
};

// Whether a manager's action may go on: at once when the lock is open or no PIN is set,
// otherwise after a right PIN in the prompt.
bool managerMayAct(ManagerLock& lock, QWidget* parent);

} // namespace mirvak
