#pragma once

#include <QLineEdit>

namespace mirvak {

// A display of a money amount in the system's regional currency format.
class CurrencyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    // An empty display, so that no earlier amount can be read as the current one.
    void showNoValue();

private:
    double m_value = 0.0;
};

} // namespace mirvak
