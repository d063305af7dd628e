#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace vesmira::cli {

// Standard output in large blocks: one write per 64 KiB rather than one per
// line, so a batch of a million rows costs a few dozen system calls. A
// failed write throws Failure naming it; when the reader has gone away (a
// closed pipe, as under `| head -1`) the program ends quietly through
// SIGPIPE, as other command-line tools do.
class Output {
public:
    explicit Output(int fd);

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

    // Writes out what is held.
    void flush();
    bool holdsText() const { return used_ != 0; }

private:
    static constexpr std::size_t kSize = 64 * 1024;

    void writeLong(std::string_view text);
    void writeOut(const char* data, std::size_t size);

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

}  // namespace vesmira::cli
