/*
 * Builds the property transfer page: three input boxes, a read-only result box and the formula
 * text. The calculate button and Enter in the expenses box both run Cmdjs4. Cmdjs4 reads the three
 * input boxes, hands their texts to propertyCalculation, and applies the resulting writes or error
 * box to Textsd4.
 */
#include "pages/income/property_page.h"

#include <QLabel>
#include <QLineEdit>

#include "common/widgets/caption_label.h"
#include "common/widgets/enter_keys.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/tab_order.h"
#include "common/widgets/text_box.h"
#include "pages/income/property_rules.h"

namespace vesmira {

PropertyPage::PropertyPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("财产转让所得"), {4785, 1420}, parent) {
    placeCaptionedBox(Labsd4[0], Textsd4[0], QStringLiteral("转让财产收入额："), {240, 360, 1440, 180},
                      {1800, 360, 2535, 375}, this);
    placeCaptionedBox(Labsd4[1], Textsd4[1], QStringLiteral("财产原值："), {720, 840, 900, 180},
                      {1800, 840, 2535, 375}, this);
    placeCaptionedBox(Labsd4[2], Textsd4[2], QStringLiteral("合理费用："), {720, 1320, 900, 180},
                      {1800, 1320, 2535, 375}, this);
    placeCaptionedBox(Labsd4[3], Textsd4[3], QStringLiteral("应纳税额："), {720, 1800, 900, 180},
                      {1800, 1800, 2535, 375}, this);
    // Only the three inputs are typed into; the result box is filled by Cmdjs4.
    Textsd4[3]->setReadOnly(true);
    Labsd4[4] = placeLabel(QStringLiteral("计算公式： \n"
                                          "     应纳税额＝（转让财产收入额－财产原值－合理费用）× 20% \n"
                                          " \n"
                                          "适用税率： \n"
                                          "     20%比例税率 \n"),
                           {360, 2520, 5340, 1020}, this);
    // Tab runs through the boxes in array order: income, acquisition value, expenses, result.
    chainTabOrder(Textsd4);
    connect(Labjs, &FlatButton::clicked, this, &PropertyPage::Cmdjs4);
    // Enter in the income and value boxes moves on like Tab; in the expenses box it calculates and
    // then puts the focus back on the income box for the next transfer.
    setEnterRules({{Textsd4[0], OnEnter::Tab},
                   {Textsd4[1], OnEnter::Tab},
                   {Textsd4[2], OnEnter::CalculateThenFocus, Textsd4[0]},
                   {Textsd4[3], OnEnter::PassOn}},
                  [this] { Cmdjs4(); });
}

void PropertyPage::Cmdjs4() {
    // The box indices come from property_rules.h, so the order of Textsd4 built above must match
    // them.
    applyWithErrorBox(
        propertyCalculation(boxText(Textsd4[kPropertyIncomeBox]), boxText(Textsd4[kPropertyValueBox]),
                            boxText(Textsd4[kPropertyExpensesBox])),
        Textsd4);
}

}  // namespace vesmira
