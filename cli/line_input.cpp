#include "cli/line_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "cli/failure.h"
#include "cli/output.h"

namespace vesmira::cli {

namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string lineText(std::size_t number) { return "line " + std::to_string(number) + ": "; }

}  // namespace

bool isUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p != end) {
        const unsigned lead = *p++;
        if (lead < 0x80) continue;
        // The second byte's range decides the overlong, surrogate and
        // too-large forms; every further byte is 80 to BF.
        unsigned char low = 0x80, high = 0xBF;
        std::size_t more;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) < more || *p < low || *p > high) return false;
        for (++p; --more > 0; ++p)
            if (*p < 0x80 || *p > 0xBF) return false;
    }
    return true;
}

LineInput::LineInput(int fd, Output& output) : fd_(fd), output_(output), buffer_(kBlock) {}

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
                throw Failure{lineText(lineNumber_ + 1) + "longer than " + std::to_string(kMaxLine) +
                              " bytes"};
        }
        if (!atEnd_ && fill()) continue;
        atEnd_ = true;
        afterCr_ = false;
        if (begin_ == end_) return false;
        line = std::string_view(buffer_.data() + begin_, end_ - begin_);
        begin_ = end_;
        break;
    }
    if (++lineNumber_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    if (!isUtf8(line)) throw Failure{lineText(lineNumber_) + "not valid UTF-8"};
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
            throw Failure{"cannot read standard input: " + errorText(errno)};
        }
    }
}

bool LineInput::inputWaiting() const {
    pollfd input{fd_, POLLIN, 0};
    return ::poll(&input, 1, 0) > 0;
}

std::vector<std::string_view> tabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
        fields.push_back(line.substr(0, tab));
    fields.push_back(line);
    return fields;
}

}  // namespace vesmira::cli
