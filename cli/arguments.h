#pragma once

#include <string_view>
#include <vector>

namespace vesmira::cli {

// A command's arguments after its name, or the fields of one input line.
using Args = std::vector<std::string_view>;

// Throws Failure when an argument is not valid UTF-8.
void checkArguments(const Args& args);

}  // namespace vesmira::cli
