#pragma once

#include <QLineEdit>
#include <optional>

class QFrame;

namespace mirvak {

// A calculator editor: the cashier types an amount or a sum ("20+10+10"), which becomes its
// result when committed (Enter or leaving the editor), or opens the drop-down calculator with
// the button at its right end and takes its result with "=".
class CalcEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget* parent = nullptr);

    // The amount shown: the value of the text, 0 when it is empty or no amount.
    double value() const;
    void setValue(double value);
    QAction* dropDownAction() const { return m_dropDown; }
    // The drop-down calculator, once it has been opened.
    QFrame* calculator() const { return m_calculator; }

signals:
    // A typed sum or a calculator result was taken as the new value.
    void valueCommitted(double value);

public slots:
    void showCalculator();

private:
    void commit();
    QFrame* buildCalculator();

    QAction* m_dropDown = nullptr;
    QFrame* m_calculator = nullptr;
    QLineEdit* m_display = nullptr;
};

} // namespace mirvak
