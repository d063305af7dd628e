#include "cli/row_runner.h"

#include "cli/failure.h"
#include "cli/line_input.h"
#include "cli/messages.h"
#include "cli/output.h"

namespace vesmira::cli {

namespace {

// The row of one input line.
Row lineRow(const RowCommand& command, const Args& fields, std::size_t lineNumber) {
    if (fields.size() > command.most)
        return {std::nullopt, messageText(Message::TooManyFields, {command.name, command.synopsis})};
    if (fields.size() < command.fewestFields)
        return {std::nullopt, messageText(Message::ExpectedFields, {command.synopsis})};
    try {
        return command.compute(fields);
    } catch (const Failure& failure) {
        throw Failure{linePrefix(lineNumber) + failure.message};
    }
}

}  // namespace

int runRowCommand(const RowCommand& command, const Args& args, Output& output) {
    if (args.empty()) return runRowLines(command, output);
    if (args.size() < command.fewestArguments || args.size() > command.most)
        return usageError(messageText(Message::Takes, {command.name, command.synopsis}));
    checkArguments(args);
    const Row row = command.compute(args);
    if (row.results) output.writeLine(*row.results);
    if (row.problem.empty()) return 0;
    say(row.problem, output);
    return 1;
}

int runRowLines(const RowCommand& command, Output& output) {
    bool allComputed = true;
    Args fields;
    LineInput input(0, output);
    for (std::string_view line; input.next(line);) {
        tabFields(line, fields);
        const Row row = lineRow(command, fields, input.lineNumber());
        if (row.results) output.write(*row.results);
        output.put('\n');
        if (!row.problem.empty()) {
            allComputed = false;
            say(linePrefix(input.lineNumber()) + row.problem, output);
        }
    }
    return allComputed ? 0 : 1;
}

}  // namespace vesmira::cli
