/*
 * Runs one table of expressions through both the evaluator and the rescanning reference form, each
 * row expecting the same text from both. A megabyte of digits is given to the evaluator alone.
 * OperandText's number formatting has its own table.
 */
#include "compute/evaluate.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.h"
#include "tests/evaluate_reference.h"

namespace vesmira {
namespace {

struct Case {
    const char* name;
    std::string expression;
    std::string expected;
};

// The error text as a std::string, so that rows can use it as their expected value.
const std::string kError(kFormulaError);

// Every row of the evaluator's rules: precedence, signs, brackets spliced in
// as text, and the failures that all give the one error text. The rescanning
// reference form must give the same, so the table runs against both.
const Case kCases[] = {
    {"multiplication_before_addition", "1+2*3", "7"},
    {"bracket_first", "(1+2)*3", "9"},
    {"division", "10/4", "2.5"},
    {"leading_minus", "-5+2", "-3"},
    {"nested_brackets", "2*(3+(4-1))", "12"},
    {"subtraction_chain", "10-2-3", "5"},
    {"division_chain", "12/4/3", "1"},
    {"multiplication_before_division", "8/2*4", "1"},
    {"quarter_after_product", "2/4*2", ".25"},
    {"no_leading_zero", "1/4", ".25"},
    {"negative_no_leading_zero", "-1/4", "-.25"},
    {"fifteen_digits", "2/3+1", "1.66666666666667"},
    {"sign_after_operator", "2*-3", "-6"},
    {"double_minus_cancels", "3--2", "5"},
    {"triple_minus", "5---3", "2"},
    {"minus_before_bracket", "-(2+3)", "-5"},
    {"minus_bracket_positive", "5-(3-1)", "3"},
    {"minus_bracket_negative_fails", "5-(1-3)", kError},
    {"minus_after_open_fails", "(-3)", kError},
    {"number_joined_to_bracket", "5(2)", "52"},
    {"blanks_around_operator", "1 + 2", "3"},
    {"group_comma", "1,000+1", "2"},
    {"no_operator_kept", "007", "007"},
    {"exponent_operand", "1e3+1", "1001"},
    {"division_by_zero", "7/0", kError},
    {"unclosed_bracket", "(1+2", kError},
    {"reversed_brackets", ")1+2(", kError},
    {"empty_brackets", "2+()", kError},
    {"operator_at_end", "5-", kError},
    {"operator_at_start", "+5", kError},
    {"backslash", "3\\2", kError},
    {"exponent_result_fails", "1000000*1000000000", kError},
    {"already_prepared", "2*3#", "6"},
    {"prepared_not_rewritten", "5-2#", kError},
    {"empty", "", kError},
    {"blanks_only", "   ", kError},
    {"commas_only", ",,,", kError},
    {"beyond_double_alone", "1e400", kError},
    {"two_points_alone", "1.2.3", kError},
    {"blanks_kept_without_operator", "  42 ", "  42 "},
    {"forty_thousand_digits", std::string(40000, '7'), kError},
    {"longest_prepared_text", std::string(32765, ' ') + "1", std::string(32765, ' ') + "1"},
    {"one_past_longest", std::string(32766, ' ') + "1", kError},
    {"point_one_plus_point_two", "0.1+0.2", ".3"},
    {"rounded_between_steps", "1/3*3", ".111111111111111"},
    {"small_result_exponent", "1/3000000", "3.33333333333333E-07"},
    {"exponent_minus_is_binary", "1e-5+1", kError},
    {"letters", "a+1", kError},
    {"blank_operand", "1+ +2", kError},
    {"lone_sign", "-", kError},
    {"two_points", "1.2.3+1", kError},
    {"close_open", "(1)(2)", kError},
    {"interior_marker_kept", "5#3", "5#3"},
    {"interior_marker_addition", "5#3+1", "8"},
    {"beyond_double", "1e400+1", kError},
    {"hex_prefix", "&H7FFFFFFF+1", kError},
    {"invalid_utf8", "1+\xff\xfe", kError},
    {"nul_byte", std::string("1+\0", 3), kError},
    {"chinese_digits", "一+二", kError},
};

// Each row of kCases runs once in each of the two tests below.
class EvaluateTable : public testing::TestWithParam<Case> {};

TEST_P(EvaluateTable, GivesExpectedText) { EXPECT_EQ(Evaluate(GetParam().expression), GetParam().expected); }

// EvaluateReference must give exactly the same text as Evaluate for every row, errors included.
TEST_P(EvaluateTable, ReferenceGivesExpectedText) {
    EXPECT_EQ(EvaluateReference(GetParam().expression), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, EvaluateTable, testing::ValuesIn(kCases), caseName<Case>);

// 1 << 20 is 1048576 nines, far beyond the 32766 characters that "longest_prepared_text" shows to
// be the longest accepted input.
TEST(Evaluate, MegabyteOfDigitsGivesError) { EXPECT_EQ(Evaluate(std::string(1 << 20, '9')), kError); }

struct TextCase {
    double value;
    const char* text;
};

// The rows show 15 significant digits, no "0" before the point, "-0" written as "0", and exponent
// form from 1E+15 up and from 1E-05 down. 999999999999999.5 rounds up to 16 digits and so turns
// into "1E+15".
TEST(OperandText, WritesFifteenDigitsWithoutLeadingZero) {
    const TextCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.25, ".25"},
        {-0.25, "-.25"},
        {5000, "5000"},
        {1e15, "1E+15"},
        {1.2345678901234567e17, "1.23456789012346E+17"},
        {1e14, "100000000000000"},
        {0.0001, ".0001"},
        {0.00001, "1E-05"},
        {123.456, "123.456"},
        {-7, "-7"},
        {999999999999999.5, "1E+15"},
    };
    // The value is streamed on failure, so a failing row shows its number as well as the texts.
    for (const TextCase& c : cases) EXPECT_EQ(OperandText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace vesmira
