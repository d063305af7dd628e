/*
 * Prepares and evaluates the converter's formulas and decides what Enter does in each box. The A
 * and B texts are trimmed of blanks and put in place of the letters. The result is passed to
 * Evaluate, whose text becomes the result box's content. formulaEnter picks between evaluating and
 * moving the focus, depending on whether the formula uses B.
 */
#include "pages/other/formula_rules.h"

#include "compute/evaluate.h"

namespace vesmira {

namespace {

// Blanks (U+0020) only: a tab around a value stays and the evaluator refuses it.
std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // An all-blank text gives an empty view; "  12 " gives "12".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Plain replacement of a letter in either case. The letters are ASCII, which
// never occurs inside a multi-byte UTF-8 character.
std::string replaceLetter(std::string_view text, char upper, std::string_view value) {
    // The lowercase letter is derived by ASCII offset, so `upper` must lie in 'A' to 'Z'.
    const char lower = static_cast<char>(upper - 'A' + 'a');
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == upper || c == lower)
            out += value;
        else
            out += c;
    }
    return out;
}

}  // namespace

bool usesB(std::string_view formula) { return formula.find_first_of("Bb") != std::string_view::npos; }

std::string substituteVariables(std::string_view formula, std::string_view aText,
                                std::optional<std::string_view> bText) {
    std::string text = replaceLetter(formula, 'A', trimBlanks(aText));
    // Replacing B after A means that an A text "b" with a B text "3" turns "A+1" into "3+1".
    if (bText) text = replaceLetter(text, 'B', trimBlanks(*bText));
    return text;
}

std::string convertFormula(std::string_view formula, std::string_view aText, std::string_view bText) {
    // Without B in the formula, the B box's text is ignored even when it is not empty.
    const std::optional<std::string_view> b = usesB(formula) ? std::optional(bText) : std::nullopt;
    return Evaluate(substituteVariables(formula, aText, b));
}

// When there is no "=", find returns npos, and substr(0, npos) keeps the whole item; "A*2=double"
// gives "A*2".
std::string formulaOfItem(std::string_view item) { return std::string(item.substr(0, item.find('='))); }

FormulaEnter formulaEnter(int box, std::string_view formula, std::string_view aText, std::string_view bText) {
    FormulaEnter step;
    const bool withB = usesB(formula);
    switch (box) {
        case kFormulaABox:
            // With B in the formula, Enter in box A only moves on to box B; evaluation waits for
            // Enter in box B.
            if (withB) {
                step.focus = kFormulaBBox;
            } else {
                step.calculation.box(kFormulaResultBox, convertFormula(formula, aText, bText));
                step.focus = kFormulaABox;
            }
            break;
        case kFormulaBBox:
            // With no B in the formula, Enter in box B evaluates nothing and only returns the
            // focus to box A.
            if (withB) step.calculation.box(kFormulaResultBox, convertFormula(formula, aText, bText));
            step.focus = kFormulaABox;
            break;
        // With B in the formula, Enter in the result box does nothing. Any other box index also
        // yields an empty step.
        case kFormulaResultBox:
            if (!withB) step.focus = kFormulaABox;
            break;
    }
    return step;
}

}  // namespace vesmira
