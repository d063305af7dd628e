#pragma once

// The one reader of history rows, for files, standard input and pastes
// alike: one payment per line, its fields separated by TABs or, as RFC 4180
// writes them, by commas with quoted fields (a quoted field may hold line
// breaks); text in UTF-8, with or without a byte order mark, or in GBK
// (GB18030) as spreadsheets in China save it, decided once for the input.
// Each line is handed on as soon as it is read, with its number, its fields
// and its row or the reason it has none; the reader keeps nothing of the
// lines it handed on, so a long input of garbage runs in little memory.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_record.h"

namespace vesmira {

// The fields of a line, TAB- or comma-separated.
enum class FieldSeparator { Tab, Comma };

// Whether a first line whose first field is not shaped like a date is a
// header (a paste into a later column has none).
enum class HeaderLine { Detect, None };

// One line of the input as the reader takes it.
struct InputLine {
    std::size_t number = 0;  // from 1; a row with quoted line breaks has its first line's
    enum class Status { Row, Blank, Header, Unread, RowProblem } status = Status::Blank;
    std::vector<std::string> fields{};  // as UTF-8 (a Blank line's too); none when Unread
    std::optional<HistoryRow> row{};    // with Row
    std::string problem{};              // with Unread and RowProblem: why there is no row
    // The line as it came, without its line end (and without the byte order
    // mark of a first line), valid while the sink runs; empty for a row
    // joined from several lines by quoted line breaks.
    std::string_view bytes{};
};

class HistoryReader {
public:
    using Sink = std::function<void(InputLine&)>;

    HistoryReader(FieldSeparator separator, HeaderLine header, Sink sink);

    // The next line of the input, without its line end.
    void line(std::string_view bytes);
    // The end of the input: a quoted field still open is said.
    void finish();

    // The lines of `bytes`, ended at CR LF, CR or LF, then finish().
    void readAll(std::string_view bytes);

    // Whether the input was taken as GBK.
    bool isGbk() const { return encoding_ == Encoding::Gbk; }

private:
    enum class Encoding { Undecided, Utf8, Gbk };

    struct Pending {
        std::size_t number;
        std::string bytes;
        std::string text;
    };

    // The line's text as UTF-8 under the input's encoding, deciding it at
    // the first line that is not plain ASCII; empty, with `problem`, when
    // it cannot be decoded.
    std::optional<std::string> decode(std::string_view bytes, std::string& problem);
    // A decoded line, joined to the lines before it while a quoted field
    // is open.
    void take(Pending line);
    // The fields split into out_.fields, as a header or a row.
    void takeFields(std::size_t number, std::string_view bytes);
    void unread(std::size_t number, std::string_view bytes, std::string problem);
    void giveUpJoining();

    FieldSeparator separator_;
    HeaderLine header_;
    Sink sink_;
    Encoding encoding_ = Encoding::Undecided;
    std::size_t lineNumber_ = 0;
    bool firstTaken_ = false;      // a line that is not blank was taken
    std::deque<Pending> joining_;  // lines of a quoted field still open
    std::size_t joinedBytes_ = 0;
    InputLine out_;
};

// A line's text as UTF-8: as it is when it is UTF-8, else read as GB18030 (a
// superset of GBK); empty when it is neither.
[[nodiscard]] std::optional<std::string> utf8Line(std::string_view bytes);

// UTF-8 text as GB18030 bytes, as a file read as GBK is written back; empty
// when `text` is not valid UTF-8.
[[nodiscard]] std::optional<std::string> gb18030Bytes(std::string_view text);

// The fields of a line into `fields`; false, with the reason in `problem`,
// when a quoted field is not closed or a quote stands where RFC 4180 allows
// none.
[[nodiscard]] bool splitFields(std::string_view line, FieldSeparator separator,
                               std::vector<std::string>& fields, std::string& problem);

// Whether a line holds nothing but blanks and TABs.
bool isBlankLine(std::string_view line);

// Whether the first line's first field names a column rather than giving a
// payment date in any shape readPaymentDate reads.
bool isHeaderField(std::string_view firstField);

}  // namespace vesmira
