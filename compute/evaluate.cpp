#include "compute/evaluate.h"

#include <cstdint>
#include <vector>

#include "common/number.h"
#include "compute/prepare.h"
#include "compute/reducer.h"

// The evaluator in parts, each in a file of its own:
// - operand_shape: whether ToNumber accepts an operand, from the shapes of
//   its pieces;
// - operand_store: the text of the operands, as fragments with their shapes;
// - working_text: the working text as a stack of items in regions;
// - reducer: the steps of the rules, the brackets first, then the outer text.

namespace vesmira {

namespace {

// The first scan of the prepared text: every operand a number, no "()" or
// ")(", and every ")" after its "(". Returns where the "(" are.
std::vector<std::size_t> firstScan(std::string_view s) {
    std::vector<std::size_t> opens;
    std::int64_t depth = 0;
    std::string operand;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (isOperator(c)) {
            if (!ToNumber(operand)) throw FormulaError{};
            operand.clear();
        } else if (isBracket(c)) {
            if (i > 0 && isBracket(s[i - 1]) && s[i - 1] != c) throw FormulaError{};
            if (c == '(') {
                opens.push_back(i);
                ++depth;
            } else if (--depth < 0) {
                throw FormulaError{};
            }
        } else {
            operand += c;
        }
    }
    if (depth != 0) throw FormulaError{};
    return opens;
}

}  // namespace

std::string OperandText(double x) { return NumToTextNoLeadingZero(x); }

std::string Evaluate(std::string_view expression) {
    if (expression.empty()) return std::string(kFormulaError);
    const std::string s = expression.back() == '#' ? std::string(expression) : prepareExpression(expression);
    if (s.size() > kMaxExpressionLength) return std::string(kFormulaError);
    try {
        return Reducer(s, firstScan(s)).run();
    } catch (const FormulaError&) {
        return std::string(kFormulaError);
    }
}

}  // namespace vesmira
