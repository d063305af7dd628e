// The operand shape stands in for ToNumber on texts the evaluator has cut
// into pieces, so two things must hold for every text: its shape accepts
// exactly when ToNumber does, and the join of the shapes of two texts is the
// shape of the two texts one after the other.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/number.h"
#include "compute/operand_shape.h"
#include "tests/case_name.h"
#include "tests/visible_text.h"

namespace vesmira {
namespace {

// The verdict on a text, and the join of its two parts at a cut.
void expectVerdict(const std::string& text) {
    EXPECT_EQ(shapeOf(text).accepted(), ToNumber(text).has_value()) << "for \"" << visible(text) << "\"";
}

void expectJoinAt(const std::string& text, std::size_t cut) {
    const OperandShape joined = join(shapeOf(text.substr(0, cut)), shapeOf(text.substr(cut)));
    EXPECT_TRUE(joined == shapeOf(text)) << "cut after " << cut << " of \"" << visible(text) << "\"";
}

// Both properties for one text, the join at every cut.
void expectShapeOf(const std::string& text) {
    expectVerdict(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) expectJoinAt(text, cut);
}

// The largest double's rounding boundary, 1797693134862315807937...; digits
// around it decide between a number and "out of range" at 309 digits.
const std::string kBoundary =
    "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179"
    "7758720709633028641669288791094655554785194040263065748867150582068190890200070838367627385"
    "4845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342"
    "711559699508093042880177904174497792";

struct Row {
    const char* name;
    std::string text;
};

const Row kRows[] = {
    {"empty", ""},
    {"blanks", "   "},
    {"digits", "123"},
    {"blanks_around", "  12  "},
    {"sign", "-5"},
    {"lone_sign", "-"},
    {"two_signs", "--5"},
    {"blank_after_sign", "- 5"},
    {"point_first", ".5"},
    {"point_last", "5."},
    {"lone_point", "."},
    {"two_points", "1.2.3"},
    {"group_commas", "1,000,000"},
    {"leading_comma", ",1"},
    {"trailing_comma", "1,"},
    {"comma_after_point", "1.5,0"},
    {"exponent", "1e5"},
    {"exponent_letters", "1E5 1d5"},
    {"exponent_d", "2D-3"},
    {"exponent_sign", "1e+05"},
    {"exponent_without_digits", "1e"},
    {"exponent_sign_only", "1e-"},
    {"exponent_point", "1e5.0"},
    {"exponent_after_point", "1.e5"},
    {"exponent_without_mantissa", "e5"},
    {"zeros", "000.000e999999999999"},
    {"zero_huge_exponent", "0e99999999999999999999"},
    {"tiny", "1e-99999999999"},
    {"huge", "1e400"},
    {"just_below_boundary", kBoundary.substr(0, 308) + "1"},
    {"boundary", kBoundary},
    {"boundary_and_zeros", kBoundary + "000"},
    {"boundary_and_one", kBoundary + "1"},
    {"boundary_as_exponent", "1.797693134862315807e308"},
    {"beyond_as_exponent", "1.797693134862315808e308"},
    {"boundary_with_commas", kBoundary.substr(0, 100) + ",,," + kBoundary.substr(100)},
    {"boundary_after_zeros", std::string("000") + kBoundary.substr(0, 17) + "e292"},
    {"boundary_point_moved", kBoundary.substr(0, 9) + "." + kBoundary.substr(9) + "e300"},
    {"tab", "1\t"},
    {"hex", "&H10"},
    {"letters", "abc"},
    {"non_ascii", "\xe4\xb8\x80"},
    {"nul", std::string("1\0", 2)},
};

class ShapeRows : public testing::TestWithParam<Row> {};

TEST_P(ShapeRows, AcceptsAsToNumberAndJoinsAtEveryCut) { expectShapeOf(GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Texts, ShapeRows, testing::ValuesIn(kRows), caseName<Row>);

// Every text of up to four characters from the characters with a role in
// ToNumber's reading, and one without.
TEST(OperandShape, AgreesOnEveryShortText) {
    const std::string alphabet = "019 +-.,eDx";
    std::vector<std::string> texts = {""};
    for (std::size_t length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            if (text.size() + 1 == length)
                for (char c : alphabet) longer.push_back(text + c);
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const std::string& text : texts) {
        expectShapeOf(text);
        if (HasFailure()) return;
    }
}

// Longer texts built mostly of pieces of numbers, and the joins of unrelated
// texts, from a seeded generator.
TEST(OperandShape, AgreesOnGeneratedTexts) {
    std::mt19937 rng(2008);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const std::vector<std::string> pieces = {"0",
                                             "1",
                                             "9",
                                             "00",
                                             "12345678901234567890",
                                             " ",
                                             "  ",
                                             "+",
                                             "-",
                                             ".",
                                             ",",
                                             "e",
                                             "E",
                                             "d",
                                             "D",
                                             "x",
                                             "e-",
                                             "e+",
                                             "5",
                                             "1,",
                                             "0.",
                                             ".5",
                                             kBoundary.substr(0, 20),
                                             "e308",
                                             "e9",
                                             "\t",
                                             "&H"};
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const std::size_t n = below(8);
        for (std::size_t k = 0; k < n; ++k) text += pieces[below(pieces.size())];
        texts.push_back(text);
        expectShapeOf(text);
        if (HasFailure()) return;
    }
    for (int i = 0; i < 20000; ++i) {
        const std::string& a = texts[below(texts.size())];
        const std::string& b = texts[below(texts.size())];
        EXPECT_TRUE(join(shapeOf(a), shapeOf(b)) == shapeOf(a + b))
            << "\"" << visible(a) << "\" then \"" << visible(b) << "\"";
        if (HasFailure()) return;
    }
}

// Numbers of 309 digits around the boundary, cut anywhere: the digits of a
// join decide exactly as those of one text.
TEST(OperandShape, AgreesAroundTheLargestDouble) {
    std::mt19937 rng(1797);
    for (int i = 0; i < 300; ++i) {
        std::string digits = kBoundary;
        const std::size_t at = rng() % digits.size();
        digits[at] = static_cast<char>('0' + rng() % 10);
        if (rng() % 2) digits += std::string(rng() % 3, '0');
        if (rng() % 4 == 0) {
            const auto comma = static_cast<std::ptrdiff_t>(rng() % digits.size());
            digits.insert(digits.begin() + comma, ',');
        }
        expectVerdict(digits);
        for (int k = 0; k < 8; ++k) expectJoinAt(digits, rng() % (digits.size() + 1));
        expectJoinAt(digits, at);
        expectJoinAt(digits, at + 1);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace vesmira
