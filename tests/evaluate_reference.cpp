/*
 * Evaluates an expression by rescanning the whole working text on every step. Each pass prepares
 * the text unless it already ends in "#", then scans it into 1-based operands, operator end
 * positions, the first "+", "*" and "/", and the bracket positions, rejecting malformed text. One
 * reduction follows, in this order: the last "(" through recursion, else the first "*", else the
 * first "/", else the first "+". The rewritten text goes round again. When nothing is left to
 * reduce, the last character, the end marker, is dropped and the rest returned. Any failure gives
 * kFormulaError.
 */
#include "tests/evaluate_reference.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/number.h"
#include "compute/evaluate.h"
#include "compute/prepare.h"

namespace vesmira {

namespace {

// The rest of s from a 0-based index, empty past the end.
std::string_view rest(const std::string& s, std::size_t from) {
    return from >= s.size() ? std::string_view() : std::string_view(s).substr(from);
}

// Only the first occurrence of each operator is kept; later ones are seen on a later pass, after
// the text has been rewritten.
struct Occurrence {
    bool found = false;
    std::size_t pos = 0;      // 1-based position of the operator
    std::size_t operand = 0;  // number of the operand just before it
};

// What one scan of the working text records.
struct Scan {
    std::vector<std::string> operands{""};  // operands[j], 1-based; [0] unused
    std::vector<std::size_t> ends{0};       // ends[j] = E(j), ends[0] = 0
    Occurrence mul, div, add;
    std::vector<std::size_t> opens, closes;
};

// Scans s and checks it; empty when the text is malformed.
std::optional<Scan> scan(const std::string& s) {
    Scan sc;
    // Operand 1 starts empty, so j, the number of the last operand, is 1 before any operator is
    // met.
    sc.operands.emplace_back();
    std::size_t lastOperator = 0;
    const std::size_t n = s.size();
    for (std::size_t i = 1; i <= n; ++i) {
        const char c = s[i - 1];
        // An operator followed directly by "#" escapes both the adjacency check and the operand
        // check below.
        const bool hashNext = i < n && s[i] == '#';
        const std::size_t j = sc.operands.size() - 1;
        auto note = [&](Occurrence& o) {
            if (!o.found) o = {true, i, j};
        };
        if (c == '+') note(sc.add);
        if (c == '*') note(sc.mul);
        if (c == '/') note(sc.div);
        if (c == '(') sc.opens.push_back(i);
        if (c == ')') sc.closes.push_back(i);
        if (isOperator(c)) {
            // lastOperator starts at 0, so an operator at position 1 counts as adjacent too: "+5"
            // fails here.
            if (i == lastOperator + 1 && !hashNext) return std::nullopt;
            lastOperator = i;
            // The operand an operator closes must be a number to ToNumber; a blank operand, as in
            // "1+ +2", fails.
            if (!ToNumber(sc.operands[j]) && !hashNext) return std::nullopt;
            // ends[j] is the 1-based position of the operator after operand j, which is also the
            // 0-based index just past it.
            sc.ends.push_back(i);
            sc.operands.emplace_back();
        } else if (c != '(' && c != ')') {
            // Brackets never enter an operand, so "5(2)" leaves one operand "52" once the bracket
            // is gone.
            sc.operands[j] += c;
        } else if (i > 1) {
            const char before = s[i - 2];
            // "()" and ")(" are refused outright; "2+()" and "(1)(2)" fail here.
            if ((before == '(' && c == ')') || (before == ')' && c == '(')) return std::nullopt;
        }
    }
    if (sc.opens.size() != sc.closes.size()) return std::nullopt;
    // Pairing the k-th "(" with the k-th ")" refuses ")1+2(" even though the counts match.
    for (std::size_t k = 0; k < sc.opens.size(); ++k)
        if (sc.opens[k] > sc.closes[k]) return std::nullopt;
    return sc;
}

}  // namespace

std::string EvaluateReference(std::string_view expression) {
    const std::string error(kFormulaError);
    std::string s(expression);
    for (;;) {
        if (s.empty()) return error;
        // A text that already ends in "#" counts as prepared and is not rewritten; "5-2#"
        // therefore fails.
        if (s.back() != '#') s = prepareExpression(s);
        // Positions are 16-bit in the scan, and the end marker is the last one.
        if (s.size() > kMaxExpressionLength) return error;
        const std::optional<Scan> sc = scan(s);
        if (!sc) return error;

        if (!sc->opens.empty()) {
            // The last "(" has no "(" after it, so the first ")" beyond it closes it. The inside
            // starts at 0-based index open, just after the "(".
            const std::size_t open = sc->opens.back();
            std::size_t close = 0;
            for (std::size_t c : sc->closes) {
                if (c > open) {
                    close = c;
                    break;
                }
            }
            const std::string inner = EvaluateReference(std::string_view(s).substr(open, close - open - 1));
            if (inner == kFormulaError) return error;
            // "(1+2)*3#" has open 1 and close 5: the inside "1+2" becomes "3" and the text becomes
            // "3*3#".
            s = s.substr(0, open - 1) + inner + std::string(rest(s, close));
            continue;
        }

        auto operandValues = [&](std::size_t q) -> std::optional<std::pair<double, double>> {
            const auto a = ValNum(sc->operands[q]);
            const auto b = ValNum(sc->operands[q + 1]);
            if (!a || !b) return std::nullopt;
            return std::pair{*a, *b};
        };
        // "*" wins over "/" wherever it stands: "8/2*4" becomes "8/8", then 1.
        const Occurrence* op = sc->mul.found ? &sc->mul : sc->div.found ? &sc->div : nullptr;
        if (op) {
            const std::size_t q = op->operand;
            const auto v = operandValues(q);
            if (!v) return error;
            if (op == &sc->div && v->second == 0) return error;
            const double x = op == &sc->mul ? v->first * v->second : v->first / v->second;
            if (!std::isfinite(x)) return error;
            // The text keeps everything up to the operator before operand q, then the result, then
            // what follows operand q+1.
            s = s.substr(0, sc->ends[q - 1]) + OperandText(x) +
                std::string(rest(s, op->pos + sc->operands[q + 1].size()));
            continue;
        }
        if (sc->add.found) {
            // The first "+" adds the first two operands wherever it stands.
            const auto v = operandValues(1);
            if (!v) return error;
            const double x = v->first + v->second;
            if (!std::isfinite(x)) return error;
            // "1+2+3#" has the first "+" at 2 and operand 2 "2", so the text becomes "3" then
            // "+3#".
            s = OperandText(x) + std::string(rest(s, sc->add.pos + sc->operands[2].size()));
            continue;
        }
        s.pop_back();
        return s;
    }
}

}  // namespace vesmira
