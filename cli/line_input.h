#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "history/messages.h"

namespace vesmira::cli {

class Output;

// Standard input as lines, read in large blocks. A line ends at CR LF, CR or
// LF, so columns saved by old spreadsheets (CR alone) read as they should; a
// last line without a line end counts, and with Bytes::Utf8 a byte order mark at the
// start is dropped. Before it waits for input it writes out what the output
// holds, so a program that feeds one line at a time gets each answer at
// once, while a batch is answered in large blocks.
class LineInput {
public:
    // The longest line taken, in bytes, so that no input can use up memory.
    static constexpr std::size_t kMaxLine = 1024 * 1024;

    // What a line may hold: UTF-8 only (a byte order mark at the start
    // dropped), or any bytes, as they come, for a caller that decodes other
    // encodings itself.
    enum class Bytes { Utf8, Any };

    // `name` is how messages name the input.
    LineInput(int fd, Output& output, Bytes bytes = Bytes::Utf8,
              std::string name = messageText(Message::StandardInput));

    // The next line without its line end, valid until the next call; false
    // at the end of the input. Throws Failure on a read error, on a line
    // longer than kMaxLine and, with Bytes::Utf8, on a line that is not valid
    // UTF-8, whose text is never handed on.
    [[nodiscard]] bool next(std::string_view& line);

    // The number of the line last returned, from 1.
    std::size_t lineNumber() const { return lineNumber_; }

private:
    // Reads more input after the held bytes; false at the end of the input.
    bool fill();
    bool inputWaiting() const;

    int fd_;
    Output& output_;
    Bytes bytes_;
    std::string name_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // the held bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    std::size_t lineNumber_ = 0;
    bool afterCr_ = false;  // the last line ended at a CR: an LF next belongs to it
    bool atEnd_ = false;
};

// The TAB-separated fields of a line, as a spreadsheet column pastes them,
// into `fields` (whose room is reused from line to line); a line without a
// TAB is one field.
void tabFields(std::string_view line, std::vector<std::string_view>& fields);

}  // namespace vesmira::cli
