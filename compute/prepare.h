#pragma once

// The working text shared by the evaluator's steps: how it is prepared from
// what was typed, and which characters end an operand in it.

#include <string>
#include <string_view>

namespace vesmira {

// Characters that end an operand in the prepared text ("#" marks its end;
// "-" is a sign there, never an operator).
inline bool isOperator(char c) { return c == '+' || c == '*' || c == '/' || c == '#'; }
inline bool isBracket(char c) { return c == '(' || c == ')'; }

// Every binary minus becomes "+-", so subtraction is addition of a negative
// number; then minus signs cancel in pairs; then the end marker is appended.
std::string prepareExpression(std::string_view typed);

}  // namespace vesmira
