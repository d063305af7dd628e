#include "pages/income/business_page.h"

#include <QLabel>

#include "tests/gui/income_page_fixture.h"

namespace vesmira {
namespace {

class BusinessPageTest : public IncomePageTest<BusinessPage, 1> {
protected:
    QLineEdit* box(int i) { return page->Textsd1[static_cast<std::size_t>(i)]; }

    void fill(const QString& income, const QString& costs, const QString& expenses, const QString& losses) {
        type(box(0), income);
        type(box(1), costs);
        type(box(2), expenses);
        type(box(3), losses);
    }
};

TEST_F(BusinessPageTest, ShowsControlsAtTheirPlaces) {
    EXPECT_EQ(page->title(), QStringLiteral("个体工商户的生产、经营所得"));
    EXPECT_EQ(page->toolTip(), QStringLiteral("推荐使用F1-F9、F11这些快捷键切换各项功能"));
    EXPECT_EQ(page->Labsd1[0]->text(), QStringLiteral("纳税年度收入总额： "));
    EXPECT_EQ(page->Labsd1[1]->text(), QStringLiteral("成本： "));
    EXPECT_EQ(page->Labsd1[2]->text(), QStringLiteral("费用： "));
    EXPECT_EQ(page->Labsd1[3]->text(), QStringLiteral("损失： "));
    EXPECT_EQ(page->Labsd1[4]->text(), QStringLiteral("应纳税额： "));
    EXPECT_EQ(shownText(page->Labsd1[5]),
              QStringLiteral(
                  "计算公式： \n     年应纳税额＝（纳税年度收入总额 - （成本＋费用＋损失））× 适用税率 - "
                  "速算扣除数 \n适用税率： \n     5%至35%的五级超额累进税率 \n "));
    expectPlace(box(0), {2040, 360, 2535, 375});
    expectPlace(box(1), {2040, 840, 2535, 375});
    expectPlace(box(2), {2040, 1320, 2535, 375});
    expectPlace(box(3), {2040, 1800, 2535, 375});
    expectPlace(box(4), {2040, 2280, 2535, 375});
    for (QLineEdit* b : page->Textsd1) EXPECT_EQ(b->text(), QString());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(box(i)->isReadOnly()) << i;
    EXPECT_TRUE(box(4)->isReadOnly());
}

TEST_F(BusinessPageTest, TabGoesThroughTheBoxesInOrder) {
    box(0)->setFocus();
    for (int i = 1; i <= 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box(i)) << i;
    }
}

TEST_F(BusinessPageTest, EnterMovesOnThenComputesAndReturnsToIncome) {
    // Given the worked example typed box by box with Enter after each,
    type(box(0), "100000");
    pressEnter(box(0));
    EXPECT_EQ(focused(), box(1));
    QTest::keyClicks(box(1), "30000");
    QTest::keyClick(box(1), Qt::Key_Return);
    EXPECT_EQ(focused(), box(2));
    QTest::keyClicks(box(2), "10000");
    QTest::keyClick(box(2), Qt::Key_Return);
    EXPECT_EQ(focused(), box(3));
    QTest::keyClicks(box(3), "0");
    // when Enter is pressed in the losses box,
    pressEnter(box(3));
    // then the tax shows and the focus is back in the income box.
    EXPECT_EQ(box(4)->text(), QStringLiteral("14250"));
    EXPECT_EQ(focused(), box(0));
}

TEST_F(BusinessPageTest, ShiftEnterAlsoMovesOn) {
    box(1)->setFocus();
    QTest::keyClick(box(1), Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    EXPECT_EQ(focused(), box(2));
}

TEST_F(BusinessPageTest, ButtonComputesWithoutMovingTheFocus) {
    fill("5000.01", "0", "0", "0");
    box(2)->setFocus();
    clickCalculate();
    EXPECT_EQ(box(4)->text(), QStringLiteral("250"));
    EXPECT_EQ(focused(), box(2));
}

TEST_F(BusinessPageTest, TaxHalfwayAsWrittenGoesToEven) {
    // Given taxable 10000.025, a tax of 750.005 as written (750.0050000000003 in binary),
    fill("38743.025", "8195", "19296", "1252");
    // when the tax is calculated,
    clickCalculate();
    // then it goes to the even cent.
    EXPECT_EQ(box(4)->text(), QStringLiteral("750"));
}

TEST_F(BusinessPageTest, EnterInResultDoesNothing) {
    fill("100000", "30000", "10000", "0");
    pressEnter(box(4));
    EXPECT_EQ(box(4)->text(), QString());
    EXPECT_EQ(focused(), box(4));
}

TEST_F(BusinessPageTest, EmptyBoxesShowTheErrorBox) {
    // Given the page as it opens, with every box empty,
    const SeenBox seen = errorOnClick();
    expectInputErrorBox(seen);
    EXPECT_EQ(box(4)->text(), QString());
}

TEST_F(BusinessPageTest, ErrorLeavesPreviousResultAndReturnsToIncome) {
    // Given a result on screen,
    fill("100000", "30000", "10000", "0");
    pressEnter(box(3));
    ASSERT_EQ(box(4)->text(), QStringLiteral("14250"));
    // when the losses box is emptied and Enter is pressed there,
    type(box(3), "");
    const SeenBox seen = errorOnEnter(box(3));
    // then the error box shows, the old result stays and the focus goes to the income box.
    expectInputErrorBox(seen);
    EXPECT_EQ(box(4)->text(), QStringLiteral("14250"));
    EXPECT_EQ(box(3)->text(), QString());
    EXPECT_EQ(focused(), box(0));
}

TEST_F(BusinessPageTest, TextWithChineseCharactersIsAnInputError) {
    fill("100000元", "30000", "10000", "0");
    expectInputErrorBox(errorOnClick());
    EXPECT_EQ(box(0)->text(), QStringLiteral("100000元"));
    EXPECT_EQ(box(4)->text(), QString());
}

TEST_F(BusinessPageTest, KeepsItsBoxesWhileOtherPagesShow) {
    fill("100000", "30000", "10000", "0");
    clickCalculate();
    window->showPage(0);
    window->showPage(1);
    EXPECT_EQ(box(0)->text(), QStringLiteral("100000"));
    EXPECT_EQ(box(4)->text(), QStringLiteral("14250"));
}

}  // namespace
}  // namespace vesmira
