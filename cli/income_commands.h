#pragma once

#include "cli/arguments.h"

namespace vesmira::cli {

class Output;

// The five income pages after the wages page, one command each. With
// arguments a command prints the text the page's result box would show; from
// standard input it takes the inputs as the TAB-separated fields of each line
// and prints one result per line, an empty line for a line that could not be
// computed (standard error names it), and goes on with the next. A field
// missing at the end of a line counts as the page's empty box or default.
int businessCommand(const Args& args, Output& output);
int contractCommand(const Args& args, Output& output);
int labourCommand(const Args& args, Output& output);
int transferCommand(const Args& args, Output& output);
int interestCommand(const Args& args, Output& output);

}  // namespace vesmira::cli
