#pragma once

#include <string_view>
#include <vector>

namespace vesmira::cli {

class Output;

using Args = std::vector<std::string_view>;

// Each command returns its exit status (0 when every result is a number, 1
// when an input could not be computed, 2 on a usage error) and throws
// Failure when it cannot go on.
int evalCommand(const Args& args, Output& output);
int wageCommand(const Args& args, Output& output);
int lateFeeCommand(const Args& args, Output& output);
int depositCommand(const Args& args, Output& output);
int convertCommand(const Args& args, Output& output);

// Writes "vesmira-calc: MESSAGE" to standard error, after what standard
// output holds, so a message follows the rows it is about.
void say(std::string_view message, Output& output);

// A usage error: the message and a hint at --help; returns 2.
int usageError(std::string_view message);

// Throws Failure when an argument is not valid UTF-8.
void checkArguments(const Args& args);

}  // namespace vesmira::cli
