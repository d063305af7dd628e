#pragma once

#include <string>
#include <string_view>

#include "common/quoted.h"

namespace vesmira::cli {

class Output;

// What eval and wage say of an amount or expression the evaluator rejects.
inline constexpr std::string_view kFormulaNotRead = "the formula could not be read";

// Holds "vesmira-calc: MESSAGE" for standard error, to be written after the
// rows standard output holds before it, so a message follows the rows it is
// about.
void say(std::string_view message, Output& output);

// Writes "vesmira-calc: MESSAGE" to standard error at once, for a message
// that no row precedes or that ends the program.
void sayNow(std::string_view message);

// A usage error: the message and a hint at --help; returns 2.
int usageError(std::string_view message);

}  // namespace vesmira::cli
