#pragma once

#include <string>

namespace vesmira::cli {

// A failure that ends the command: main prints the message after the
// program's name on standard error and exits with status 1.
struct Failure {
    std::string message;
};

// The system's text for an errno value, for messages such as
// "cannot read standard input: Is a directory".
std::string errorText(int error);

}  // namespace vesmira::cli
