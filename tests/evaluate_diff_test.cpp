// The evaluator must give byte for byte what the plain rescanning form gives,
// quirks included, so both run on the same texts: hand-picked ones and many
// from a seeded generator that favours the characters with a role.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "compute/evaluate.h"
#include "tests/evaluate_reference.h"
#include "tests/visible_text.h"

namespace vesmira {
namespace {

void expectSame(const std::string& text) {
    EXPECT_EQ(Evaluate(text), EvaluateReference(text)) << "for \"" << visible(text) << "\"";
}

std::string repeat(const std::string& unit, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// Largest double's rounding boundary is 1797693134862315807937289714053...;
// these sit on either side of it, written with 309 digits before the point.
const std::string kNearMaxLow = "17976931348623157" + std::string(292, '0');
const std::string kNearMaxHigh = "17976931348623159" + std::string(292, '0');

// Further texts on which both forms must agree: brackets against the end
// marker, numbers cut by brackets, limits of a double. The rows of the
// evaluator's own table run against both forms in evaluate_test.cpp.
const std::vector<std::string> kQuirks = {
    "(5#3)",
    "(5#)3+1",
    "((1/100000))",
    "(1/100000)+1",
    "((1/100000)+1)",
    "(5(0-2))",
    "5(0-2)",
    "(5-(1-3))",
    "((0-5))",
    "  ((0-5))",
    "(  (0-5))",
    "1((((1)))),5",
    "(1),000",
    "1(,000)",
    "((0+1)e(0+5))",
    "(1+(1+(1+1)))   ",
    "(1+1)5(2+2)",
    "5#3+1#2",
    "1+2#3",
    "(1+2#3)*2",
    "1#2#3+4+5",
    "9#99+1",
    "99#9+1+2",
    "1#1+1",
    "1#1+123456",
    "(1#1+123456)",
    "1#-1+1",
    "(2*3)#4",
    "4#(2*3)",
    "1E-05#",
    "(1E-05#)",
    "((1E-05#)+1)",
    "2*(3#)",
    "(3#)*2",
    "1#",
    "#",
    "##",
    "1##",
    "(#)",
    "((1))#",
    "999999999999999+1",
    "999999999999999*1",
    "99999999999999.9+.1",
    "-999999999999999-1",
    "1e15",
    "(1e15)",
    "1e15+0",
    "((1e14*10))",
    "1/0.0",
    "0/0",
    "1/-0",
    "0*1e400",
    "1e308*10",
    "1.7976931348623157e308+0",
    "1.7976931348623159e308+0",
    kNearMaxLow + "+0",
    kNearMaxHigh + "+0",
    "(" + kNearMaxLow + ")",
    "(1+(0+1))" + kNearMaxLow.substr(1),
    "1(" + kNearMaxLow.substr(1, 100) + ")" + kNearMaxLow.substr(101),
    "1(0*1)" + kNearMaxLow.substr(2),
    "(1*179769313486231)" + kNearMaxLow.substr(15) + "+1",
    "(1*179769313486231)" + kNearMaxHigh.substr(15) + "+1",
    "  (1+1)",
    "(1+1)  ",
    "- (1+1)",
    "1 (1+1)",
    "(1+1) 1",
    "(1+1)e2",
    "(1+1)e-2",
    "1e(1+1)",
    "1e-(1+1)",
    "1.(1+1)",
    "(1+1).5",
    ".(1+1)",
    "(1+1),5",
    "1,(1+1)",
    "&H(1+1)",
    "&(1+1)",
    "1d2+1",
    "1D2*2",
    "1e+2+1",
    "+1",
    "1+-1",
    "1*-1",
    "1/-1",
    "-1*-1",
    "1-(-1)",
    "1-(0-1)",
    "(0-1)*(0-1)",
    "2*(0-3)",
    "((0-3))*2",
    "-((1))",
    "-(-(1))",
    "(((((7)))))",
    "(1)+(2)",
    "(1)*(2)",
    "((1)+(2))*((3)+(4))",
    "1+(2)+3",
    "(1+2)#(3+4)",
    "1+(2#3)+4",
    "(1+(2#3))",
    "((2#3)+1)",
    "(2#3)+1",
    "1 2+3",
    "1\t+2",
    "1\n+2",
    " +1",
    "1+ ",
    "1 +2 ",
    "1,+2",
    ",1+2",
    "1.+2",
    ".+2",
    "1.e5+1",
    ".e5+1",
    "1e+1",
    "(1)e+1",
    "1(e)1",
    "1/3+1/3+1/3",
    "(1/3)*3",
    "2/3*3",
    "100/3+0",
    "1e-300*1e-300",
    "1e-200/1e200",
    "1e300*1e8",
    "1e200*1e200",
    "-1e300*1e8",
    "5/2/2/2/2/2/2/2/2/2/2",
    "1*2*3*4*5*6*7*8*9*10",
    "0.000001*1",
    "0.00001*1",
    "0.0001*1",
    "-0*1",
    "-0+0",
    "0-0",
    "-.5+0",
    ".5-1",
    "((1#1/-1-1))",
    "(((1)#1*-1+11))",
    "(((1#1)*-1-1))",
    "((1#-1+1))",
    "((1#0-1+1))",
};

TEST(EvaluateMatchesReference, OnTheRulesAndTheirQuirks) {
    for (const std::string& text : kQuirks) expectSame(text);
}

TEST(EvaluateMatchesReference, OnLongShapes) {
    const std::vector<std::string> texts = {
        "1" + repeat("+1", 133),
        "1" + repeat("*1", 133),
        "1" + repeat("/1", 133),
        "1" + repeat("-1", 100),
        "1" + repeat("+2*3-4/5", 80),
        repeat("(", 333) + "1" + repeat(")", 333),
        repeat("(1+", 100) + "1" + repeat(")", 100),
        repeat("(1*", 100) + "1" + repeat(")", 100),
        repeat("(", 233) + "0" + repeat(")0", 233),
        "0" + repeat("(0", 233) + repeat(")", 233),
        repeat("(1+", 66) + "1" + repeat(")", 66) + std::string(600, ' '),
        repeat("(1+", 66) + "1" + repeat(")", 66) + repeat(",", 200),
        repeat("(", 100) + "5" + repeat("#5", 100) + repeat(")", 100),
        repeat("(", 66) + "5" + repeat("#5", 66) + repeat("*2)", 66),
        repeat("(", 66) + "1+1" + repeat("#5", 60) + repeat(")+1#5", 66),
        std::string(1000, '7'),
        std::string(1000, '0') + "1+1",
        "0." + std::string(1000, '0') + "1+1",
        "1" + repeat("#1", 166) + "+1",
        "1#1" + repeat("+1", 133),
        repeat("1/3+", 60) + "1",
        repeat("(1/3)+", 60) + "1",
        repeat("(0-1)*", 100) + "1",
        "(1*(1*(1*(1*179769313486231))))" + kNearMaxLow.substr(15) + ",,,,,,,,,,,,,,,,+1",
        // The first "+" cuts a character off a long operand at every level.
        repeat("(1#2+", 60) + "5" + repeat(",", 200) + repeat(")", 60),
        repeat("(1#2+", 60) + "5" + std::string(200, ' ') + repeat("),", 60),
        repeat("(1#22+", 40) + "5." + repeat("0", 100) + "e-1" + repeat(")", 40),
    };
    for (const std::string& text : texts) expectSame(text);
}

// Limits of the working text: the prepared text, and every text after it.
TEST(EvaluateMatchesReference, AtTheLengthLimit) {
    const std::size_t limit = kMaxExpressionLength;
    const std::vector<std::string> texts = {
        std::string(limit - 1, '1'),
        std::string(limit - 2, '1'),
        std::string(limit - 1, '1') + "#",
        std::string(limit, '1') + "#",
        std::string(limit - 6, ' ') + "1/3+1",
        std::string(limit - 7, ' ') + "1/3+1",
        std::string(limit - 20, ' ') + "(1/3)+1",
        std::string(limit - 8, ' ') + "(1/3)",
        std::string(limit - 21, ' ') + "(1/3)",
        "1" + std::string(limit - 5, ' ') + "-1",
        "1" + std::string(limit - 4, ' ') + "-1",
        // Every 1/3 becomes .333333333333333 and the text outgrows the limit.
        std::string(limit - 400, ' ') + repeat("1/3+", 60) + "1",
        std::string(limit - 400, ' ') + repeat("(1/3)+", 40) + "1",
        std::string(limit - 400, ' ') + "(" + repeat("1/3+", 60) + "1)",
    };
    for (const std::string& text : texts) expectSame(text);
}

class Generator {
public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    char pick(const std::string& set) {
        return set[static_cast<std::size_t>(below(static_cast<int>(set.size())))];
    }

    std::string digits(int most) {
        std::string out;
        const int n = 1 + below(most);
        for (int i = 0; i < n; ++i) out += static_cast<char>('0' + below(10));
        return out;
    }

    // Texts that ToNumber mostly accepts, and sometimes nearly does.
    std::string number() {
        std::string out;
        if (chance(10)) out += std::string(static_cast<std::size_t>(1 + below(3)), ' ');
        if (chance(10)) out += pick("+-");
        switch (below(12)) {
            case 0:
                out += digits(30);
                break;
            case 1:
                out += "999999999999999";
                break;
            case 2:
                out += "1" + std::string(static_cast<std::size_t>(14 + below(3)), '0');
                break;
            case 3:
                out += "0." + digits(20);
                break;
            case 4:
                out += "." + digits(4);
                break;
            case 5:
                out += digits(3) + "," + digits(3);
                break;
            case 6:
                out += digits(2) + pick("eEdD") + (chance(50) ? std::string(1, pick("+-")) : "") + digits(3);
                break;
            case 7:
                out += "1797693134862315" + digits(3) + "e" + std::to_string(290 + below(4));
                break;
            case 8:
                out += "0";
                break;
            case 9:
                out += pick("aZx&H\\=");
                break;
            default:
                out += digits(4);
        }
        if (chance(5)) out += pick(".,eE ");
        if (chance(10)) out += std::string(static_cast<std::size_t>(1 + below(3)), ' ');
        return out;
    }

    std::string expression(int depth) {
        const int kind = depth <= 0 ? 0 : below(10);
        switch (kind) {
            case 0:
            case 1:
            case 2:
                return number();
            case 3:
            case 4:
            case 5:
            case 6:
                return expression(depth - 1) + pick("+-*/++--**//#") + expression(depth - 1);
            case 7:
                return (chance(20) ? "-" : "") + std::string("(") + expression(depth - 1) + ")";
            case 8: {
                // A number cut into pieces around brackets joins up again as text.
                const std::string n = number();
                const auto cut = static_cast<std::size_t>(below(static_cast<int>(n.size()) + 1));
                return n.substr(0, cut) + "(" + expression(depth - 1) + ")" + n.substr(cut);
            }
            default:
                return "(" + expression(depth - 1) + ")" + pick("+*/-#") + expression(depth - 1);
        }
    }

    // Random edits: the grammar's neighbours are where the quirks live.
    void mutate(std::string& text) {
        const int edits = below(4);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<std::size_t>(below(static_cast<int>(text.size()) + 1));
            const char c = pick("0123456789.,eEdD +-*/#()()a\xff");
            switch (below(3)) {
                case 0:
                    text.insert(at, 1, c);
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default:
                    if (at < text.size()) text[at] = c;
            }
        }
    }

    std::string alphabetSoup() {
        std::string out;
        const int n = below(24);
        static const std::string kSoup("0123456789012345.,eEdD  +-*/##(())x\xe4\0", 37);
        for (int i = 0; i < n; ++i) out += pick(kSoup);
        return out;
    }

    // Pieces that meet at the seams of brackets and of the end marker; with
    // `balanced` the brackets are made to pair up.
    std::string tokenSoup(bool balanced) {
        static const char* const kTokens[] = {
            "1",    "2",    "0",     "9",     "5",     "00",     "12", "0.5", ".5", "5.", "1e",
            "e",    "E-",   "e+",    "3",     "-",     "-",      "+",  "*",   "/",  "#",  "#",
            "(",    "(",    "(",     ")",     ")",     ")",      " ",  "  ",  ",",  "1,", "999999999999999",
            "1e14", "1e-5", "(0-1)", "(0+1)", "(1#1)", "(1e-5)", "#-", "#-1", "e5", "d2", "(1/3)"};
        std::string text;
        const int n = 1 + below(balanced ? 30 : 12);
        for (int i = 0; i < n; ++i)
            text += kTokens[below(static_cast<int>(sizeof kTokens / sizeof kTokens[0]))];
        if (!balanced) return text;
        std::string out;
        int depth = 0;
        for (char c : text) {
            if (c == ')' && depth == 0) continue;
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            out += c;
        }
        return out + std::string(static_cast<std::size_t>(depth), ')');
    }

private:
    std::mt19937 rng_;
};

TEST(EvaluateMatchesReference, OnGeneratedExpressions) {
    Generator g(20080101);
    for (int i = 0; i < 20000; ++i) {
        std::string text = g.expression(1 + g.below(5));
        if (g.chance(40)) g.mutate(text);
        expectSame(text);
        if (HasFailure()) return;
    }
}

TEST(EvaluateMatchesReference, OnCharacterSoup) {
    Generator g(4713);
    for (int i = 0; i < 20000; ++i) {
        expectSame(g.alphabetSoup());
        if (HasFailure()) return;
    }
}

TEST(EvaluateMatchesReference, OnTokenSoup) {
    Generator g(1508);
    for (int i = 0; i < 20000; ++i) {
        expectSame(g.tokenSoup(g.chance(60)));
        if (HasFailure()) return;
    }
}

// Brackets nested around the pieces of one number, with operations inside
// some of them: every seam of the number is checked after every step.
TEST(EvaluateMatchesReference, OnNumbersSplitByNestedBrackets) {
    Generator g(1797);
    for (int i = 0; i < 5000; ++i) {
        std::string text = g.number();
        const int wraps = 1 + g.below(6);
        for (int w = 0; w < wraps; ++w) {
            const auto from = static_cast<std::size_t>(g.below(static_cast<int>(text.size()) + 1));
            const auto to =
                from + static_cast<std::size_t>(g.below(static_cast<int>(text.size() - from) + 1));
            std::string inside = text.substr(from, to - from);
            if (g.chance(30)) inside = g.chance(50) ? "0+" + inside : inside + "*1";
            if (g.chance(10)) inside += "#";
            text = text.substr(0, from) + "(" + inside + ")" + text.substr(to);
        }
        if (g.chance(50)) text += std::string("+-*/#")[static_cast<std::size_t>(g.below(5))] + g.number();
        if (g.chance(20)) g.mutate(text);
        expectSame(text);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace vesmira
