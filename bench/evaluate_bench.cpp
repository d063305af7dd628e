// Typed amounts and the worst texts at the length limit, for the evaluator
// and for the rescanning reference form. The reference needs seconds for one
// long text, so its long cases run a single iteration.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "compute/evaluate.h"
#include "tests/evaluate_reference.h"

namespace {

using vesmira::kMaxExpressionLength;

bool isArithmetic(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// Length of the working text once every binary minus has become "+-" and the
// end marker is appended (none of these texts holds two minus signs in a row).
std::size_t preparedLength(std::string_view text) {
    std::size_t n = text.size() + 1;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == '-' && !isArithmetic(text[i - 1])) ++n;
    return n;
}

// head + unit + unit + ... + tail, as many units as the length limit allows.
std::string longest(std::string_view head, std::string_view unit, std::string_view tail) {
    std::string body(head);
    while (preparedLength(body + std::string(unit) + std::string(tail)) <= kMaxExpressionLength) body += unit;
    return body + std::string(tail);
}

std::string nested(std::string_view open, std::string_view core, std::string_view close) {
    std::size_t depth = 0;
    while (preparedLength(std::string(core)) + (depth + 1) * (open.size() + close.size()) <=
           kMaxExpressionLength)
        ++depth;
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += core;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

std::string typedSum() { return "4000+1000"; }
std::string typedFormula() { return "(5000+100)*0.25+5000/2"; }
std::string additions() { return longest("1", "+1", ""); }
std::string multiplications() { return longest("1", "*1", ""); }
std::string divisions() { return longest("1", "/1", ""); }
std::string mixed() { return longest("1", "+2*3-4/5", ""); }
std::string brackets() { return nested("(", "1", ")"); }
std::string nestedSums() { return nested("(1+", "1", ")"); }
std::string blanksAfterNestedSums() {
    std::string tail(12000, ' ');
    std::string text = "1";
    for (std::size_t depth = 0; preparedLength(text) + tail.size() + 4 <= kMaxExpressionLength; ++depth)
        text = "(1+" + text + ")";
    return text + tail;
}

std::string bracketedSums() { return longest("1", "+(1+1)", ""); }
// The first "+" cuts a character off a long operand at every level.
std::string cutLongOperand() {
    std::string tail = "5" + std::string(16000, ',');
    return nested("(1#2+", tail, ")");
}
// Every step checks an operand that runs on into 300 and more digits.
std::string productsBeforeDigits() {
    std::string core = "0.";
    for (int i = 0; i < 30; ++i) core += "1234567890";
    return nested("(1*", core, ")5");
}

template <std::string (*Evaluator)(std::string_view)>
void run(benchmark::State& state, std::string (*make)()) {
    const std::string text = make();
    std::string result;
    for (auto _ : state) {
        result = Evaluator(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::to_string(text.size()) + " chars -> " +
                   (result.size() > 20 ? result.substr(0, 20) + "..." : result));
}

void Fast(benchmark::State& state, std::string (*make)()) { run<vesmira::Evaluate>(state, make); }
void Reference(benchmark::State& state, std::string (*make)()) {
    run<vesmira::EvaluateReference>(state, make);
}

}  // namespace

BENCHMARK_CAPTURE(Fast, typed_sum, typedSum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, typed_sum, typedSum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fast, typed_formula, typedFormula)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, typed_formula, typedFormula)->Unit(benchmark::kMicrosecond);

#define LONG_CASE(name, maker)                                           \
    BENCHMARK_CAPTURE(Fast, name, maker)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(Reference, name, maker)->Unit(benchmark::kMillisecond)->Iterations(1)

LONG_CASE(additions, additions);
LONG_CASE(multiplications, multiplications);
LONG_CASE(divisions, divisions);
LONG_CASE(mixed, mixed);
LONG_CASE(brackets, brackets);
LONG_CASE(nested_sums, nestedSums);
LONG_CASE(blanks_after_nested_sums, blanksAfterNestedSums);
LONG_CASE(bracketed_sums, bracketedSums);
LONG_CASE(cut_long_operand, cutLongOperand);
LONG_CASE(products_before_digits, productsBeforeDigits);
