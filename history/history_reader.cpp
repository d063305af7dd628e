#include "history/history_reader.h"

#include <iconv.h>

#include <algorithm>
#include <utility>

#include "common/utf8.h"
#include "history/messages.h"

namespace vesmira {

namespace {

// A quoted field's line breaks are joined up to this many bytes; past it the
// first line's quote is taken as never closed.
constexpr std::size_t kLongestJoinedLine = 1024 * 1024;

// A conversion between UTF-8 and GB18030, opened once for each way.
struct Converter {
    iconv_t handle;
    Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
    ~Converter() {
        if (handle != reinterpret_cast<iconv_t>(-1)) iconv_close(handle);
    }
};

// `bytes` converted; empty when a byte sequence has no meaning in the source.
// A character grows at most from one byte to two (GB18030 to UTF-8: two to
// three, four to four; UTF-8 to GB18030: one to one, two or three to at
// most four), so the room is never short.
std::optional<std::string> convert(Converter& converter, std::string_view bytes) {
    if (converter.handle == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);
    std::string text(bytes.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = text.data();
    std::size_t outLeft = text.size();
    if (iconv(converter.handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        iconv(converter.handle, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
        return std::nullopt;
    text.resize(text.size() - outLeft);
    return text;
}

std::optional<std::string> fromGb18030(std::string_view bytes) {
    static Converter converter("UTF-8", "GB18030");
    return convert(converter, bytes);
}

bool isAscii(std::string_view bytes) {
    return std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

enum class Split { Done, QuoteOpen, Bad };

// A message on field `number` (from 1) of a line: its number, and in Chinese
// its column's caption.
std::string fieldProblem(Message message, std::size_t number) {
    const std::string n = std::to_string(number);
    const std::string name = number <= kInputFields.size() ? std::string(kInputFields[number - 1].caption)
                                                           : messageText(Message::FieldByNumber, {n});
    return messageText(message, {n, name});
}

Split splitLine(std::string_view line, FieldSeparator separator, std::vector<std::string>& fields,
                std::string& problem) {
    fields.clear();
    if (separator == FieldSeparator::Tab) {
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            fields.emplace_back(line.substr(from, tab - from));
            if (tab == std::string_view::npos) return Split::Done;
            from = tab + 1;
        }
    }
    for (std::size_t i = 0;;) {
        std::string& field = fields.emplace_back();
        if (i < line.size() && line[i] == '"') {
            // A quoted field: "" stands for one quote; after the closing
            // quote comes a comma or the end of the line.
            for (++i;; ++i) {
                if (i == line.size()) {
                    problem = fieldProblem(Message::QuoteNotClosed, fields.size());
                    return Split::QuoteOpen;
                }
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            if (i < line.size() && line[i] != ',') {
                problem = fieldProblem(Message::TextAfterQuote, fields.size());
                return Split::Bad;
            }
        } else {
            const std::size_t comma = std::min(line.find(',', i), line.size());
            field.assign(line.substr(i, comma - i));
            if (field.find('"') != std::string::npos) {
                problem = fieldProblem(Message::QuoteInsideField, fields.size());
                return Split::Bad;
            }
            i = comma;
        }
        if (i == line.size()) return Split::Done;
        ++i;  // the comma
    }
}

}  // namespace

HistoryReader::HistoryReader(FieldSeparator separator, HeaderLine header, Sink sink)
    : separator_(separator), header_(header), sink_(std::move(sink)) {}

void HistoryReader::line(std::string_view bytes) {
    if (++lineNumber_ == 1 && bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
        encoding_ = Encoding::Utf8;
    }
    std::string problem;
    std::optional<std::string> text = decode(bytes, problem);
    if (!text) {
        // An undecodable line ends any quoted field still open.
        while (!joining_.empty()) giveUpJoining();
        unread(lineNumber_, bytes, std::move(problem));
        return;
    }
    take({lineNumber_, std::string(bytes), std::move(*text)});
}

void HistoryReader::finish() {
    while (!joining_.empty()) giveUpJoining();
}

void HistoryReader::readAll(std::string_view bytes) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') continue;
        line(bytes.substr(from, i - from));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        from = i + 1;
    }
    if (from < bytes.size()) line(bytes.substr(from));
    finish();
}

std::optional<std::string> HistoryReader::decode(std::string_view bytes, std::string& problem) {
    if (isAscii(bytes)) return std::string(bytes);
    switch (encoding_) {
        case Encoding::Utf8:
            if (isUtf8(bytes)) return std::string(bytes);
            problem = messageText(Message::NotUtf8AsBefore);
            return std::nullopt;
        case Encoding::Gbk:
            if (std::optional<std::string> text = fromGb18030(bytes)) return text;
            problem = messageText(Message::NotGbkAsBefore);
            return std::nullopt;
        case Encoding::Undecided:
            break;
    }
    // The first line that is not plain ASCII decides for the whole input.
    if (isUtf8(bytes)) {
        encoding_ = Encoding::Utf8;
        return std::string(bytes);
    }
    if (std::optional<std::string> text = fromGb18030(bytes)) {
        encoding_ = Encoding::Gbk;
        return text;
    }
    problem = messageText(Message::NeitherUtf8NorGbk);
    return std::nullopt;
}

void HistoryReader::take(Pending line) {
    std::string problem;
    if (joining_.empty()) {
        if (isBlankLine(line.text)) {
            std::vector<std::string> fields = std::move(out_.fields);
            out_ = InputLine{line.number};
            (void)splitLine(line.text, separator_, fields, problem);
            out_.fields = std::move(fields);
            out_.bytes = line.bytes;
            sink_(out_);
            return;
        }
        switch (splitLine(line.text, separator_, out_.fields, problem)) {
            case Split::Done:
                takeFields(line.number, line.bytes);
                return;
            case Split::Bad:
                unread(line.number, line.bytes, std::move(problem));
                return;
            case Split::QuoteOpen:
                joinedBytes_ = line.text.size();
                joining_.push_back(std::move(line));
                return;
        }
    }
    std::string joined;
    for (const Pending& before : joining_) joined += before.text + '\n';
    joined += line.text;
    joinedBytes_ += line.text.size() + 1;
    joining_.push_back(std::move(line));
    switch (splitLine(joined, separator_, out_.fields, problem)) {
        case Split::Done: {
            const std::size_t number = joining_.front().number;
            joining_.clear();
            takeFields(number, {});
            return;
        }
        case Split::QuoteOpen:
            if (joinedBytes_ <= kLongestJoinedLine) return;
            [[fallthrough]];
        case Split::Bad:
            giveUpJoining();
            return;
    }
}

void HistoryReader::giveUpJoining() {
    // The first line's quote is never closed: it is said on its own, and the
    // lines after it are read again as lines of their own.
    Pending first = std::move(joining_.front());
    joining_.pop_front();
    std::deque<Pending> rest = std::move(joining_);
    joining_.clear();
    std::string problem;
    (void)splitLine(first.text, separator_, out_.fields, problem);
    unread(first.number, first.bytes, std::move(problem));
    for (Pending& line : rest) take(std::move(line));
}

void HistoryReader::takeFields(std::size_t number, std::string_view bytes) {
    std::vector<std::string> fields = std::move(out_.fields);
    out_ = InputLine{number};
    out_.fields = std::move(fields);
    out_.bytes = bytes;
    if (!std::exchange(firstTaken_, true) && header_ == HeaderLine::Detect && isHeaderField(out_.fields[0])) {
        out_.status = InputLine::Status::Header;
    } else {
        RowReading reading = readHistoryRow(out_.fields);
        if (reading.row) {
            out_.status = InputLine::Status::Row;
            out_.row = std::move(reading.row);
        } else {
            out_.status = InputLine::Status::RowProblem;
            out_.problem = std::move(reading.problem);
        }
    }
    sink_(out_);
}

void HistoryReader::unread(std::size_t number, std::string_view bytes, std::string problem) {
    firstTaken_ = true;
    out_ = InputLine{number, InputLine::Status::Unread};
    out_.problem = std::move(problem);
    out_.bytes = bytes;
    sink_(out_);
}

std::optional<std::string> utf8Line(std::string_view bytes) {
    if (isUtf8(bytes)) return std::string(bytes);
    return fromGb18030(bytes);
}

std::optional<std::string> gb18030Bytes(std::string_view text) {
    static Converter converter("GB18030", "UTF-8");
    return convert(converter, text);
}

bool splitFields(std::string_view line, FieldSeparator separator, std::vector<std::string>& fields,
                 std::string& problem) {
    return splitLine(line, separator, fields, problem) == Split::Done;
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool isHeaderField(std::string_view firstField) { return !readPaymentDate(plainField(firstField)); }

}  // namespace vesmira
