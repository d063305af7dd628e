/*
 * Checks findFormulaItems on a table of whole file texts. Each row gives its expected return, true
 * for well-formed UTF-8 and false for text with a malformed sequence, and its expected list of
 * items. A false row expects no items at all. The rows cover CRLF, CR and LF line ends, trimmed
 * blanks, a byte order mark and multi-byte characters.
 */
#include "common/formula_list_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/case_name.h"

namespace vesmira {
namespace {

// utf8 is the expected return of findFormulaItems; items are the expected line texts in file
// order.
struct SplitCase {
    const char* name;
    std::string text;
    bool utf8;
    std::vector<std::string> items;
};

// The row's name, so each ctest entry keeps a stable name.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// Copies each item through item(i); the size of the items field gives the count.
std::vector<std::string> itemsOf(const FormulaListText& list) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < list.items.size(); ++i) items.emplace_back(list.item(i));
    return items;
}

class FindFormulaItems : public testing::TestWithParam<SplitCase> {};

TEST_P(FindFormulaItems, Case) {
    const SplitCase& c = GetParam();
    // The list starts with only the text; findFormulaItems fills in the items.
    FormulaListText list{c.text, {}};
    // The return value and the items are checked separately, so a false verdict must also leave no
    // items.
    EXPECT_EQ(findFormulaItems(list), c.utf8);
    EXPECT_EQ(itemsOf(list), c.items);
}

// Lines long enough for the eight-byte steps, line ends at every place in
// such a step, and the malformed sequences that make a file GB18030.
INSTANTIATE_TEST_SUITE_P(
    Table, FindFormulaItems,
    testing::Values(SplitCase{"empty", "", true, {}},
                    SplitCase{"long_ascii_lines",
                              "A*1.17=sales tax on price\r\nB/12=monthly\n",
                              true,
                              {"A*1.17=sales tax on price", "B/12=monthly"}},
                    SplitCase{"line_end_in_each_place",
                              "1234567\n12\r3456789\r\n12345678\n",
                              true,
                              {"1234567", "12", "3456789", "12345678"}},
                    SplitCase{"blanks_trimmed_tabs_kept", "    A+1    \n\t\n", true, {"A+1", "\t"}},
                    SplitCase{"cjk_and_four_byte",
                              "A*0.05=营业税\xF0\x9F\x98\x80\r\n",
                              true,
                              {"A*0.05=营业税\xF0\x9F\x98\x80"}},
                    SplitCase{"byte_order_mark", "\xEF\xBB\xBF  A*2\n", true, {"A*2"}},
                    SplitCase{"gbk_bytes", "A*1.17=\xBA\xAC\xCB\xB0\xBC\xDB\r\n", false, {}},
                    SplitCase{"overlong_slash",
                              "A\xC0\xAF"
                              "B\n",
                              false,
                              {}},
                    SplitCase{"surrogate", "A\xED\xA0\x80\n", false, {}},
                    SplitCase{"beyond_10ffff", "\xF4\x90\x80\x80\n", false, {}},
                    SplitCase{"cut_at_end", "A*B=\xE8\x90", false, {}},
                    SplitCase{"lone_continuation", "A\x80\n", false, {}}),
    caseName<SplitCase>);

}  // namespace
}  // namespace vesmira
