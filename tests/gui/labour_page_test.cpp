/*
 * Checks the labour page, page 3 of the window. Its three radio buttons form one group, with
 * labour picked at start, and the picked kind decides how the amount is taxed. The keyboard tests
 * fix where Tab, Shift+Tab and the arrow keys move the focus. The rest fix what Enter does in each
 * box and what an input error leaves unchanged.
 */
#include "pages/income/labour_page.h"

#include <QLabel>
#include <QRadioButton>

#include "tests/gui/page_fixture.h"

namespace vesmira {
namespace {

class LabourPageTest : public PageTest<LabourPage, 3> {
protected:
    QLineEdit* amount() { return page->Textsd3[0]; }
    QLineEdit* result() { return page->Textsd3[1]; }
    QRadioButton* option(int i) { return page->Option1[static_cast<std::size_t>(i)]; }
    // A mouse click both checks the button and changes the page's kind.
    void pick(int i) { QTest::mouseClick(option(i), Qt::LeftButton); }
};

TEST_F(LabourPageTest, ShowsControlsWithLabourSelected) {
    EXPECT_EQ(page->title(), QStringLiteral("劳务报酬所得、稿酬所得、特许权使用费所得、财产租赁所得"));
    EXPECT_EQ(page->Labsd3[0]->text(), QStringLiteral("每次收入额："));
    EXPECT_EQ(page->Labsd3[1]->text(), QStringLiteral("应纳税额："));
    EXPECT_EQ(option(0)->text(), QStringLiteral("劳务报酬所得"));
    EXPECT_EQ(option(1)->text(), QStringLiteral("稿酬所得"));
    EXPECT_EQ(option(2)->text(), QStringLiteral("特许权使用费所得，财产租赁所得"));
    EXPECT_EQ(shownText(page->Labsd3[2]),
              QStringLiteral("计算公式： \n"
                             "每次收入不超过4000元的，应纳税额＝（每次收入额－800元）×20%； \n"
                             "每次收入超过4000元的，应纳税额＝每次收入额 ×（1－20%）×20%； \n"
                             "*  稿酬所得，按上述公式计算后应减征30% \n"
                             "*  劳务报酬所得一次收入畸高的可实行加成征收，具体请看相应法规 \n"
                             " \n"
                             "适用税率： \n"
                             "     20%比例税率 \n"));
    expectPlace(amount(), {1560, 360, 3015, 375});
    expectPlace(option(0), {1560, 840, 1455, 375});
    expectPlace(option(1), {3480, 840, 1095, 375});
    expectPlace(option(2), {1560, 1200, 3135, 375});
    expectPlace(result(), {1560, 1680, 3015, 375});
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_FALSE(option(1)->isChecked());
    EXPECT_FALSE(option(2)->isChecked());
    EXPECT_TRUE(result()->isReadOnly());
    EXPECT_EQ(page->kind(), LabourKind::Labour);
}

TEST_F(LabourPageTest, OptionsFormOneGroup) {
    pick(1);
    EXPECT_EQ(page->kind(), LabourKind::Author);
    EXPECT_FALSE(option(0)->isChecked());
    pick(2);
    EXPECT_EQ(page->kind(), LabourKind::Royalty);
    EXPECT_FALSE(option(1)->isChecked());
}

TEST_F(LabourPageTest, TabEntersTheGroupAtItsSelectedButton) {
    // Given the page as it opens, Shift+Tab from the result and Tab from the
    // amount both land on the labour button, and Tab goes on to the result.
    result()->setFocus();
    QTest::keyClick(result(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), option(0));
    amount()->setFocus();
    QTest::keyClick(amount(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), option(0));
    // Tab from the checked button leaves the group at once, skipping the unchecked buttons, and
    // lands on the result.
    QTest::keyClick(option(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), result());
    // With the author button picked, Tab from the amount lands on it.
    pick(1);
    amount()->setFocus();
    QTest::keyClick(amount(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), option(1));
    QTest::keyClick(option(1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), result());
}

TEST_F(LabourPageTest, ArrowKeysMoveTheSelectionInsideTheGroup) {
    amount()->setFocus();
    QTest::keyClick(amount(), Qt::Key_Tab);
    QTest::keyClick(option(0), Qt::Key_Right);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), option(1));
}

