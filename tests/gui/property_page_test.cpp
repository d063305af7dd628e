/*
 * Checks the property transfer page, page 4 of the window. It has three input boxes for income,
 * original value and expenses, and a read-only tax box. The tax is (income − value − expenses) ×
 * 20%. Enter moves from one input box to the next, and in the expenses box it computes and returns
 * the focus to the income box.
 */
#include "pages/income/property_page.h"

#include <QLabel>

#include "tests/gui/page_fixture.h"

namespace vesmira {
namespace {

class PropertyPageTest : public PageTest<PropertyPage, 4> {
protected:
    QLineEdit* box(int i) { return page->Textsd4[static_cast<std::size_t>(i)]; }

    void fill(const QString& income, const QString& value, const QString& expenses) {
        type(box(0), income);
        type(box(1), value);
        type(box(2), expenses);
    }
};

TEST_F(PropertyPageTest, ShowsControlsAtTheirPlaces) {
    EXPECT_EQ(page->title(), QStringLiteral("财产转让所得"));
    EXPECT_EQ(page->Labsd4[0]->text(), QStringLiteral("转让财产收入额："));
    EXPECT_EQ(page->Labsd4[1]->text(), QStringLiteral("财产原值："));
    EXPECT_EQ(page->Labsd4[2]->text(), QStringLiteral("合理费用："));
    EXPECT_EQ(page->Labsd4[3]->text(), QStringLiteral("应纳税额："));
    EXPECT_EQ(shownText(page->Labsd4[4]),
              QStringLiteral("计算公式： \n     应纳税额＝（转让财产收入额－财产原值－合理费用）× 20% \n \n"
                             "适用税率： \n     20%比例税率 \n"));
    // Each rectangle is x, y, width and height in twips, which expectPlace converts to pixels
    // before comparing.
    expectPlace(box(0), {1800, 360, 2535, 375});
    expectPlace(box(1), {1800, 840, 2535, 375});
    expectPlace(box(2), {1800, 1320, 2535, 375});
    expectPlace(box(3), {1800, 1800, 2535, 375});
    for (QLineEdit* b : page->Textsd4) EXPECT_EQ(b->text(), QString());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(box(i)->isReadOnly()) << i;
    EXPECT_TRUE(box(3)->isReadOnly());
}

TEST_F(PropertyPageTest, TabGoesThroughTheBoxesInOrder) {
    box(0)->setFocus();
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box(i)) << i;
    }
}

TEST_F(PropertyPageTest, EnterMovesOnThenComputesAndReturnsToIncome) {
    type(box(0), "500000");
    pressEnter(box(0));
    EXPECT_EQ(focused(), box(1));
    QTest::keyClicks(box(1), "300000");
    QTest::keyClick(box(1), Qt::Key_Return);
    EXPECT_EQ(focused(), box(2));
    QTest::keyClicks(box(2), "20000");
    pressEnter(box(2));
    // 500000 − 300000 − 20000 leaves 180000, and 20% of it is 36000.
    EXPECT_EQ(box(3)->text(), QStringLiteral("36000"));
    EXPECT_EQ(focused(), box(0));
}

TEST_F(PropertyPageTest, LossShowsNegativeTax) {
    fill("1000", "2000", "0");
    clickCalculate();
    // The difference −1000 is not clamped, so a loss gives a negative tax of −200.
    EXPECT_EQ(box(3)->text(), QStringLiteral("-200"));
}

TEST_F(PropertyPageTest, EnterInResultDoesNothing) {
    fill("1000", "2000", "0");
    pressEnter(box(3));
    EXPECT_EQ(box(3)->text(), QString());
    EXPECT_EQ(focused(), box(3));
}

TEST_F(PropertyPageTest, ErrorLeavesPreviousResultAndReturnsToIncome) {
    fill("500000", "300000", "20000");
    pressEnter(box(2));
    ASSERT_EQ(box(3)->text(), QStringLiteral("36000"));
    // An empty expenses box must be typed as 0.
    type(box(2), "");
    expectInputErrorBox(errorOnEnter(box(2)));
    EXPECT_EQ(box(3)->text(), QStringLiteral("36000"));
    // Like a successful Enter in the expenses box, a failed one also sends the focus back to the
    // income box.
    EXPECT_EQ(focused(), box(0));
}

TEST_F(PropertyPageTest, DifferenceBeyondDoubleShowsTheErrorBoxNotInf) {
    // Each amount fits in a double, but their difference of 2e308 does not. That overflow must be
    // reported as bad input, leaving the result empty.
    fill("1e308", "-1e308", "0");
    expectInputErrorBox(errorOnClick());
    EXPECT_EQ(box(3)->text(), QString());
}

}  // namespace
}  // namespace vesmira
