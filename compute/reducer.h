#pragma once

// The steps of the evaluator's rules, from a prepared text that passed its
// first scan to the text of its value.
//
// The rules work on the text: scan it, check every operand, reduce one
// bracket or one operation, write the value back as text, scan again. Doing
// literally that costs a full scan per step. Here the text is a stack of
// items (see WorkingText), a step changes only the items it reduces, and the
// scan after it checks only the operands at its seams: every other operand
// passed the scan before unchanged, and a written value is never empty, so a
// step changes no operand but those it touches.
//
// Brackets go first, from the last "(" backwards: the text left of it is
// still the prepared text, and everything right of it is on the stack, whose
// top region is the inside of the bracket. Once no bracket is left, the
// outer text is reduced the same way and written out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compute/operand_shape.h"
#include "compute/working_text.h"

namespace vesmira {

// Thrown by every check that fails; Evaluate turns it into its error text.
struct FormulaError {};

class Reducer {
public:
    // `opens`: the position of every "(" in the prepared text, in order.
    Reducer(std::string_view prepared, std::vector<std::size_t> opens);

    // The text of the value; throws FormulaError.
    std::string run();

private:
    // `markerInText`, here and below: the top region ends with its own end
    // marker "#" (the outer text always does), rather than getting one as a
    // bracket's inside does when it is evaluated as a text of its own.
    void reduceInnermostBracket(std::size_t k);
    void checkInside(bool markerInText);
    std::string reduceOuterText();
    void reduceOperations(bool markerInText);
    void reduceProduct(ItemId op, bool markerInText);
    bool reduceSum(bool markerInText);
    double valueOf(ItemId operand);
    void checkLength(bool markerInText);
    // Counts the steps; `unpushed` is the length of the prepared text not on
    // the stack yet where the whole text's length is known, else -1.
    void step(const char* what, std::int64_t unpushed = -1);
    void selfCheck(const char* what, std::int64_t unpushed);

    std::string_view prepared_;
    std::vector<std::size_t> opens_;
    // The shape of the operand text that stands before each "(" in the
    // prepared text, brackets left out; brackets in a row share one, and
    // none is kept for an empty text.
    using BeforeId = Id<struct BeforeTag>;
    std::vector<OperandShape> before_;
    std::vector<BeforeId> beforeOf_;
    WorkingText text_;
    // The length of the whole working text while brackets are reduced.
    std::int64_t total_;
    std::string scratch_;
    // For the self-check's messages: steps so far, and where the last one was.
    std::size_t steps_ = 0;
    std::size_t bracket_ = 0;  // position of the "(" being reduced, from 1; 0 in the outer text
};

}  // namespace vesmira
