#pragma once

// A history row as a typed record: the kinds of income a row may hold and how
// rows spell them, the input fields in their order, and a row read from its
// fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "history/money.h"

namespace vesmira {

// Hire is no income: it marks the month employment with a payer began, from
// which that payer's months count.
enum class IncomeKind : std::uint8_t { Wage, Bonus, Hire };

// A kind as rows spell it: in Chinese, as the window offers it, and in
// English, read in any case.
struct IncomeKindSpelling {
    IncomeKind kind;
    std::string_view chinese;
    std::string_view english;
};

inline constexpr IncomeKindSpelling kIncomeKinds[] = {
    {IncomeKind::Wage, "工资", "wage"},
    {IncomeKind::Bonus, "年终奖", "bonus"},
    {IncomeKind::Hire, "入职", "hire"},
};

// The kind a text spells; empty for a text that spells none.
[[nodiscard]] std::optional<IncomeKind> readIncomeKind(std::string_view text);

// The input fields of a row, in their order.
enum class InputField : std::uint8_t { Paid, Kind, Amount, Deductions, Withheld, Basic, Payer, Remitted };

// How messages name a field, and its column caption.
struct InputFieldName {
    std::string_view name;
    std::string_view caption;
};

inline constexpr std::array<InputFieldName, 8> kInputFields{{
    {"payment date", "支付日期"},
    {"kind", "类型"},
    {"amount", "收入额"},
    {"deductions", "扣除额"},
    {"tax withheld", "已扣缴税额"},
    {"basic deduction", "减除费用"},
    {"payer", "扣缴单位"},
    {"remitted date", "解缴日期"},
}};

// The fields a row must have: payment date, kind and amount (empty on a
// hire row).
inline constexpr std::size_t kRequiredFields = 3;

// How a remitted date says the tax withheld is still not remitted.
inline constexpr std::string_view kUnpaidSpellings[] = {"未缴", "unpaid"};

// The earliest payment date the rules cover.
inline constexpr CalendarDate kEarliestPayment{1994, 1, 1};

// One payment as the history's input gives it.
struct HistoryRow {
    CalendarDate paid;  // the day the money was actually received
    IncomeKind kind;
    Fen amount = 0;
    Fen deductions = 0;          // social insurance, housing fund; from 2019 also the special additional ones
    Fen withheld = 0;            // tax withheld at the time
    std::optional<Fen> basic{};  // a basic deduction instead of the period's (some cities deducted more)
    std::string kindText{};      // the kind as typed, which the output repeats
    std::string payer{};         // who paid and withheld; empty for the one payer
    // When the tax withheld reached the treasury: by the deadline when
    // empty, still not when `unpaid`.
    std::optional<CalendarDate> remitted{};
    bool unpaid = false;
};

// A row read from its fields, or why it cannot be taken: the message, which
// names and quotes the field at fault, and which field that is.
struct RowReading {
    std::optional<HistoryRow> row;
    std::string problem;
    std::optional<InputField> field;
};

// The fields: payment date (yyyy-mm-dd), kind (as kIncomeKinds spells it),
// amount, and optionally deductions, tax withheld, a basic deduction, the
// payer and the remitted date (yyyy-mm-dd or kUnpaidSpellings); numbers as
// the pages read a box, to the fen.
RowReading readHistoryRow(const std::vector<std::string>& fields);

}  // namespace vesmira
