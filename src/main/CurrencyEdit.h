#pragma once

#include "main/FittingLineEdit.h"

#include <optional>

namespace mirvak {

// A display of a money amount in the system's regional currency format. A price that may not be
// shown reads as the missing-price text, on two lines where it needs them; an amount wider than
// the box is drawn smaller to stay whole.
class CurrencyEdit : public FittingLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    // The amount, or the missing-price text when there is none.
    void setPrice(const std::optional<double>& price);
    bool showsMissingPrice() const { return m_missing; }
    // An empty display, so that no earlier amount can be read as the current one.
    void showNoValue();

protected:
    bool wraps() const override { return m_missing; }

private:
    double m_value = 0.0;
    bool m_missing = false;
};

} // namespace mirvak
