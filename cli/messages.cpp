#include "cli/messages.h"

#include <unistd.h>

#include <cerrno>

#include "cli/output.h"
#include "history/messages.h"

namespace vesmira::cli {

namespace {

std::string messageLine(std::string_view message) {
    std::string line = "vesmira-calc: ";
    line += message;
    line += '\n';
    return line;
}

}  // namespace

void say(std::string_view message, Output& output) { output.message(messageLine(message)); }

void sayNow(std::string_view message) {
    const std::string line = messageLine(message);
    std::string_view text = line;
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0 && errno != EINTR) return;  // nowhere left to tell
        if (written > 0) text.remove_prefix(static_cast<std::size_t>(written));
    }
}

int usageError(std::string_view message) {
    sayNow(std::string(message) + '\n' + messageText(Message::TryHelp));
    return 2;
}

}  // namespace vesmira::cli
