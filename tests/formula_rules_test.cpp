/*
 * Tests the formula page's converter and its helpers. convertFormula puts the A and B box texts
 * into a formula and evaluates it, and the table of the shipped calc.ini items runs each item
 * through formulaOfItem first. A further test reads the shipped file itself and requires those
 * items in the same order. substituteVariables, usesB and formulaOfItem get direct examples. Last,
 * a table drives formulaEnter for Enter in each box, checking the result written and the box that
 * gets the focus.
 */
#include "pages/other/formula_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/formula_list_text.h"
#include "tests/case_name.h"

namespace vesmira {
namespace {

// With A=4 this becomes (4+100)*0.25+4/2, that is 26+2, giving 28.
constexpr char kDefault[] = "(A+100)*0.25+A/2";
// The text a failed conversion is expected to give.
constexpr char kError[] = "公式有错误";

// a and b are the texts of the two boxes as typed; b is empty in rows whose formula has no B.
struct ConvertCase {
    const char* name;
    const char* formula;
    const char* a;
    const char* b;
    const char* result;
};

// The row's name in test listings and failures.
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

const ConvertCase kConvertCases[] = {
    {"default_4", kDefault, "4", "", "28"},
    {"default_10", kDefault, "10", "", "32.5"},
    {"default_half", kDefault, "0.5", "", "25.375"},
    {"default_exponent", kDefault, "1e3", "", "775"},
    {"default_1", kDefault, "1", "", "25.75"},
    {"default_12", kDefault, "12", "", "34"},
    {"blanks_around_a", kDefault, "  4   ", "", "28"},
    {"empty_a", kDefault, "", "", kError},
    {"blank_a", kDefault, "   ", "", kError},
    // The minus lands directly after "(", which the evaluator refuses.
    {"negative_a", kDefault, "-3", "", kError},
    {"tab_is_no_blank", kDefault, "\t4", "", kError},
    {"a_times_b", "A*B", "3", "4", "12"},
    {"lower_case", "a*b", "3", "4", "12"},
    {"mixed_case_repeated", "a+A*b-B", "2", "3", "5"},
    {"b_empty", "A*B", "3", "", kError},
    {"b_blanks_trimmed", "A+B", "1", "  2  ", "3"},
    {"backslash", "A\\2", "4", "", kError},
    {"b_in_a_text_replaced", "A+B", "b", "2", "4"},
    {"b_in_a_text_without_b", "A*2", "b", "2", kError},
    {"b_ignored_without_b", "A*2", "3", "junk", "6"},
    {"no_variable", "1+2", "9", "9", "3"},
    {"number_without_operator_as_typed", "A", " 007 ", "", "007"},
    {"full_width_letter_stays", "Ａ*2", "3", "", kError},
    {"division_binds_last", "A/2*B", "8", "4", "1"},
};

class ConvertTable : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTable, SubstitutesAndEvaluates) {
    const ConvertCase& c = GetParam();
    // The whole chain runs here: substitution, evaluation, and the error text on failure.
    EXPECT_EQ(convertFormula(c.formula, c.a, c.b), c.result);
}

INSTANTIATE_TEST_SUITE_P(Converter, ConvertTable, testing::ValuesIn(kConvertCases), caseName<ConvertCase>);

// Every item of the shipped calc.ini (in `formula`: the whole item, formula=label) on an example,
// with the value its label promises. The evaluator multiplies before it divides, so a formula that
// divides is written with its division last: A*0.17/1.17.
const ConvertCase kShippedItems[] = {
    {"sample", "(A+100)*0.25+A/2=示例公式", "4", "", "28"},
    {"price_with_vat", "A*1.17=不含税价换算含税价（增值税17%）", "100", "", "117"},
    {"price_without_vat", "A/1.17=含税价换算不含税价（增值税17%）", "117", "", "100"},
    {"vat_in_price", "A*0.17/1.17=含税价中的增值税额（17%）", "117", "", "17"},
    {"small_scale_vat_in_sales", "A*0.03/1.03=含税销售额中的增值税（小规模3%）", "103", "", "3"},
    {"business_tax", "A*0.05=营业税（5%）", "1000", "", "50"},
    {"city_maintenance_tax", "A*0.07=城市维护建设税（7%）", "50", "", "3.5"},
    {"education_surcharge", "A*0.03=教育费附加（3%）", "50", "", "1.5"},
    {"price_times_quantity", "A*B=单价乘数量", "12.5", "4", "50"},
    {"amount_times_percent", "A*B/100=金额乘百分比", "200", "5", "10"},
    {"income_less_costs", "A-B=收入减成本", "5000", "1200", "3800"},
    {"interest_tax", "A*0.2=利息、股息、红利所得和偶然所得的20%税额", "1000", "", "200"},
    {"labour_tax_above_4000", "A*(1-0.2)*0.2=每次收入4000元以上的劳务报酬税额（未加成）", "5000", "", "800"},
    {"monthly_average", "A/12=全年金额的月平均", "24000", "", "2000"},
};

class ShippedItemTable : public testing::TestWithParam<ConvertCase> {};

TEST_P(ShippedItemTable, GivesWhatItsLabelPromises) {
    const ConvertCase& c = GetParam();
    // The label after "=" is cut off before conversion, so only the formula part is evaluated.
    EXPECT_EQ(convertFormula(formulaOfItem(c.formula), c.a, c.b), c.result);
}

INSTANTIATE_TEST_SUITE_P(ShippedList, ShippedItemTable, testing::ValuesIn(kShippedItems),
                         caseName<ConvertCase>);

// The table holds every item of the shipped file, in the file's order.
TEST(ShippedFormulaList, EveryItemHasItsExample) {
    // VESMIRA_SAMPLE_FORMULA_LIST is the path the build passes in; binary mode keeps the CR LF
    // line ends as they are in the file.
    std::ifstream file(VESMIRA_SAMPLE_FORMULA_LIST, std::ios::binary);
    ASSERT_TRUE(file) << VESMIRA_SAMPLE_FORMULA_LIST;
    std::ostringstream text;
    text << file.rdbuf();
    FormulaListText list{text.str(), {}};
    // The shipped file must split as UTF-8, or the comparison below would see no items.
    ASSERT_TRUE(findFormulaItems(list));
    std::vector<std::string> shipped;
    for (std::size_t i = 0; i < list.items.size(); ++i) shipped.emplace_back(list.item(i));
    std::vector<std::string> tested;
    for (const ConvertCase& c : kShippedItems) tested.emplace_back(c.formula);
    // Order matters: an item added to or moved in the file fails here until kShippedItems matches
    // it.
    EXPECT_EQ(shipped, tested);
}

TEST(SubstituteVariables, PlainTextInOrder) {
    EXPECT_EQ(substituteVariables("(A+100)*0.25+A/2", "4", std::nullopt), "(4+100)*0.25+4/2");
    EXPECT_EQ(substituteVariables("A*B", " 3 ", "4"), "3*4");
    // An empty box removes the letter.
    EXPECT_EQ(substituteVariables("A*B", "", ""), "*");
    // A's text is not searched for A again, but B's turn sees it.
    EXPECT_EQ(substituteVariables("A", "aA", std::nullopt), "aA");
    // A is replaced first, giving "Bb+b"; then both "B" and "b" are replaced by "1", giving
    // "11+1".
    EXPECT_EQ(substituteVariables("A+b", "Bb", "1"), "11+1");
    EXPECT_EQ(substituteVariables("A*B=单价", "2", "3"), "2*3=单价");
}

// Only ASCII "B" or "b" counts; the full-width letter does not.
TEST(UsesB, EitherCase) {
    EXPECT_TRUE(usesB("A*B"));
    EXPECT_TRUE(usesB("a*b"));
    EXPECT_FALSE(usesB(kDefault));
    EXPECT_FALSE(usesB(""));
    EXPECT_FALSE(usesB("Ｂ"));
}

// The text before the first "=", the whole text when there is none, and empty when "=" comes
// first.
TEST(FormulaOfItem, TextBeforeFirstEquals) {
    EXPECT_EQ(formulaOfItem("A*1.17=含税价"), "A*1.17");
    EXPECT_EQ(formulaOfItem("A*B=单价乘数量"), "A*B");
    EXPECT_EQ(formulaOfItem("A*B"), "A*B");
    EXPECT_EQ(formulaOfItem("=label"), "");
    EXPECT_EQ(formulaOfItem("A=1=2"), "A");
    EXPECT_EQ(formulaOfItem(""), "");
}

// Enter in each box: the result written (null: none) and the box that gets the focus (-1: none).
struct EnterCase {
    const char* name;
    int box;
    const char* formula;
    const char* result;
    int focus;
};

// The row's name in test listings and failures.
void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

// With A "4" and B "5", the default formula gives 28 and A*B gives 20.
const EnterCase kEnterCases[] = {
    {"a_without_b_evaluates", kFormulaABox, kDefault, "28", kFormulaABox},
    {"a_with_b_moves_to_b", kFormulaABox, "A*B", nullptr, kFormulaBBox},
    {"b_without_b_moves_to_a", kFormulaBBox, kDefault, nullptr, kFormulaABox},
    {"b_with_b_evaluates", kFormulaBBox, "A*B", "20", kFormulaABox},
    {"result_without_b_moves_to_a", kFormulaResultBox, kDefault, nullptr, kFormulaABox},
    {"result_with_b_does_nothing", kFormulaResultBox, "a*b", nullptr, -1},
};

class EnterTable : public testing::TestWithParam<EnterCase> {};

TEST_P(EnterTable, EvaluatesAndMovesFocus) {
    const EnterCase& c = GetParam();
    const FormulaEnter step = formulaEnter(c.box, c.formula, "4", "5");
    // A result is written to the result box only in rows that evaluate, and then exactly one write
    // is expected.
    EXPECT_EQ(step.calculation.boxText(kFormulaResultBox),
              c.result ? std::optional<std::string>(c.result) : std::nullopt);
    EXPECT_EQ(step.calculation.writes.size(), c.result ? 1u : 0u);
    // A focus of -1 in a row stands for no focus change at all.
    EXPECT_EQ(step.focus, c.focus < 0 ? std::nullopt : std::optional<int>(c.focus));
    // No row stops the calculation, whether it evaluates or only moves the focus.
    EXPECT_FALSE(step.calculation.stopped());
}

INSTANTIATE_TEST_SUITE_P(Converter, EnterTable, testing::ValuesIn(kEnterCases), caseName<EnterCase>);

}  // namespace
}  // namespace vesmira
