/*
 * Checks the interest page, which the fixture shows as page 5 of the window. The tests cover its
 * captions, box places and tab order, and how Enter or the calculate button turns the amount into
 * a tax in the read-only result box. They also cover rounding, the input error box and amounts
 * beyond a double.
 */
#include "pages/income/interest_page.h"

#include <QLabel>

#include "tests/gui/page_fixture.h"

namespace vesmira {
namespace {

class InterestPageTest : public PageTest<InterestPage, 5> {
protected:
    QLineEdit* amount() { return page->Textsd5[0]; }
    QLineEdit* result() { return page->Textsd5[1]; }
};

TEST_F(InterestPageTest, ShowsControlsAtTheirPlaces) {
    EXPECT_EQ(page->title(), QStringLiteral("利息、股息、红利所得，偶然所得和其他所得"));
    EXPECT_EQ(page->Labsd5[0]->text(), QStringLiteral("每月收入额："));
    EXPECT_EQ(page->Labsd5[1]->text(), QStringLiteral("应纳税额："));
    EXPECT_EQ(
        shownText(page->Labsd5[2]),
        QStringLiteral("计算公式： \n     应纳税额＝每次收入额 × 20% \n \n适用税率： \n     20%比例税率 \n"));
    expectPlace(amount(), {1560, 600, 2535, 375});
    expectPlace(result(), {1560, 1320, 2535, 375});
    EXPECT_EQ(amount()->text(), QString());
    EXPECT_EQ(result()->text(), QString());
    EXPECT_FALSE(amount()->isReadOnly());
    EXPECT_TRUE(result()->isReadOnly());
}

TEST_F(InterestPageTest, TabGoesFromAmountToResult) {
    amount()->setFocus();
    QTest::keyClick(amount(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), result());
}

TEST_F(InterestPageTest, EnterComputesAndKeepsTheFocus) {
    struct Case {
        const char* amount;
        const char* shows;
    };
    // Halfway cents go to the even neighbour; a tax that rounds to zero from below shows 0.
    const Case cases[] = {
        {"1000", "200"}, {"0.625", "0.12"}, {"0.05", "0.01"}, {"-0.02", "0"}, {"-500", "-100"}};
    // Each amount is taxed at 20%. For example, 0.625 gives 0.125, whose halfway cent goes to the
    // even 0.12, and -0.02 gives -0.004, which rounds to zero and shows as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        type(amount(), c.amount);
        pressEnter(amount());
        EXPECT_EQ(result()->text(), QString::fromUtf8(c.shows));
        EXPECT_EQ(focused(), amount());
    }
}

TEST_F(InterestPageTest, EnterInResultDoesNothing) {
    type(amount(), "1000");
    pressEnter(result());
    // Enter in the read-only result box computes nothing, so it stays empty and the focus stays on
    // it.
    EXPECT_EQ(result()->text(), QString());
    EXPECT_EQ(focused(), result());
}

TEST_F(InterestPageTest, ErrorLeavesPreviousResultAndKeepsTheFocus) {
    type(amount(), "1000");
    pressEnter(amount());
    ASSERT_EQ(result()->text(), QStringLiteral("200"));
    // Emptying the amount makes the next Enter an input error, and the 200 already shown must
    // survive it.
    type(amount(), "");
    expectInputErrorBox(errorOnEnter(amount()));
    EXPECT_EQ(result()->text(), QStringLiteral("200"));
    EXPECT_EQ(focused(), amount());
}

TEST_F(InterestPageTest, ButtonReadsAGroupComma) {
    // The group comma is read as part of the number, so 2,000 counts as 2000 and gives 400.
    type(amount(), "2,000");
    clickCalculate();
    EXPECT_EQ(result()->text(), QStringLiteral("400"));
}

TEST_F(InterestPageTest, NumberBeyondDoubleShowsTheErrorBox) {
    type(amount(), "1e400");
    expectInputErrorBox(errorOnClick());
    EXPECT_EQ(result()->text(), QString());
}

}  // namespace
}  // namespace vesmira
