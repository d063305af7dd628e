#pragma once

// The arithmetic evaluator behind amounts typed as expressions and the user's
// formulas. It works on the text itself: each step reduces one bracket or one
// operation and writes the value back as text, so every intermediate value is
// rounded to 15 significant digits. Multiplication binds tighter than
// division (8/2*4 is 8/(2*4)), and a minus is the sign of the number after it.
// The time taken grows about linearly with the length of the text, so even
// the longest text it accepts takes only milliseconds.

#include <string>
#include <string_view>

namespace vesmira {

// The one error text of the evaluator: every failure gives it.
inline constexpr std::string_view kFormulaError = "公式有错误";

// Longest working text the evaluator takes, end marker included.
inline constexpr std::size_t kMaxExpressionLength = 32767;

// Value of an expression as text, or kFormulaError. A text without an
// operator comes back exactly as typed ("007" stays "007").
std::string Evaluate(std::string_view expression);

// The text form of every computed value: 15 significant digits, no "0"
// before the point (.25), exponent form from 1E15 up and below 1E-4.
std::string OperandText(double x);

}  // namespace vesmira
