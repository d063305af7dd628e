#pragma once

#include "cli/arguments.h"

namespace vesmira::cli {

class Output;

// The late-payment fee, deposit interest and formula converter pages, one
// command each: a row of the page's result boxes, TAB-separated, per set of
// inputs. Where the page stops part way, the boxes it did not reach are left
// empty; a date that is not a calendar date gives no row.
int lateFeeCommand(const Args& args, Output& output);
int depositCommand(const Args& args, Output& output);
int convertCommand(const Args& args, Output& output);

}  // namespace vesmira::cli
