// The working text on its own: pushing prepared text, the counts of the top
// region, the reach across ")", and a bracket's inside running on into the
// text after it.

#include <gtest/gtest.h>

#include <string>

#include "compute/operand_shape.h"
#include "compute/working_text.h"

namespace vesmira {
namespace {

TEST(WorkingText, PushedTextReadsBackWithItsOperators) {
    const std::string prepared = "1+2*3/4#";
    WorkingText text(prepared);
    text.push(0, prepared.size());
    EXPECT_EQ(text.text(), prepared);
    EXPECT_EQ(text.inside().length, 8);
    EXPECT_EQ(text.products().size(), 1u);
    EXPECT_EQ(text.quotients().size(), 1u);
    EXPECT_EQ(text.sums().size(), 1u);
    EXPECT_EQ(text.verify(), "");
}

TEST(WorkingText, ClosingBracketStartsARegion) {
    // "(1+2)5*3#" from after its "(": the inside is the top region.
    const std::string prepared = "(1+2)5*3#";
    WorkingText text(prepared);
    text.push(1, prepared.size());
    EXPECT_EQ(text.text(), "1+2)5*3#");
    EXPECT_EQ(text.inside().length, 3);
    EXPECT_EQ(text.inside().sums, 0u);
    EXPECT_EQ(text.inside().products, 1u);
    // The operand before ")" runs on to the next operator after it.
    EXPECT_TRUE(text.reach(text.inside().bottom) == shapeOf("25"));
    EXPECT_EQ(text.verify(), "");
}

TEST(WorkingText, RemovingTheCloseJoinsTheOperandsAroundIt) {
    const std::string prepared = "(1+2)5*3#";
    WorkingText text(prepared);
    text.push(1, prepared.size());
    const ItemId joined = text.removeClose();
    EXPECT_EQ(text.text(), "1+25*3#");
    EXPECT_EQ(text.operands().text(text.operand(joined)), "25");
    EXPECT_EQ(text.inside().length, 7);
    EXPECT_EQ(text.verify(), "");
}

TEST(WorkingText, CountsMinusSignsTheSignRewritingWouldChange) {
    struct Row {
        std::string inside;
        std::int32_t rewritable;
    };
    const Row rows[] = {
        {"-1+-2*-3/-4", 0},  // signs after operators and at the start
        {"1#-2", 1},         // a sign after "#"
        {"1e-5", 1},         // an exponent sign
        {" -5", 1},          // a sign after a blank
        {"1-2", 1},          // a minus after a digit
    };
    for (const Row& row : rows) {
        const std::string prepared = "(" + row.inside + ")#";
        WorkingText text(prepared);
        text.push(1, prepared.size());
        EXPECT_EQ(text.inside().rewritableMinus, row.rewritable) << row.inside;
        EXPECT_EQ(text.verify(), "") << row.inside;
    }
}

TEST(WorkingText, CountsFollowEveryChange) {
    // "2#1" inside a bracket: writing -1 over the 1 puts a sign after "#".
    const std::string prepared = "(2#1)#";
    WorkingText text(prepared);
    text.push(1, prepared.size());
    const ItemId last = text.inside().bottom;
    text.write(last, "-1");
    EXPECT_EQ(text.inside().rewritableMinus, 1);
    EXPECT_EQ(text.inside().length, 4);
    text.dropFront(last, 1);
    EXPECT_EQ(text.inside().rewritableMinus, 0);
    EXPECT_EQ(text.inside().length, 3);
    // Two more: one after "#", one after the first.
    text.prepend(last, "--");
    EXPECT_EQ(text.inside().rewritableMinus, 2);
    text.remove(text.top());
    EXPECT_EQ(text.inside().rewritableMinus, 2);
    EXPECT_EQ(text.inside().length, 4);
    EXPECT_EQ(text.verify(), "");
}

}  // namespace
}  // namespace vesmira
