/*
 * Builds the business income page: four input boxes and a read-only result box with their
 * captions, the formula label, the tab chain and the Enter rules. Both Labjs and Enter lead to
 * Cmdjs1. Cmdjs1 reads the four boxes as text and passes them to businessCalculation. It then lets
 * CalculatorPage apply the writes, with the input error box when the calculation stopped.
 */
#include "pages/income/business_page.h"

#include <QLabel>
#include <QLineEdit>

#include "common/widgets/caption_label.h"
#include "common/widgets/enter_keys.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/tab_order.h"
#include "common/widgets/text_box.h"
#include "pages/income/business_rules.h"

namespace vesmira {

BusinessPage::BusinessPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("个体工商户的生产、经营所得"), {4920, 1905}, parent) {
    // The hint shows only over the bare page, since CalculatorPage::event suppresses the tooltip
    // over the boxes.
    setToolTip(QString::fromUtf8(kSwitchHint));
    // Rectangles are x, y, width and height in twips. The captions end near x 1950, just left of
    // the boxes at 2040.
    placeCaptionedBox(Labsd1[0], Textsd1[0], QStringLiteral("纳税年度收入总额： "), {240, 480, 1710, 180},
                      {2040, 360, 2535, 375}, this);
    placeCaptionedBox(Labsd1[1], Textsd1[1], QStringLiteral("成本： "), {1320, 840, 615, 180},
                      {2040, 840, 2535, 375}, this);
    placeCaptionedBox(Labsd1[2], Textsd1[2], QStringLiteral("费用： "), {1320, 1320, 630, 180},
                      {2040, 1320, 2535, 375}, this);
    placeCaptionedBox(Labsd1[3], Textsd1[3], QStringLiteral("损失： "), {1320, 1800, 630, 180},
                      {2040, 1800, 2535, 375}, this);
    placeCaptionedBox(Labsd1[4], Textsd1[4], QStringLiteral("应纳税额： "), {960, 2280, 990, 180},
                      {2040, 2280, 2535, 375}, this);
    // Read-only, so only Cmdjs1 fills the result box.
    Textsd1[4]->setReadOnly(true);
    // The designed 960 twips and the free room below them: the formula's long
    // line wraps at the window's 9 points, going on under its own indent.
    Labsd1[5] =
        placeLabel(QStringLiteral("计算公式： \n"
                                  "     年应纳税额＝（纳税年度收入总额 - （成本＋费用＋损失））× 适用税率 - "
                                  "速算扣除数 \n"
                                  "适用税率： \n"
                                  "     5%至35%的五级超额累进税率 \n"
                                  " "),
                   {240, 2760, 5520, 1140}, this, Wrap::KeepIndent);
    chainTabOrder(Textsd1);
    connect(Labjs, &FlatButton::clicked, this, &BusinessPage::Cmdjs1);
    // Enter moves through the first three boxes. In the losses box it computes, then sends focus
    // back to income for the next set of figures. In the result box it is passed on.
    setEnterRules({{Textsd1[0], OnEnter::Tab},
                   {Textsd1[1], OnEnter::Tab},
                   {Textsd1[2], OnEnter::Tab},
                   {Textsd1[3], OnEnter::CalculateThenFocus, Textsd1[0]},
                   {Textsd1[4], OnEnter::PassOn}},
                  [this] { Cmdjs1(); });
}

void BusinessPage::Cmdjs1() {
    // The four texts go in box order. On a stop the result box keeps its old text, since
    // businessCalculation stops before any write.
    applyWithErrorBox(
        businessCalculation(boxText(Textsd1[kBusinessIncomeBox]), boxText(Textsd1[kBusinessCostsBox]),
                            boxText(Textsd1[kBusinessExpensesBox]), boxText(Textsd1[kBusinessLossesBox])),
        Textsd1);
}

}  // namespace vesmira
