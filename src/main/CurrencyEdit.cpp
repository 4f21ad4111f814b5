/*
 * Keeps the shown text and the held amount together: setValue formats local currency, setPrice
 * falls back to the missing-price text with a zero amount, and showNoValue blanks both.
 */
#include "main/CurrencyEdit.h"

#include "data/StoredPrice.h"

#include <QLocale>

namespace mirvak {

CurrencyEdit::CurrencyEdit(QWidget* parent) : FittingLineEdit(parent) {
    setValue(0.0);
}

void CurrencyEdit::setValue(double value) {
    m_value = value;
    m_missing = false;
    setText(QLocale().toCurrencyString(value));
}

void CurrencyEdit::setPrice(const std::optional<double>& price) {
    if (price) {
        setValue(*price);
        return;
    }
    m_value = 0.0;
    // This flag is what wraps() returns, so only the missing-price text may take a second line.
    m_missing = true;
    setText(kMissingPriceText);
}

void CurrencyEdit::showNoValue() {
    m_value = 0.0;
    m_missing = false;
    clear();
}

} // namespace mirvak
