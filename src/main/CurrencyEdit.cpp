#include "main/CurrencyEdit.h"

#include <QLocale>

namespace mirvak {

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setValue(0.0);
}

void CurrencyEdit::setValue(double value) {
    m_value = value;
    setText(QLocale().toCurrencyString(value));
}

void CurrencyEdit::showNoValue() {
    m_value = 0.0;
    clear();
}

} // namespace mirvak
