#pragma once

#include "cli/arguments.h"

namespace vesmira::cli {

class Output;

// The value of each expression given as an argument or as a line of
// standard input, or 公式有错误 where it cannot be read.
int evalCommand(const Args& args, Output& output);

}  // namespace vesmira::cli
