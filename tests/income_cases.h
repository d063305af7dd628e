/*
 * Tables of inputs and expected results for the five income calculations. Each row has a name, the
 * input texts as typed and the text the result box shows. The per-page table tests and the
 * command-line test both read these arrays, so changing a row changes what both expect. A null
 * expected text (kInputError) means the row must be rejected with the input error instead of
 * giving a result.
 */
#pragma once

// The cases of the five income pages' calculations, shared by their table
// tests and by the test of the command-line tool, which must print the same.

namespace vesmira {

// Where a case expects the input error instead of a result.
inline constexpr const char* kInputError = nullptr;

// One row for the page that takes four amounts. The names give the taxable amount as income less
// costs, expenses and losses: taxable_10000 is 20000 - 5000 - 3000 - 2000 = 10000, which shows
// 750.
struct BusinessCase {
    const char* name;
    const char* income;
    const char* costs;
    const char* expenses;
    const char* losses;
    const char* shows;  // the result box, or kInputError
};

// Blanks around a number, group commas and exponents are accepted. Blanks alone, blanks inside a
// number, and letters or Chinese text before or after it are input errors. An input beyond double
// is also an input error, and so is a subtraction that leaves double, such as 1e308 - (-1e308). A
// huge but finite result prints in exponent form, like 3.5E+299.
inline const BusinessCase kBusinessCases[] = {
    {"worked_example", "100000", "30000", "10000", "0", "14250"},
    {"taxable_5000", "5000", "0", "0", "0", "250"},
    {"taxable_5000_01", "5000.01", "0", "0", "0", "250"},
    {"taxable_10000", "20000", "5000", "3000", "2000", "750"},
    {"taxable_30000", "30000", "0", "0", "0", "4750"},
    {"taxable_50000", "50000", "0", "0", "0", "10750"},
    {"taxable_one", "1", "0", "0", "0", "0.05"},
    {"cents_kept", "1234.5", "0", "0", "0", "61.72"},  // 61.725 as written is halfway: to the even 61.72
    // Taxable 10000.025, tax 750.005 as written (750.0050000000003 in binary): to the even 750.
    {"written_half_to_even", "38743.025", "8195", "19296", "1252", "750"},
    {"taxable_zero", "10000", "4000", "3000", "3000", "0"},
    {"deductions_above_income", "10000", "20000", "0", "0", "0"},
    {"all_empty", "", "", "", "", kInputError},
    {"losses_empty", "100000", "30000", "10000", "", kInputError},
    {"blanks_around", " 100000 ", "  30000", "10000  ", " 0 ", "14250"},
    {"blanks_only", "100000", "30000", "10000", "   ", kInputError},
    {"letters_after_digits", "100000abc", "30000", "10000", "0", kInputError},
    {"letters_before_digits", "100000", "x30000", "10000", "0", kInputError},
    {"chinese_after_digits", "100000元", "30000", "10000", "0", kInputError},
    {"blank_inside", "100 000", "30000", "10000", "0", kInputError},
    {"group_commas", "100,000", "30,000", "10,000", "0", "14250"},
    {"exponent", "1e5", "3E4", "1e4", "0", "14250"},
    {"beyond_double", "1e400", "0", "0", "0", kInputError},
    {"difference_beyond_double", "1e308", "-1e308", "0", "0", kInputError},
    {"later_difference_beyond_double", "1e308", "0", "-1e308", "0", kInputError},
    {"huge_but_finite", "1e300", "0", "0", "0", "3.5E+299"},
};

// One row for the page that subtracts a deduction per month times months from income: 60000 - 2800
// × 12 = 26400, which shows 4030. Months of 0, 0.5 or -1 still give a result, and -1 adds 2800 to
// the income.
struct ContractCase {
    const char* name;
    const char* income;
    const char* deductionPerMonth;
    const char* months;
    const char* shows;  // the result box, or kInputError
};

// Both the product and the difference are checked for leaving double. 1e200 × 1e200 is an input
// error, while 0 - (-1e200 × 1e100) is the finite 1e300 and shows 3.5E+299.
inline const ContractCase kContractCases[] = {
    {"worked_example", "60000", "2800", "12", "4030"},
    {"taxable_zero", "33600", "2800", "12", "0"},
    {"below_deduction", "30000", "2800", "12", "0"},
    {"months_zero", "5000", "2800", "0", "250"},
    {"taxable_50000", "83600", "2800", "12", "10750"},
    {"taxable_50000_01", "83600.01", "2800", "12", "10750"},
    {"taxable_5000", "38600", "2800", "12", "250"},
    {"taxable_5000_01", "38600.01", "2800", "12", "250"},
    {"taxable_10000", "43600", "2800", "12", "750"},
    {"taxable_30000", "63600", "2800", "12", "4750"},
    {"half_a_month", "60000", "2800", "0.5", "13760"},
    {"negative_months", "60000", "2800", "-1", "15230"},
    {"zero_deduction", "5000", "0", "12", "250"},
    {"empty_income", "", "2800", "12", kInputError},
    {"empty_deduction", "60000", "", "12", kInputError},
    {"empty_months", "60000", "2800", "", kInputError},
    {"blanks_around", "  60000 ", " 2800", "12  ", "4030"},
    {"letters_in_income", "60000abc", "2800", "12", kInputError},
    {"chinese_in_months", "60000", "2800", "12个月", kInputError},
    {"group_commas", "60,000", "2,800", "12", "4030"},
    {"beyond_double", "1e400", "2800", "12", kInputError},
    {"product_beyond_double", "60000", "1e200", "1e200", kInputError},
    {"difference_beyond_double", "1.7e308", "-1e308", "1", kInputError},
    {"product_huge_but_finite", "0", "-1e200", "1e100", "3.5E+299"},
};

// One amount and what each kind of income shows for it.
struct LabourCase {
    const char* name;
    const char* amount;
    // Each field is the expected result text for one kind of income, or kInputError; a rejected
    // amount has all three set to null.
    const char* labour;
    const char* author;
    const char* royalty;
};

// Amounts up to 800, negatives included, show 0 under every kind. In each row with a result,
// author is 0.7 of royalty. Royalty equals labour up to taxable_20000 and is lower from
// taxable_24000 on.
inline const LabourCase kLabourCases[] = {
    {"negative", "-500", "0", "0", "0"},
    {"zero", "0", "0", "0", "0"},
    {"just_below_800", "799.99", "0", "0", "0"},
    {"allowance_800", "800", "0", "0", "0"},
    {"amount_801", "801", "0.2", "0.14", "0.2"},
    {"amount_3000", "3000", "440", "308", "440"},
    {"just_below_4000", "3999", "639.8", "447.86", "639.8"},
    {"amount_4000", "4000", "640", "448", "640"},
    {"taxable_19200", "24000", "3840", "2688", "3840"},
    {"taxable_20000", "25000", "4000", "2800", "4000"},
    {"taxable_24000", "30000", "5200", "3360", "4800"},
    {"taxable_32000", "40000", "7600", "4480", "6400"},
    {"taxable_50000", "62500", "13000", "7000", "10000"},
    {"taxable_80000", "100000", "25000", "11200", "16000"},
    {"blanks_around", "  3000 ", "440", "308", "440"},
    {"group_comma", "3,000", "440", "308", "440"},
    {"empty", "", kInputError, kInputError, kInputError},
    {"letters", "3000abc", kInputError, kInputError, kInputError},
    {"chinese", "3000元", kInputError, kInputError, kInputError},
    {"beyond_double", "1e400", kInputError, kInputError, kInputError},
    {"huge_but_finite", "1e300", "3.2E+299", "1.12E+299", "1.6E+299"},
};

// One row for the transfer page. The worked example takes 500000 - 300000 - 20000 = 180000, and a
// loss gives a negative tax: 1000 - 2000 shows -200, not 0.
struct TransferCase {
    const char* name;
    const char* income;
    const char* value;
    const char* expenses;
    const char* shows;  // the result box, or kInputError
};

inline const TransferCase kTransferCases[] = {
    {"worked_example", "500000", "300000", "20000", "36000"},
    {"loss_gives_negative_tax", "1000", "2000", "0", "-200"},
    {"income_equals_costs", "320000", "300000", "20000", "0"},
    {"cents_half_even", "0.625", "0", "0", "0.12"},
    {"expenses_empty", "500000", "300000", "", kInputError},
    {"all_empty", "", "", "", kInputError},
    {"blanks_around", " 500000", "300000 ", " 20000 ", "36000"},
    {"letters", "500000", "3e5x", "20000", kInputError},
    {"chinese", "500000元", "300000", "20000", kInputError},
    {"group_commas", "500,000", "300,000", "20,000", "36000"},
    {"beyond_double", "500000", "1e400", "0", kInputError},
    {"difference_beyond_double", "1e308", "-1e308", "0", kInputError},
    {"later_difference_beyond_double", "1e308", "0", "-1e308", kInputError},
    {"huge_but_finite", "1e308", "0", "0", "2E+307"},
};

// One row for the page with a single amount; a negative amount gives a negative result, not an
// error.
struct InterestCase {
    const char* name;
    const char* amount;
    const char* shows;  // the result box, or kInputError
};

// Results round to cents with ties going to the even cent. A result that rounds to zero from
// below, as from -0.02 or -0, shows 0, not -0.
inline const InterestCase kInterestCases[] = {
    {"thousand", "1000", "200"},
    {"zero", "0", "0"},
    {"negative", "-500", "-100"},
    {"half_cent_to_even", "0.625", "0.12"},  // the product is 0.125 exactly
    {"five_cents", "0.05", "0.01"},
    {"rounds_to_negative_zero", "-0.02", "0"},
    {"negative_zero", "-0", "0"},
    {"cents", "0.6", "0.12"},
    {"blanks_around", "  1000  ", "200"},
    {"group_comma", "2,000", "400"},
    {"exponent", "1E3", "200"},
    {"empty", "", kInputError},
    {"blanks_only", "  ", kInputError},
    {"letters", "1000abc", kInputError},
    {"leading_letters", "abc1000", kInputError},
    {"chinese", "1000元", kInputError},
    {"beyond_double", "1e400", kInputError},
    {"huge_but_finite", "1e308", "2E+307"},
};

}  // namespace vesmira
