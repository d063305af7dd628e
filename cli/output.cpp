#include "cli/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "cli/failure.h"

namespace vesmira::cli {

std::string errorText(int error) { return std::strerror(error); }

Output::Output(int fd) : fd_(fd), buffer_(new char[kSize]) {}

void Output::flush() {
    const std::size_t size = used_;
    used_ = 0;
    writeOut(buffer_.get(), size);
}

void Output::writeLong(std::string_view text) {
    flush();
    if (text.size() <= kSize) return write(text);
    writeOut(text.data(), text.size());
}

void Output::writeOut(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // An output left non-blocking by another program: wait until
                // it takes more.
                pollfd output{fd_, POLLOUT, 0};
                ::poll(&output, 1, -1);
                continue;
            }
            if (errno == EPIPE) {
                // SIGPIPE was ignored when the program started: end as if it
                // had not been.
                std::signal(SIGPIPE, SIG_DFL);
                std::raise(SIGPIPE);
            }
            throw Failure{"cannot write standard output: " + errorText(errno)};
        }
        if (written == 0) throw Failure{"cannot write standard output: nothing was written"};
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace vesmira::cli
