#include "cli/output.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "cli/failure.h"
#include "history/messages.h"

namespace vesmira::cli {

namespace {

constexpr int kNothingWritten = -1;

bool sameFile(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Writes all of `size` bytes: 0 when done, the errno of a failed write, or
// kNothingWritten.
int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A file left non-blocking by another program: wait until it
                // takes more.
                pollfd output{fd, POLLOUT, 0};
                ::poll(&output, 1, -1);
                continue;
            }
            return errno;
        }
        if (written == 0) return kNothingWritten;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

Output::Output(int fd, int messageFd)
    : fd_(fd), messageFd_(messageFd), oneFile_(sameFile(fd, messageFd)), buffer_(new char[kSize]) {}

void Output::message(std::string_view line) {
    if (oneFile_) return write(line);
    messages_ += line;
    if (messages_.size() >= kSize) flush();
}

void Output::flush() {
    const std::size_t size = used_;
    used_ = 0;
    try {
        writeRows(buffer_.get(), size);
    } catch (const Failure&) {
        writeMessages();
        throw;
    }
    writeMessages();
}

void Output::writeLong(std::string_view text) {
    flush();
    if (text.size() <= kSize) return write(text);
    writeRows(text.data(), text.size());
}

void Output::writeRows(const char* data, std::size_t size) {
    const int error = writeAll(fd_, data, size);
    if (error == 0) return;
    if (error == EPIPE) {
        // SIGPIPE was ignored when the program started: end as if it had
        // not been.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    throw Failure{
        messageText(Message::CannotWrite,
                    {error == kNothingWritten ? messageText(Message::NothingWritten) : errorText(error)})};
}

void Output::writeMessages() {
    if (messages_.empty()) return;
    writeAll(messageFd_, messages_.data(), messages_.size());
    messages_.clear();
}

}  // namespace vesmira::cli