TEST_F(LabourPageTest, EachKindComputes) {
    struct Case {
        int option;
        const char* amount;
        const char* shows;
    };
    // Up to 4000 the tax is (amount − 800) × 20%, so 801 gives 0.2 and 3000 gives 440. Above 4000
    // it is amount × 80% × 20%, so 30000 gives 4800 for royalty. Author income takes 30% off, so
    // 3000 gives 308. For labour income the part of the 80% above 20000 is taxed at 30% up to
    // 50000 and at 40% beyond. So 30000 leaves 24000, taxed 4000 + 1200 = 5200, and 100000 leaves
    // 80000, taxed 4000 + 9000 + 12000 = 25000. Amounts of 800 or less, negatives included, give
    // 0.
    const Case cases[] = {
        {0, "801", "0.2"},      {1, "801", "0.14"},    {2, "801", "0.2"},      {0, "3000", "440"},
        {1, "3000", "308"},     {2, "3000", "440"},    {0, "4000", "640"},     {1, "4000", "448"},
        {0, "30000", "5200"},   {1, "30000", "3360"},  {2, "30000", "4800"},   {0, "62500", "13000"},
        {1, "62500", "7000"},   {2, "62500", "10000"}, {0, "100000", "25000"}, {2, "100000", "16000"},
        {1, "100000", "11200"}, {0, "800", "0"},       {1, "-5", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << ", amount " << c.amount);
        pick(c.option);
        type(amount(), c.amount);
        pressEnter(amount());
        EXPECT_EQ(result()->text(), QString::fromUtf8(c.shows));
    }
}

TEST_F(LabourPageTest, EnterInAmountComputesAndKeepsTheFocus) {
    type(amount(), "3000");
    pressEnter(amount());
    EXPECT_EQ(result()->text(), QStringLiteral("440"));
    EXPECT_EQ(focused(), amount());
}

TEST_F(LabourPageTest, EnterInResultReturnsToAmount) {
    type(amount(), "3000");
    // Enter in the result box computes nothing and sends the focus back to the amount box.
    pressEnter(result());
    EXPECT_EQ(result()->text(), QString());
    EXPECT_EQ(focused(), amount());
}

TEST_F(LabourPageTest, SwitchingKindLeavesTheOldResult) {
    type(amount(), "3000");
    pressEnter(amount());
    // Picking another kind does not recompute: the labour result 440 stays until the button gives
    // the author result 308.
    pick(1);
    EXPECT_EQ(result()->text(), QStringLiteral("440"));
    clickCalculate();
    EXPECT_EQ(result()->text(), QStringLiteral("308"));
}

TEST_F(LabourPageTest, ErrorLeavesResultAmountAndSelection) {
    pick(1);
    type(amount(), "3000");
    pressEnter(amount());
    ASSERT_EQ(result()->text(), QStringLiteral("308"));
    // Trailing letters make the amount bad input. The error keeps the typed text, the author pick
    // and the earlier 308.
    type(amount(), "3000abc");
    expectInputErrorBox(errorOnEnter(amount()));
    EXPECT_EQ(result()->text(), QStringLiteral("308"));
    EXPECT_EQ(amount()->text(), QStringLiteral("3000abc"));
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_EQ(focused(), amount());
}

TEST_F(LabourPageTest, EmptyAmountShowsTheErrorBox) {
    // With nothing typed, the button alone opens the input error box and the result stays empty.
    expectInputErrorBox(errorOnClick());
    EXPECT_EQ(result()->text(), QString());
}

}  // namespace
}  // namespace vesmira
