#include "pages/other/late_fee_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/dates.h"
#include "tests/calculation_printer.h"
#include "tests/case_name.h"

namespace vesmira {
namespace {

std::int64_t day(const char* iso) { return *dayNumber(*readIsoDate(iso)); }

const std::int64_t kRateChange = day("2001-05-01");

// One run of Cmdjs6: the fee box is written twice, first with the fee's own
// text and then rounded from it; a null text is a write that does not happen.
struct LateFeeCase {
    const char* name;
    const char* tax;
    const char* due;
    const char* paid;
    const char* days;
    const char* feeText;
    const char* roundedFee;
    const char* total;
    std::optional<int> stopStep;
};

// The row's name in test listings and failures.
void PrintTo(const LateFeeCase& c, std::ostream* os) { *os << c.name; }

const LateFeeCase kLateFeeCases[] = {
    {"after_rate_change", "1000", "2008-01-01", "2008-01-31", "30", "15", "15", "1015", std::nullopt},
    {"wholly_before", "1000", "2001-04-01", "2001-04-11", "10", "20", "20", "1020", std::nullopt},
    {"paid_on_rate_change", "1000", "2001-04-20", "2001-05-01", "11", "22", "22", "1022", std::nullopt},
    {"one_day_each_side", "1000", "2001-04-30", "2001-05-02", "2", "2.5", "2.5", "1002.5", std::nullopt},
    {"due_on_rate_change", "1000", "2001-05-01", "2001-05-11", "10", "5", "5", "1005", std::nullopt},
    {"due_day_before_paid_day_before", "1000", "2001-04-29", "2001-04-30", "1", "2", "2", "1002",
     std::nullopt},
    {"equal_dates", "1234.567", "2008-02-24", "2008-02-24", "0", "0", "0", "1234.57", std::nullopt},
    {"equal_dates_before", "1000", "2001-04-01", "2001-04-01", "0", "0", "0", "1000", std::nullopt},
    // Paid before the due date: no fee, and the tax is only read leniently.
    {"reversed", "1000.556", "2008-02-24", "2008-02-19", "-5", "0", "0", "1000.56", std::nullopt},
    {"reversed_empty_tax", "", "2008-02-24", "2008-02-19", "-5", "0", "0", "0", std::nullopt},
    {"reversed_letters", "12abc", "2008-02-24", "2008-02-19", "-5", "0", "0", "12", std::nullopt},
    {"reversed_across_rate_change", "1000", "2001-05-10", "2001-04-10", "-30", "0", "0", "1000",
     std::nullopt},
    // A tax that is not wholly a number stops at the fee with the days shown.
    {"empty_tax", "", "2008-02-24", "2008-03-01", "6", nullptr, nullptr, nullptr, 3},
    {"letters_after_number", "12abc", "2008-02-24", "2008-03-01", "6", nullptr, nullptr, nullptr, 3},
    {"blank_tax", "   ", "2008-02-24", "2008-03-01", "6", nullptr, nullptr, nullptr, 3},
    {"empty_tax_equal_dates", "", "2008-02-24", "2008-02-24", "0", nullptr, nullptr, nullptr, 3},
    {"tax_beyond_double", "1e400", "2008-02-24", "2008-03-01", "6", nullptr, nullptr, nullptr, 3},
    {"product_overflows", "1e308", "2008-02-24", "2008-03-01", "6", nullptr, nullptr, nullptr, 3},
    {"split_product_overflows", "1e306", "1601-01-01", "9999-12-31", "3067670", nullptr, nullptr, nullptr, 3},
    {"total_overflows", "1.7976e308", "2008-02-24", "2008-02-25", "1", "8.988E+304", "8.988E+304", nullptr,
     5},
    {"reversed_tax_beyond_double", "1e400", "2008-02-24", "2008-02-23", "-1", "0", "0", nullptr, 5},
    // Rounding to cents goes to the even neighbour on a half.
    {"half_to_even_down", "250", "2008-02-24", "2008-02-25", "1", "0.125", "0.12", "250.12", std::nullopt},
    {"half_to_even_up", "750", "2008-02-24", "2008-02-25", "1", "0.375", "0.38", "750.38", std::nullopt},
    // Halfway is judged on the fee's text: 4.7 × 25 × 0.002 is 0.23500000000000001, its text 0.235
    // is halfway and goes to the even 0.24; 30 × 0.0005 is 0.015 as written, below it in binary.
    {"rounds_from_text", "4.7", "2001-01-01", "2001-01-26", "25", "0.235", "0.24", "4.94", std::nullopt},
    {"written_half_to_even_up", "30", "2001-05-01", "2001-05-02", "1", "0.015", "0.02", "30.02",
     std::nullopt},
    {"many_decimals", "1234.56", "2008-01-01", "2008-01-08", "7", "4.32096", "4.32", "1238.88", std::nullopt},
    {"negative_tax", "-1000", "2008-01-01", "2008-01-31", "30", "-15", "-15", "-1015", std::nullopt},
    {"blanks_around_tax", " 1000 ", "2008-01-01", "2008-01-31", "30", "15", "15", "1015", std::nullopt},
    // The fee reads "1,000" whole, the total only its leading 1.
    {"group_comma", "1,000", "2008-01-01", "2008-01-31", "30", "15", "15", "16", std::nullopt},
    {"whole_range_split", "1", "1601-01-01", "9999-12-31", "3067670", "1753.1605", "1753.16", "1754.16",
     std::nullopt},
};

std::vector<Write> expectedWrites(const LateFeeCase& c) {
    std::vector<Write> writes{{Target::CalcDate, 0, "", day(c.due)}, {Target::CalcDate, 1, "", day(c.paid)}};
    writes.push_back({Target::Box, kLateFeeDaysBox, c.days});
    if (c.feeText) writes.push_back({Target::Box, kLateFeeFeeBox, c.feeText});
    if (c.roundedFee) writes.push_back({Target::Box, kLateFeeFeeBox, c.roundedFee});
    if (c.total) writes.push_back({Target::Box, kLateFeeTotalBox, c.total});
    return writes;
}

class LateFeeTable : public testing::TestWithParam<LateFeeCase> {};

TEST_P(LateFeeTable, WritesInOrder) {
    const LateFeeCase& c = GetParam();
    const Calculation result = lateFeeCalculation(c.tax, day(c.due), day(c.paid), kRateChange);
    EXPECT_EQ(result.writes, expectedWrites(c));
    if (c.stopStep) {
        EXPECT_EQ(result.stop, (Stop{*c.stopStep, StopReason::InputError}));
    } else {
        EXPECT_EQ(result.stop, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Cmdjs6, LateFeeTable, testing::ValuesIn(kLateFeeCases), caseName<LateFeeCase>);

TEST(LateFee, RateChangeDateComesFromTheCaller) {
    // With the change moved to 2008-01-11, ten days at 0.002 and twenty at 0.0005.
    const Calculation result =
        lateFeeCalculation("1000", day("2008-01-01"), day("2008-01-31"), day("2008-01-11"));
    EXPECT_EQ(result.boxText(kLateFeeFeeBox), "30");
    EXPECT_EQ(result.boxText(kLateFeeTotalBox), "1030");
}

}  // namespace
}  // namespace vesmira
