#include "history/history_rows.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "common/number.h"
#include "common/utf8.h"
#include "history/dated_rules.h"

namespace vesmira {

namespace {

// A conversion from GBK, opened once.
struct GbkDecoder {
    iconv_t handle = iconv_open("UTF-8", "GBK");
    ~GbkDecoder() {
        if (handle != reinterpret_cast<iconv_t>(-1)) iconv_close(handle);
    }
};

bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

std::optional<IncomeKind> readKind(std::string_view text) {
    if (equalsIgnoringCase(text, "wage") || text == "工资") return IncomeKind::Wage;
    if (equalsIgnoringCase(text, "bonus") || text == "年终奖") return IncomeKind::Bonus;
    return std::nullopt;
}

constexpr std::string_view kFieldNames[] = {"payment date", "kind",         "amount",
                                            "deductions",   "tax withheld", "basic deduction"};

// A sum of money that may not be negative, from field `index`.
std::optional<Fen> readMoney(const std::vector<std::string>& fields, std::size_t index, RowReading& reading) {
    if (const std::optional<Fen> plain = plainFen(fields[index])) return plain;
    const std::optional<double> number = ToNumber(fields[index]);
    std::optional<Fen> fen;
    if (!number)
        reading.problem = "is not a number";
    else if (*number < 0)
        reading.problem = "is negative";
    else if (!(fen = fenFromNumber(*number)))
        reading.problem = "is beyond 9999999999999.99";
    if (!fen) reading.field = index;
    return fen;
}

}  // namespace

std::optional<std::string> utf8Line(std::string_view bytes) {
    if (isUtf8(bytes)) return std::string(bytes);
    static GbkDecoder decoder;
    if (decoder.handle == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    iconv(decoder.handle, nullptr, nullptr, nullptr, nullptr);
    // A GBK character of two bytes becomes at most three in UTF-8.
    std::string text(bytes.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = text.data();
    std::size_t outLeft = text.size();
    if (iconv(decoder.handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        iconv(decoder.handle, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
        return std::nullopt;
    text.resize(text.size() - outLeft);
    return text;
}

bool splitFields(std::string_view line, FieldSeparator separator, std::vector<std::string>& fields,
                 std::string& problem) {
    fields.clear();
    if (separator == FieldSeparator::Tab) {
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            fields.emplace_back(line.substr(from, tab - from));
            if (tab == std::string_view::npos) return true;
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
                    problem = "field " + std::to_string(fields.size()) + ": the quote is not closed";
                    return false;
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
                problem = "field " + std::to_string(fields.size()) + ": text after the closing quote";
                return false;
            }
        } else {
            const std::size_t comma = std::min(line.find(',', i), line.size());
            field.assign(line.substr(i, comma - i));
            if (field.find('"') != std::string::npos) {
                problem = "field " + std::to_string(fields.size()) + ": a quote inside an unquoted field";
                return false;
            }
            i = comma;
        }
        if (i == line.size()) return true;
        ++i;  // the comma
    }
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool isHeaderField(std::string_view firstField) {
    return firstField.empty() || firstField.find_first_not_of("0123456789-") != std::string_view::npos;
}

std::string_view historyFieldName(std::size_t index) { return kFieldNames[index]; }

RowReading readHistoryRow(const std::vector<std::string>& fields) {
    RowReading reading;
    if (fields.size() < 3 || fields.size() > std::size(kFieldNames)) {
        reading.problem =
            fields.size() < 3 ? "a row needs a payment date, a kind and an amount" : "more than six fields";
        return reading;
    }
    const std::optional<CalendarDate> paid = readIsoDate(fields[0]);
    if (!paid || compareDates(*paid, kEarliestPayment) < 0) {
        reading.problem = !paid ? "is not a calendar date written yyyy-mm-dd"
                                : "is before " + isoDateText(kEarliestPayment) + ", where the rules begin";
        reading.field = 0;
        return reading;
    }
    const std::optional<IncomeKind> kind = readKind(fields[1]);
    if (!kind) {
        reading.problem = "is not wage, 工资, bonus or 年终奖";
        reading.field = 1;
        return reading;
    }
    HistoryRow row{*paid, *kind};
    const auto amount = readMoney(fields, 2, reading);
    if (!amount) return reading;
    row.amount = *amount;
    for (std::size_t i = 3; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        const auto money = readMoney(fields, i, reading);
        if (!money) return reading;
        if (i == 3) row.deductions = *money;
        if (i == 4) row.withheld = *money;
        if (i == 5) row.basic = *money;
    }
    reading.row = row;
    return reading;
}

}  // namespace vesmira
