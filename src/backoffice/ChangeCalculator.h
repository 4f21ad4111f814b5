#pragma once

#include <QString>
#include <optional>

namespace mirvak {

// The change to hand back: received minus due, negative while too little was received.
double changeDue(double received, double due);

// The amount received after a denomination button (200, 100, 50, 20, 10, 5, 1) adds its note or coin.
double withDenomination(double received, int denomination);

// An amount as the change calculator's editors show it: group separators, two decimals and a
// trailing blank ("1.234,50 " in Turkey), a leading minus when negative.
QString amountText(double amount);

// An amount typed into an editor: regional format first, then a plain point; empty reads as 0.
std::optional<double> amountFromText(const QString& text);

// What a calculator editor takes: a number or a sum of the four operations with brackets
// ("37,5+2*10"); none when the text is no such expression or divides by zero.
std::optional<double> evaluateExpression(const QString& text);

} // namespace mirvak
