#include "cli/messages.h"

#include <unistd.h>

#include <cerrno>

#include "cli/output.h"

namespace vesmira::cli {

namespace {

std::string messageLine(std::string_view message) {
    std::string line = "vesmira-calc: ";
    line += message;
    line += '\n';
    return line;
}

constexpr std::size_t kQuotedCharacters = 80;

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
    sayNow(std::string(message) + "\nTry 'vesmira-calc --help' for more information.");
    return 2;
}

std::string quoted(std::string_view field) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < field.size()) {
        if ((static_cast<unsigned char>(field[end]) & 0xC0) != 0x80 && characters++ == kQuotedCharacters)
            break;
        ++end;
    }
    std::string text = "'";
    text.append(field.substr(0, end));
    text.append(end < field.size() ? "'..." : "'");
    return text;
}

}  // namespace vesmira::cli
