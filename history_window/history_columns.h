#pragma once

// The columns of the wage history table: the six fields of a row as typed,
// then what `vesmira-calc history` prints for it from its rule on.

#include <array>

namespace vesmira {

enum HistoryColumn : int {
    kPaidColumn,
    kKindColumn,
    kAmountColumn,
    kDeductionsColumn,
    kWithheldColumn,
    kBasicColumn,
    kInputColumns,  // the first computed column: the rule applied
};

inline constexpr int kComputedColumns = 11;
inline constexpr int kHistoryColumns = kInputColumns + kComputedColumns;

// A history line's field of a computed column: the line begins with the
// payment date, kind and amount, then the computed fields in column order.
inline constexpr int kFirstComputedField = 3;

inline constexpr std::array<const char*, kHistoryColumns> kHistoryColumnCaptions{
    "支付日期", "类型",         "收入额",       "扣除额",   "已扣缴税额", "减除费用",
    "适用规则", "减除费用合计", "应纳税所得额", "税率",     "速算扣除数", "应纳税额",
    "已扣缴",   "应补(退)税额", "缴款期限",     "滞纳天数", "滞纳金"};

// The kinds the kind column offers; the history reads wage and bonus too.
inline constexpr std::array<const char*, 2> kKindChoices{"工资", "年终奖"};

}  // namespace vesmira
