#include "cli/eval_command.h"

#include <string>

#include "cli/line_input.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "compute/evaluate.h"

namespace vesmira::cli {

namespace {

// Prints the value of an expression; false when it could not be read.
bool answer(std::string_view expression, Output& output) {
    const std::string result = Evaluate(expression);
    output.writeLine(result);
    return result != kFormulaError;
}

}  // namespace

int evalCommand(const Args& args, Output& output) {
    bool allNumbers = true;
    auto unread = [&](const std::string& where) {
        allNumbers = false;
        say(where + std::string(kFormulaNotRead), output);
    };
    if (args.empty()) {
        LineInput input(0, output);
        for (std::string_view line; input.next(line);)
            if (!answer(line, output)) unread(linePrefix(input.lineNumber()));
    } else {
        checkArguments(args);
        for (std::size_t i = 0; i < args.size(); ++i)
            if (!answer(args[i], output)) unread("argument " + std::to_string(i + 1) + ": ");
    }
    return allNumbers ? 0 : 1;
}

}  // namespace vesmira::cli
