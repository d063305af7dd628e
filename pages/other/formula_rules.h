#pragma once

// The formula converter: a formula in the variables A and B (either case),
// into which the texts of the two boxes are put before it is evaluated.

#include <optional>
#include <string>
#include <string_view>

#include "common/calculation.h"

namespace vesmira {

// The boxes of the page, by their index in Textsd7.
inline constexpr int kFormulaABox = 0;  // variable A
inline constexpr int kFormulaBBox = 1;  // variable B
inline constexpr int kFormulaResultBox = 2;

// The formula "uses B" when it holds "B" or "b" anywhere.
bool usesB(std::string_view formula);

// Every "A" and "a" of the formula replaced by the A text without its
// surrounding blanks; then, when a B text is given, every "B" and "b" of that
// result (also those that came in with the A text) by the B text likewise.
std::string substituteVariables(std::string_view formula, std::string_view aText,
                                std::optional<std::string_view> bText);

// The value the converter shows: the formula evaluated with A alone, or with
// A and B when it uses B. Either the value's text or the evaluator's error text.
std::string convertFormula(std::string_view formula, std::string_view aText, std::string_view bText);

// The formula of a list item "formula=label": the text before its first "=",
// or the whole item when it holds none.
std::string formulaOfItem(std::string_view item);

// What Enter in one of the page's boxes does: the result box's new text when
// the formula was evaluated, then the box that gets the focus, if any.
struct FormulaEnter {
    Calculation calculation;
    std::optional<int> focus;
};

// Enter in `box` (A, B or the result). A change of box A or B, and the page's
// button, act as Enter in box A.
FormulaEnter formulaEnter(int box, std::string_view formula, std::string_view aText, std::string_view bText);

}  // namespace vesmira
