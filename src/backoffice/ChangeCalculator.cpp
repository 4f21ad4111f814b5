/*
 * Supplies the change calculator's arithmetic and amount formatting. Amounts are formatted and
 * parsed in the regional format, parsing falling back to a plain point. Expressions are read by a
 * small recursive-descent reader. Each number in an expression is parsed like a typed amount, so
 * "37,5+2*10" mixes regional numbers with the four operations and brackets.
 */
#include "backoffice/ChangeCalculator.h"

#include <QLocale>
#include <cmath>

namespace mirvak {

namespace {

// A recursive-descent reader of the four operations: sum := product (("+"|"-") product)*,
// product := factor (("*"|"/") factor)*, factor := ["-"|"+"] (number | "(" sum ")").
class ExpressionReader {
public:
    explicit ExpressionReader(const QString& text) : m_text(text) {}

    // A result counts only if the whole text was consumed and is finite: "5+" or "5 x" give none.
    std::optional<double> read() {
        const std::optional<double> value = sum();
        skipBlanks();
        if (!value || m_at != m_text.size() || !std::isfinite(*value))
            return std::nullopt;
        return value;
    }

private:
    std::optional<double> sum() {
        std::optional<double> value = product();
        // Left to right: "10-2-3" gives (10-2)-3 = 5.
        while (value && take(QLatin1Char('+'), QLatin1Char('-'))) {
            // take has just passed the operator, so it sits one character back.
            const QChar op = m_text[m_at - 1];
            const std::optional<double> right = product();
            if (!right)
                return std::nullopt;
            value = op == QLatin1Char('+') ? *value + *right : *value - *right;
        }
        return value;
    }

    std::optional<double> product() {
        std::optional<double> value = factor();
        while (value && take(QLatin1Char('*'), QLatin1Char('/'))) {
            const QChar op = m_text[m_at - 1];
            const std::optional<double> right = factor();
            // Division by exactly zero makes the whole expression fail rather than give an
            // infinity.
            if (!right || (op == QLatin1Char('/') && *right == 0))
                return std::nullopt;
            value = op == QLatin1Char('*') ? *value * *right : *value / *right;
        }
        return value;
    }

    std::optional<double> factor() {
        // Leading signs nest, so "--5" reads as 5 and "-(2+3)" as -5.
        if (take(QLatin1Char('-'), QLatin1Char('-'))) {
            const std::optional<double> value = factor();
            return value ? std::optional<double>(-*value) : std::nullopt;
        }
        if (take(QLatin1Char('+'), QLatin1Char('+')))
            return factor();
        if (take(QLatin1Char('('), QLatin1Char('('))) {
            const std::optional<double> value = sum();
            return value && take(QLatin1Char(')'), QLatin1Char(')')) ? value : std::nullopt;
        }
        return number();
    }

    std::optional<double> number() {
        skipBlanks();
        const qsizetype start = m_at;
        // Digits and both separators form one run, parsed as a regional amount; "1.234,50" gives
        // 1234.5 where the comma is the decimal separator.
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == QLatin1Char('.') ||
                                        m_text[m_at] == QLatin1Char(',')))
            ++m_at;
        // Nothing number-like here means the expression is invalid.
        if (m_at == start)
            return std::nullopt;
        return amountFromText(m_text.mid(start, m_at - start));
    }

    bool take(QChar a, QChar b) {
        skipBlanks();
        if (m_at < m_text.size() && (m_text[m_at] == a || m_text[m_at] == b)) {
            ++m_at;
            return true;
        }
        return false;
    }

    void skipBlanks() {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    // Only a reference: the text must outlive the reader, as it does in evaluateExpression.
    const QString& m_text;
    qsizetype m_at = 0;
};

} // namespace

double changeDue(double received, double due) {
    // Receiving 50 against 37.5 due gives 12.5.
    return received - due;
}

double withDenomination(double received, int denomination) {
    return received + denomination;
}

QString amountText(double amount) {
    return QLocale().toString(amount, 'f', 2) + QLatin1Char(' ');
}

std::optional<double> amountFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    // An empty amount reads as 0; evaluateExpression, by contrast, rejects empty text.
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> evaluateExpression(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return ExpressionReader(text).read();
}

} // namespace mirvak
