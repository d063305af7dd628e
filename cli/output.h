#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vesmira::cli {

// Standard output in large blocks: one write per 64 KiB rather than one per
// line, so a batch of a million rows costs a few dozen system calls. A
// failed write throws Failure naming it; when the reader has gone away (a
// closed pipe, as under `| head -1`) the program ends quietly through
// SIGPIPE, as other command-line tools do.
//
// Messages for standard error are held too, so that a million refused lines
// do not cost two system calls each. They are written after the rows held
// before them; where both streams are one file (a terminal, `2>&1`) they go
// into the rows' block, in their place among the rows.
class Output {
public:
    // Rows go to `fd`, messages to `messageFd`.
    Output(int fd, int messageFd);

    void write(std::string_view text) {
        if (text.size() > kSize - used_) return writeLong(text);
        text.copy(buffer_.get() + used_, text.size());
        used_ += text.size();
    }
    void put(char c) {
        if (used_ == kSize) flush();
        buffer_[used_++] = c;
    }
    void writeLine(std::string_view text) {
        write(text);
        put('\n');
    }

    // Holds a message line for standard error. A failure to write it is
    // dropped: there is nowhere left to tell.
    void message(std::string_view line);

    // Writes out the rows held, then the messages, also when the rows
    // cannot be written.
    void flush();
    bool holdsText() const { return used_ != 0 || !messages_.empty(); }

private:
    static constexpr std::size_t kSize = 64 * 1024;

    void writeLong(std::string_view text);
    void writeRows(const char* data, std::size_t size);
    void writeMessages();

    int fd_;
    int messageFd_;
    bool oneFile_;  // fd_ and messageFd_ reach the same file
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::string messages_;
};

}  // namespace vesmira::cli
