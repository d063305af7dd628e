#include "cli/line_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "cli/failure.h"
#include "cli/output.h"
#include "common/utf8.h"

namespace vesmira::cli {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

LineInput::LineInput(int fd, Output& output, Bytes bytes, std::string name)
    : fd_(fd), output_(output), bytes_(bytes), name_(std::move(name)), buffer_(kBlock) {}

bool LineInput::next(std::string_view& line) {
    std::size_t scanned = 0;  // held bytes known to hold no line end
    for (;;) {
        if (afterCr_ && begin_ < end_) {
            if (buffer_[begin_] == '\n') ++begin_;
            afterCr_ = false;
        }
        if (!afterCr_) {
            const char* const from = buffer_.data() + begin_;
            const char* const to = buffer_.data() + end_;
            const char* const found =
                std::find_if(from + scanned, to, [](char c) { return c == '\n' || c == '\r'; });
            if (found != to) {
                line = std::string_view(from, static_cast<std::size_t>(found - from));
                afterCr_ = *found == '\r';
                begin_ += line.size() + 1;
                break;
            }
            scanned = end_ - begin_;
            if (scanned > kMaxLine)
                throw Failure{linePrefix(lineNumber_ + 1) +
                              messageText(Message::LineTooLong, {std::to_string(kMaxLine)})};
        }
        if (!atEnd_ && fill()) continue;
        atEnd_ = true;
        afterCr_ = false;
        if (begin_ == end_) return false;
        line = std::string_view(buffer_.data() + begin_, end_ - begin_);
        begin_ = end_;
        break;
    }
    // A caller taking any bytes decodes them itself, the byte order mark included.
    if (++lineNumber_ == 1 && bytes_ == Bytes::Utf8 && line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    if (bytes_ == Bytes::Utf8 && !isUtf8(line))
        throw Failure{linePrefix(lineNumber_) + messageText(Message::NotValidUtf8)};
    return true;
}

bool LineInput::fill() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(std::min(buffer_.size() * 2, kMaxLine + 1));
    if (output_.holdsText() && !inputWaiting()) output_.flush();
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) return false;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // An input left non-blocking by another program: wait for more.
            pollfd input{fd_, POLLIN, 0};
            ::poll(&input, 1, -1);
        } else if (errno != EINTR) {
            throw Failure{messageText(Message::CannotRead, {name_, errorText(errno)})};
        }
    }
}

bool LineInput::inputWaiting() const {
    pollfd input{fd_, POLLIN, 0};
    return ::poll(&input, 1, 0) > 0;
}

void tabFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
        fields.push_back(line.substr(0, tab));
    fields.push_back(line);
}

}  // namespace vesmira::cli
