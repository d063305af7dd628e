#pragma once

// One runner for the commands that compute a row of results from a set of
// inputs: the income pages, wage, latefee, deposit, convert. The inputs come
// as arguments (one row) or, without arguments, as the TAB-separated fields
// of each line of standard input (one row per line). A new command describes
// itself in a RowCommand and calls runRowCommand; the runner checks the
// number of inputs, reads the lines, writes the rows and says the problems.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/arguments.h"

namespace vesmira::cli {

class Output;

// What one set of inputs gives.
struct Row {
    // The results, TAB-separated, without a line end; none when nothing
    // could be computed (a line then gives an empty line).
    std::optional<std::string> results;
    // What went wrong, for standard error; empty when every result was
    // computed.
    std::string problem;
};

struct RowCommand {
    std::string_view name;        // as typed: "deposit"
    std::string_view synopsis;    // its inputs as --help names them
    std::size_t fewestArguments;  // the inputs it needs as arguments
    std::size_t fewestFields;     // and as the fields of a line
    std::size_t most;             // the inputs it takes at most
    // The row of `fewest...` to `most` inputs. Throws Failure to stop the
    // whole command; from standard input the message then starts with
    // "line N: ".
    std::function<Row(const Args& inputs)> compute;
};

// With arguments: their row and status 0, or status 1 when it has a problem
// (said after the row, if there is one); too few or too many arguments are a
// usage error (status 2), an argument that is not UTF-8 a Failure. Without
// arguments: runRowLines.
int runRowCommand(const RowCommand& command, const Args& args, Output& output);

// A row for every line of standard input, with the line's fields as the
// inputs. A line with too few or too many fields, or whose row has no
// results, gives an empty line, so each row stays on the line of its input.
// Each problem is said after "line N: " and the next line goes on. Returns 1
// when any line had a problem, 0 otherwise. A command that writes more after
// the rows (wage its total) writes it when this returns.
int runRowLines(const RowCommand& command, Output& output);

}  // namespace vesmira::cli
