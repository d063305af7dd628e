#pragma once

// The input of the wage history: one payment per line, its fields separated
// by TABs or, as RFC 4180 writes them, by commas with quoted fields; text in
// UTF-8 or in GBK, as spreadsheets in China save it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/wage_history.h"

namespace vesmira {

// The fields of a line, TAB- or comma-separated.
enum class FieldSeparator { Tab, Comma };

// The earliest payment date the rules cover.
inline constexpr CalendarDate kEarliestPayment{1994, 1, 1};

// A line's text as UTF-8: as it is when it is UTF-8, else read as GBK;
// empty when it is neither.
[[nodiscard]] std::optional<std::string> utf8Line(std::string_view bytes);

// The fields of a line into `fields`; false, with the reason in `problem`,
// when a quoted field is not closed or a quote stands where RFC 4180 allows
// none.
[[nodiscard]] bool splitFields(std::string_view line, FieldSeparator separator,
                               std::vector<std::string>& fields, std::string& problem);

// Whether a line holds nothing but blanks and TABs.
bool isBlankLine(std::string_view line);

// Whether the first line's first field names a column rather than a date
// (dates are written with digits and dashes only).
bool isHeaderField(std::string_view firstField);

// A row read from its fields, or why it cannot be taken: the problem, and
// when it lies in one field, which (the message names and quotes it).
struct RowReading {
    std::optional<HistoryRow> row;
    std::string problem;
    std::optional<std::size_t> field;
};

// How a message names field `index` (from 0) of a row: "payment date", "kind",
// "amount", "deductions", "tax withheld", "basic deduction".
std::string_view historyFieldName(std::size_t index);

// The fields: payment date (yyyy-mm-dd), kind (wage/工资 or bonus/年终奖, any
// case), amount, and optionally deductions, tax withheld and a basic
// deduction; numbers as the pages read a box, to the fen.
RowReading readHistoryRow(const std::vector<std::string>& fields);

}  // namespace vesmira
