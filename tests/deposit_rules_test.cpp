#include "pages/other/deposit_rules.h"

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

// One run of cmdjs8 past the date check; a null text is a write that does not happen.
struct DepositCase {
    const char* name;
    const char* principal;
    const char* deposit;
    const char* withdrawal;
    const char* rate;
    const char* days;
    const char* interest;
    const char* tax;
    const char* total;
    std::optional<int> stopStep;
};

// The row's name in test listings and failures.
void PrintTo(const DepositCase& c, std::ostream* os) { *os << c.name; }

const DepositCase kDepositCases[] = {
    {"equal_dates", "10000", "2008-02-24", "2008-02-24", "0.0072", "0", "0.00", "0.00", "10000.00",
     std::nullopt},
    {"ninety_days", "10000", "2008-01-01", "2008-03-31", "0.0072", "90", "18.00", "0.90", "10017.10",
     std::nullopt},
    // The tax 0.125 rounds half away from zero, and the total takes it as shown.
    {"tax_half_away_from_zero", "1000", "2008-02-24", "2008-06-28", "0.0072", "125", "2.50", "0.13",
     "1002.37", std::nullopt},
    // The tax 0.015 of 0.30 interest is halfway as written, though below it in binary.
    {"tax_written_half", "15000", "2008-01-01", "2008-01-02", "0.0072", "1", "0.30", "0.02", "15000.28",
     std::nullopt},
    {"empty_principal", "", "2008-01-01", "2008-03-31", "0.0072", "90", "0.00", "0.00", "0.00", std::nullopt},
    {"leading_number_of_principal", "2,000", "2008-01-01", "2008-12-26", "0.0072", "360", "0.01", "0.00",
     "2.01", std::nullopt},
    {"rate_not_a_number", "10000", "2008-01-01", "2008-03-31", "abc", "90", "0.00", "0.00", "10000.00",
     std::nullopt},
    {"empty_rate", "10000", "2008-01-01", "2008-03-31", "", "90", "0.00", "0.00", "10000.00", std::nullopt},
    {"percent_rate_counts_leading_number", "10000", "2008-01-01", "2008-12-26", "0.72%", "360", "7200.00",
     "360.00", "16840.00", std::nullopt},
    {"negative_principal", "-1000", "2008-01-01", "2008-12-26", "0.0072", "360", "-7.20", "-0.36", "-1006.84",
     std::nullopt},
    {"one_day", "100000", "2008-02-28", "2008-02-29", "0.0072", "1", "2.00", "0.10", "100001.90",
     std::nullopt},
    {"whole_range", "1", "1601-01-01", "9999-12-31", "0.0072", "3067670", "61.35", "3.07", "59.28",
     std::nullopt},
    // A figure beyond a double stops the calculation at its step.
    {"principal_beyond_double", "1e400", "2008-01-01", "2008-03-31", "0.0072", "90", nullptr, nullptr,
     nullptr, 4},
    {"product_overflows", "1e308", "2008-01-01", "2008-03-31", "0.0072", "90", nullptr, nullptr, nullptr, 4},
    {"rate_product_overflows", "1e306", "2008-01-01", "2008-03-31", "1e10", "90", nullptr, nullptr, nullptr,
     4},
    // Money beyond 15 digits shows those 15 digits and zeros, not the binary noise.
    {"total_overflows", "1.7976e308", "2008-01-01", "2008-01-02", "1", "1",
     "4993333333333330000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000.00",
     "2496666666666660000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000.00",
     nullptr, 6},
};

std::vector<Write> expectedWrites(const DepositCase& c) {
    std::vector<Write> writes{{Target::CalcDate, 0, "", day(c.deposit)},
                              {Target::CalcDate, 1, "", day(c.withdrawal)}};
    writes.push_back({Target::Box, kDepositDaysBox, c.days});
    if (c.interest) writes.push_back({Target::Box, kDepositInterestBox, c.interest});
    if (c.tax) writes.push_back({Target::Box, kDepositTaxBox, c.tax});
    if (c.total) writes.push_back({Target::Box, kDepositTotalBox, c.total});
    return writes;
}

class DepositTable : public testing::TestWithParam<DepositCase> {};

TEST_P(DepositTable, WritesInOrder) {
    const DepositCase& c = GetParam();
    const Calculation result = depositCalculation(c.principal, day(c.deposit), day(c.withdrawal), c.rate);
    EXPECT_EQ(result.writes, expectedWrites(c));
    if (c.stopStep) {
        EXPECT_EQ(result.stop, (Stop{*c.stopStep, StopReason::InputError}));
    } else {
        EXPECT_EQ(result.stop, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Cmdjs8, DepositTable, testing::ValuesIn(kDepositCases), caseName<DepositCase>);

TEST(Deposit, ReversedDatesWriteNothing) {
    for (const char* principal : {"10000", "", "1e400"}) {
        const Calculation result =
            depositCalculation(principal, day("2008-02-24"), day("2008-02-23"), "0.0072");
        EXPECT_TRUE(result.writes.empty()) << principal;
        EXPECT_EQ(result.stop, (Stop{1, StopReason::ReversedDates})) << principal;
    }
}

TEST(Deposit, ReversedDatesText) { EXPECT_STREQ(kReversedDatesText, "  存取款日期输入错误，请重输!     "); }

}  // namespace
}  // namespace vesmira
