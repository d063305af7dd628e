#pragma once

#include "cli/arguments.h"

namespace vesmira::cli {

class Output;

// The wages page. With arguments AMOUNT [DEDUCTION], the tax its result box
// shows; from standard input, lines "amount" or "amount<TAB>deduction" give
// the statistics rows and then the total.
int wageCommand(const Args& args, Output& output);

}  // namespace vesmira::cli
