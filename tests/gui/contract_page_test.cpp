#include "pages/income/contract_page.h"

#include <QLabel>

#include "tests/gui/page_fixture.h"

namespace vesmira {
namespace {

class ContractPageTest : public PageTest<ContractPage, 2> {
protected:
    QLineEdit* box(int i) { return page->Textsd2[static_cast<std::size_t>(i)]; }
};

TEST_F(ContractPageTest, ShowsControlsAndDefaults) {
    EXPECT_EQ(page->title(), QStringLiteral("对企事业单位的承包经营、承租经营所得"));
    EXPECT_EQ(page->toolTip(), QString());
    EXPECT_EQ(page->Labsd2[0]->text(), QStringLiteral("纳税年度收入总额： "));
    EXPECT_EQ(page->Labsd2[1]->text(), QStringLiteral("月允许减除费用额： "));
    EXPECT_EQ(page->Labsd2[2]->text(), QStringLiteral("月份数： "));
    EXPECT_EQ(page->Labsd2[3]->text(), QStringLiteral("应纳税额： "));
    EXPECT_EQ(
        shownText(page->Labsd2[4]),
        QStringLiteral(
            "计算公式： \n     年应纳税额＝（纳税年度收入总额 - （每月可减除费用数×月数））× 适用税率 - "
            "速算扣除数 \n适用税率： \n     5%至35%的五级超额累进税率 \n "));
    expectPlace(box(0), {2040, 360, 2535, 375});
    expectPlace(box(1), {2040, 960, 2535, 375});
    expectPlace(box(2), {2040, 1560, 2535, 375});
    expectPlace(box(3), {2040, 2160, 2535, 375});
    EXPECT_EQ(box(0)->text(), QString());
    EXPECT_EQ(box(1)->text(), QStringLiteral("2800"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("12"));
    EXPECT_EQ(box(3)->text(), QString());
    // Unlike the other income pages, the result box takes typing.
    for (QLineEdit* b : page->Textsd2) EXPECT_FALSE(b->isReadOnly());
}

TEST_F(ContractPageTest, TabGoesThroughTheBoxesInOrder) {
    box(0)->setFocus();
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box(i)) << i;
    }
}

TEST_F(ContractPageTest, EnterMovesOnThenComputesAndReturnsToIncome) {
    // Given an income typed and the defaults left,
    type(box(0), "60000");
    pressEnter(box(0));
    EXPECT_EQ(focused(), box(1));
    QTest::keyClick(box(1), Qt::Key_Return);
    EXPECT_EQ(focused(), box(2));
    // when Enter is pressed in the months box,
    pressEnter(box(2));
    // then the tax shows and the focus is back in the income box.
    EXPECT_EQ(box(3)->text(), QStringLiteral("4030"));
    EXPECT_EQ(focused(), box(0));
}

TEST_F(ContractPageTest, EmptyIncomeAtStartShowsTheErrorBox) {
    const SeenBox seen = errorOnEnter(box(2));
    expectInputErrorBox(seen);
    EXPECT_EQ(box(3)->text(), QString());
    EXPECT_EQ(focused(), box(0));
}

TEST_F(ContractPageTest, TypedResultStaysUntilASuccessfulCalculation) {
    // Given a note typed into the result box, where Enter does nothing,
    type(box(3), "note");
    pressEnter(box(3));
    EXPECT_EQ(box(3)->text(), QStringLiteral("note"));
    EXPECT_EQ(focused(), box(3));
    // a failing calculation (cleared months) leaves it,
    type(box(0), "60000");
    type(box(2), "");
    expectInputErrorBox(errorOnClick());
    EXPECT_EQ(box(3)->text(), QStringLiteral("note"));
    // and a successful one replaces it.
    type(box(2), "0");
    type(box(0), "5000");
    clickCalculate();
    EXPECT_EQ(box(3)->text(), QStringLiteral("250"));
}

TEST_F(ContractPageTest, ProductBeyondDoubleShowsTheErrorBoxNotInf) {
    type(box(0), "60000");
    pressEnter(box(2));
    ASSERT_EQ(box(3)->text(), QStringLiteral("4030"));
    type(box(1), "1e200");
    type(box(2), "1e200");
    expectInputErrorBox(errorOnEnter(box(2)));
    EXPECT_EQ(box(3)->text(), QStringLiteral("4030"));
}

}  // namespace
}  // namespace vesmira
