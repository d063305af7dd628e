#include "common/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "tests/case_name.h"

namespace vesmira {
namespace {

constexpr std::optional<double> kFails = std::nullopt;

struct ReadCase {
    const char* name;
    std::string text;
    std::optional<double> expected;
};

class ValNumTable : public testing::TestWithParam<ReadCase> {};
class ToNumberTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ValNumTable, ReadsLeadingNumber) { EXPECT_EQ(ValNum(GetParam().text), GetParam().expected); }
TEST_P(ToNumberTable, ConvertsWholeText) { EXPECT_EQ(ToNumber(GetParam().text), GetParam().expected); }

const ReadCase kValNumCases[] = {
    {"plain", "5000", 5000},
    {"decimal", "12.5", 12.5},
    {"empty", "", 0},
    {"blanks_only", "   \t\n", 0},
    {"lone_sign", "-", 0},
    {"letters", "abc", 0},
    {"blanks_inside", " 1 2\t3\n4 ", 1234},
    {"blank_after_sign", "- 5", -5},
    {"stops_at_comma", "2,000", 2},
    {"two_points", "1.2.3", 1.2},
    {"leading_point", ".5", 0.5},
    {"exponent", "1e3", 1000},
    {"d_exponent", "2D2", 200},
    {"exponent_without_digits", "5e", 5},
    {"negative_exponent", "25E-1", 2.5},
    {"hex", "&H7FFFFFFF", 2147483647},
    {"hex_lower", "&hff", 255},
    {"hex_does_not_wrap", "&HFFFF", 65535},
    {"octal", "&O17", 15},
    {"ampersand_alone", "&", 0},
    {"beyond_double", "1e400", kFails},
    {"underflow_is_zero", "1e-400", 0},
    {"forty_thousand_digits", std::string(40000, '9'), kFails},
    {"commas_only", ",,,", 0},
    {"expression_reads_first_number", "4000+1000", 4000},
    {"error_text", "公式有错误", 0},
    {"largest_double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"cents", "2527.01", 2527.01},
    {"fifteen_digits", "123456789012345", 123456789012345},
    {"sixteen_digits", "1234567890123456", 1234567890123456},
    {"fifteen_decimals", "0.123456789012345", 0.123456789012345},
    {"seventeen_decimals", ".12345678901234567", 0.12345678901234567},
    {"decimal_then_blank", "12.5 6", 12.56},
    {"decimal_then_exponent", "1.5E2", 150},
    {"decimal_then_tab_exponent", "1.5\tD2", 150},
    {"point_alone", ".", 0},
    {"negative_cents", "-0.01", -0.01},
    {"negative_zero", "-0.0", 0},
};

const ReadCase kToNumberCases[] = {
    {"plain", "5000", 5000},
    {"blanks_around", "  12.5 ", 12.5},
    {"signs", "-3", -3},
    {"plus_sign", "+3", 3},
    {"group_comma", "1,000", 1000},
    {"group_commas", "1,234,567.5", 1234567.5},
    {"leading_point", ".25", 0.25},
    {"trailing_point", "5.", 5},
    {"exponent", "1e3", 1000},
    {"d_exponent", "1D3", 1000},
    {"signed_exponent", "1E-2", 0.01},
    {"empty", "", kFails},
    {"blanks_only", "   ", kFails},
    {"lone_sign", "-", kFails},
    {"two_signs", "--2", kFails},
    {"two_points", "1.2.3", kFails},
    {"blank_inside", "1 2", kFails},
    {"tab", "\t1", kFails},
    {"letters", "12a", kFails},
    {"exponent_without_digits", "1E", kFails},
    {"beyond_double", "1e400", kFails},
    {"hex_prefix", "&H7FFFFFFF", kFails},
    {"commas_only", ",,,", kFails},
    {"leading_comma", ",5", kFails},
    {"currency", "$5", kFails},
    {"parentheses", "(5)", kFails},
    {"trailing_sign", "5-", kFails},
    {"forty_thousand_digits", std::string(40000, '9'), kFails},
    {"point_alone", ".", kFails},
    {"nul", std::string("1\0", 2), kFails},
};

INSTANTIATE_TEST_SUITE_P(Texts, ValNumTable, testing::ValuesIn(kValNumCases), caseName<ReadCase>);
INSTANTIATE_TEST_SUITE_P(Texts, ToNumberTable, testing::ValuesIn(kToNumberCases), caseName<ReadCase>);

TEST(ValNum, MegabyteOfDigitsFailsWithoutCrash) {
    EXPECT_EQ(ValNum(std::string(1 << 20, '1')), kFails);
    EXPECT_EQ(ValNum("0." + std::string(1 << 20, '0') + "1"), 0);
}

// Plain decimals of up to 17 digits with a point anywhere: the short ones
// take a quicker path than the long ones, and both read as strtod does.
TEST(ValNum, PlainDecimalsReadAsStrtod) {
    std::uint64_t state = 2008;
    for (int n = 0; n < 100000; ++n) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const int digits = 1 + static_cast<int>((state >> 33) % 17);
        const int point = static_cast<int>((state >> 40) % (digits + 1));
        std::string text = (state >> 50) % 2 ? "-" : "";
        std::uint64_t bits = state;
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + bits % 10);
            bits = bits / 10 ^ (bits << 7);
        }
        ASSERT_EQ(ValNum(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(NumToText, WritesPlainDecimal) {
    EXPECT_EQ(NumToText(0), "0");
    EXPECT_EQ(NumToText(-0.0), "0");
    EXPECT_EQ(NumToText(325), "325");
    EXPECT_EQ(NumToText(1375.5), "1375.5");
    EXPECT_EQ(NumToText(0.25), "0.25");
    EXPECT_EQ(NumToText(-0.25), "-0.25");
    EXPECT_EQ(NumToText(15375), "15375");
    EXPECT_EQ(NumToText(2.0 / 3), "0.666666666666667");
    EXPECT_EQ(NumToText(999999999999999), "999999999999999");
    EXPECT_EQ(NumToText(1e15), "1E+15");
    EXPECT_EQ(NumToText(-21474836.47), "-21474836.47");
}

// Halfway is judged on the value written with 15 significant digits, the
// digits a user sees: 0.015 is halfway although its double lies below it.
struct RoundCase {
    const char* name;
    double value;
    int decimals;
    double expected;
};

struct MoneyCase {
    const char* name;
    double value;
    const char* expected;
};

class RoundHalfEvenTable : public testing::TestWithParam<RoundCase> {};
class FormatMoneyTable : public testing::TestWithParam<MoneyCase> {};

TEST_P(RoundHalfEvenTable, RoundsHalvesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected);
}

TEST_P(FormatMoneyTable, WritesTwoDecimalsHalvesAwayFromZero) {
    EXPECT_EQ(FormatMoney(GetParam().value), GetParam().expected);
}

// The business page's tax for 38743.025 less 8195, 19296 and 1252: taxable
// 10000.025, tax 750.005 as written, 750.0050000000003 in binary.
const double kBusinessTax = (((38743.025 - 8195) - 19296) - 1252) * 0.2 - 1250;

const RoundCase kRoundCases[] = {
    {"half_down_to_even", 0.125, 2, 0.12},
    {"half_up_to_even", 0.375, 2, 0.38},
    {"computed_exact_half", 0.625 * 0.2, 2, 0.12},
    {"negative_half", -0.125, 2, -0.12},
    {"whole_half_down", 2.5, 0, 2},
    {"whole_half_up", 3.5, 0, 4},
    // Halves as written whose doubles lie below or above them.
    {"written_half_below_in_binary", 0.015, 2, 0.02},
    {"written_half_2_675", 2.675, 2, 2.68},
    {"written_half_to_even", 0.025, 2, 0.02},
    {"written_half_1_005", 1.005, 2, 1.0},
    {"written_half_above_in_binary", kBusinessTax, 2, 750},
    {"late_fee_of_thirty_for_a_day", 30 * 1 * 0.0005, 2, 0.02},
    {"deposit_tax_of_thirty_cents", 0.30 * 0.05, 2, 0.02},
    {"negative_written_half", -2.675, 2, -2.68},
    {"half_of_a_tenth_of_a_cent", 0.0005, 3, 0.0},
    {"carries_into_next_digit", 9.995, 2, 10},
    // Near a half but not one in the 15 digits.
    {"fifteenth_digit_above_half", 0.0150000000000001, 2, 0.02},
    {"fifteenth_digit_below_half", 0.0149999999999999, 2, 0.01},
    {"below_half", 25.0005, 2, 25.0},
    {"huge", 1e300, 2, 1e300},
    {"tiny", 1e-30, 2, 0},
    {"below_a_tenth_of_a_cent", 0.0009, 2, 0},
    // Digits beyond the 15th are not there to round.
    {"beyond_fifteen_digits", 1e15 + 0.125, 2, 1e15},
    {"whole_beyond_fifteen_digits", 1e23, 2, 1e23},
};

const MoneyCase kMoneyCases[] = {
    {"whole", 325, "325.00"},
    {"zero", 0, "0.00"},
    {"negative_zero", -0.0, "0.00"},
    {"half_away_from_zero", 0.125, "0.13"},
    {"negative_half_away_from_zero", -0.125, "-0.13"},
    {"cents", 0.05, "0.05"},
    {"bracket_deduction", 29625, "29625.00"},
    {"negative_below_a_cent", -0.001, "0.00"},
    {"below_half", 1234567.891, "1234567.89"},
    {"just_above_in_binary", 0.45, "0.45"},
    {"large_whole", 1e20, "100000000000000000000.00"},
    // Halves as written whose doubles lie below them.
    {"written_half_below_in_binary", 0.015, "0.02"},
    {"written_half_2_675", 2.675, "2.68"},
    {"written_half_1_005", 1.005, "1.01"},
    {"negative_written_half", -1.005, "-1.01"},
    {"deposit_tax_of_thirty_cents", 0.30 * 0.05, "0.02"},
    {"half_a_cent", 0.005, "0.01"},
    {"below_half_a_cent", 0.0049999999999, "0.00"},
    {"carries_into_whole", 9.995, "10.00"},
    {"carries_at_fifteen_digits", 99999999999.995, "100000000000.00"},
    {"tiny", 1e-30, "0.00"},
    // The 15 digits as written, not the double's binary noise.
    {"whole_beyond_fifteen_digits", 1e23, "100000000000000000000000.00"},
    {"cents_beyond_fifteen_digits", 12345678901234.56, "12345678901234.60"},
};

INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEvenTable, testing::ValuesIn(kRoundCases), caseName<RoundCase>);
INSTANTIATE_TEST_SUITE_P(Values, FormatMoneyTable, testing::ValuesIn(kMoneyCases), caseName<MoneyCase>);

TEST(ToInt32HalfEven, RoundsAndChecksRange) {
    EXPECT_EQ(ToInt32HalfEven(32500), 32500);
    EXPECT_EQ(ToInt32HalfEven(2.5), 2);
    EXPECT_EQ(ToInt32HalfEven(3.5), 4);
    EXPECT_EQ(ToInt32HalfEven(-2.5), -2);
    EXPECT_EQ(ToInt32HalfEven(2147483647), 2147483647);
    EXPECT_EQ(ToInt32HalfEven(2147483647.4), 2147483647);
    EXPECT_EQ(ToInt32HalfEven(2147483647.5), std::nullopt);
    EXPECT_EQ(ToInt32HalfEven(-2147483648.0), -2147483647 - 1);
    EXPECT_EQ(ToInt32HalfEven(-2147483649.0), std::nullopt);
    EXPECT_EQ(ToInt32HalfEven(std::nan("")), std::nullopt);
}

}  // namespace
}  // namespace vesmira
