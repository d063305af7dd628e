/*
 * Builds the contract income page in the same way as the business page. Income, per-month
 * deduction and months boxes sit above a result box that stays editable. The deduction and month
 * count are prefilled from contract_rules. Cmdjs2 hands the three texts to contractCalculation and
 * applies the result through CalculatorPage, showing the input error box on a stop.
 */
#include "pages/income/contract_page.h"

#include <QLabel>
#include <QLineEdit>

#include "common/widgets/caption_label.h"
#include "common/widgets/enter_keys.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/qt_text.h"
#include "common/widgets/tab_order.h"
#include "common/widgets/text_box.h"
#include "pages/income/contract_rules.h"

namespace vesmira {

ContractPage::ContractPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("对企事业单位的承包经营、承租经营所得"), {4920, 1665}, parent) {
    placeCaptionedBox(Labsd2[0], Textsd2[0], QStringLiteral("纳税年度收入总额： "), {240, 480, 1710, 180},
                      {2040, 360, 2535, 375}, this);
    placeCaptionedBox(Labsd2[1], Textsd2[1], QStringLiteral("月允许减除费用额： "), {240, 1080, 1710, 180},
                      {2040, 960, 2535, 375}, this);
    // Prefilled only at construction. After that, whatever the user types here is what Cmdjs2
    // reads.
    Textsd2[1]->setText(qtText(kContractDeductionPerMonth));
    placeCaptionedBox(Labsd2[2], Textsd2[2], QStringLiteral("月份数： "), {1125, 1680, 810, 180},
                      {2040, 1560, 2535, 375}, this);
    // Fractions, zero and negative month counts typed over this default are taken as they stand.
    Textsd2[2]->setText(qtText(kContractMonths));
    // This result box is not made read-only, so it accepts typing until the next successful
    // calculation.
    placeCaptionedBox(Labsd2[3], Textsd2[3], QStringLiteral("应纳税额： "), {960, 2280, 990, 180},
                      {2040, 2160, 2535, 375}, this);
    // The designed 960 twips and the free room below them: the formula's long
    // line wraps at the window's 9 points, going on under its own indent.
    Labsd2[4] = placeLabel(
        QStringLiteral("计算公式： \n"
                       "     年应纳税额＝（纳税年度收入总额 - （每月可减除费用数×月数））× 适用税率 - "
                       "速算扣除数 \n"
                       "适用税率： \n"
                       "     5%至35%的五级超额累进税率 \n"
                       " "),
        {240, 2760, 5520, 1140}, this, Wrap::KeepIndent);
    chainTabOrder(Textsd2);
    connect(Labjs, &FlatButton::clicked, this, &ContractPage::Cmdjs2);
    // Enter in the months box computes and returns focus to income. The deduction and months keep
    // their values for the next calculation.
    setEnterRules({{Textsd2[0], OnEnter::Tab},
                   {Textsd2[1], OnEnter::Tab},
                   {Textsd2[2], OnEnter::CalculateThenFocus, Textsd2[0]},
                   {Textsd2[3], OnEnter::PassOn}},
                  [this] { Cmdjs2(); });
}

void ContractPage::Cmdjs2() {
    // Only the three input boxes are read. Text typed into the result box is overwritten on
    // success and left as it is on a stop.
    applyWithErrorBox(
        contractCalculation(boxText(Textsd2[kContractIncomeBox]), boxText(Textsd2[kContractDeductionBox]),
                            boxText(Textsd2[kContractMonthsBox])),
        Textsd2);
}

}  // namespace vesmira
