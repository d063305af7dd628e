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
enum class IncomeKind : std::uint8_t { Wage, Bonus, Hire, Labour, Author, Royalty };

// A kind as rows spell it: in Chinese, as the window offers it, and in
// English, read in any case.
struct IncomeKindSpelling {
    IncomeKind kind;
    std::string_view chinese;
    std::string_view english;
};

inline constexpr IncomeKindSpelling kIncomeKinds[] = {
    {IncomeKind::Wage, "工资", "wage"},     {IncomeKind::Bonus, "年终奖", "bonus"},
    {IncomeKind::Hire, "入职", "hire"},     {IncomeKind::Labour, "劳务报酬", "labour"},
    {IncomeKind::Author, "稿酬", "author"}, {IncomeKind::Royalty, "特许权使用费", "royalty"},
};

// Labour remuneration, author's remuneration and royalties: taxed one
// payment at a time, never with the wages of the month.
constexpr bool isPaymentKind(IncomeKind kind) {
    return kind == IncomeKind::Labour || kind == IncomeKind::Author || kind == IncomeKind::Royalty;
}

// Other names payrolls and the tax app give the kinds; not offered by the
// window's editor, not listed in messages.
struct IncomeKindAlias {
    IncomeKind kind;
    std::string_view text;
};

inline constexpr IncomeKindAlias kIncomeKindAliases[] = {
    {IncomeKind::Wage, "正常工资薪金"},
    {IncomeKind::Wage, "正常工资薪金所得"},
    {IncomeKind::Wage, "工资薪金"},
    {IncomeKind::Wage, "工资薪金所得"},
    {IncomeKind::Wage, "薪金"},
    {IncomeKind::Wage, "补发工资"},
    {IncomeKind::Wage, "加班费"},
    {IncomeKind::Bonus, "全年一次性奖金"},
    {IncomeKind::Bonus, "全年一次性奖金收入"},
    {IncomeKind::Bonus, "年终奖金"},
    {IncomeKind::Bonus, "奖金"},
};

// The kind a text spells; empty for a text that spells none.
[[nodiscard]] std::optional<IncomeKind> readIncomeKind(std::string_view text);

// A field as spreadsheets write it: blanks around it dropped (no-break and
// ideographic spaces too) and full-width letters, digits and signs read as
// their ASCII forms.
std::string plainField(std::string_view field);

// A payment date in a year-first shape spreadsheets and the tax app write:
// 2010-01-31, 2010/1/31, 2010.1.31, 2010年1月31日 or 20100131, with a time of
// midnight after it or not (2010/1/31 0:00); a month alone (2019-01, 2019/1,
// 2019年1月, 201901) is a payment in that month, dated its first day. Empty
// for anything else and for a day that does not exist.
struct PaymentDate {
    CalendarDate date;
    bool monthOnly = false;
};
[[nodiscard]] std::optional<PaymentDate> readPaymentDate(std::string_view text);

// A sum of money as a spreadsheet or the wages page writes it: ¥ and ￥ and
// thousands separators dropped, a lone "-" (an accountant's zero) is 0, and
// arithmetic such as 500+300 worked out as the wages page works out a box.
[[nodiscard]] std::optional<double> readAmount(std::string_view text);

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
    bool monthOnly = false;  // only the month was given: written yyyy-mm
};

// A row read from its fields, or why it cannot be taken: the message, which
// names and quotes the field at fault, and which field that is.
struct RowReading {
    std::optional<HistoryRow> row;
    std::string problem;
    std::optional<InputField> field;
};

// The fields: payment date (as readPaymentDate reads it), kind (as
// kIncomeKinds or kIncomeKindAliases spell it), amount, and optionally
// deductions, tax withheld, a basic deduction, the payer and the remitted
// date (a date, or kUnpaidSpellings); each field as plainField gives it,
// sums of money as readAmount reads them, to the fen.
RowReading readHistoryRow(const std::vector<std::string>& fields);

}  // namespace vesmira
