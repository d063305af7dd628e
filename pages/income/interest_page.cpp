/*
 * Builds the page for interest, dividends, incidental and other income. It has one amount box, a
 * read-only tax box and a label for the 20 % formula. Labjs and Enter both lead to Cmdjs5, which
 * passes the amount text to interestCalculation and applies the result to Textsd5 through
 * CalculatorPage.
 */
#include "pages/income/interest_page.h"

#include <QLabel>
#include <QLineEdit>

#include "common/widgets/caption_label.h"
#include "common/widgets/enter_keys.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/tab_order.h"
#include "common/widgets/text_box.h"
#include "pages/income/interest_rules.h"

namespace vesmira {

// Labjs's label sits at {4650, 705} twips, to the right of the amount box, which ends at x 4095.
InterestPage::InterestPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("利息、股息、红利所得，偶然所得和其他所得"), {4650, 705}, parent) {
    placeCaptionedBox(Labsd5[0], Textsd5[0], QStringLiteral("每月收入额："), {360, 600, 1095, 255},
                      {1560, 600, 2535, 375}, this);
    placeCaptionedBox(Labsd5[1], Textsd5[1], QStringLiteral("应纳税额："), {480, 1320, 975, 255},
                      {1560, 1320, 2535, 375}, this);
    // Read-only, so only Cmdjs5 fills the tax box.
    Textsd5[1]->setReadOnly(true);
    Labsd5[2] = placeLabel(QStringLiteral("计算公式： \n"
                                          "     应纳税额＝每次收入额 × 20% \n"
                                          " \n"
                                          "适用税率： \n"
                                          "     20%比例税率 \n"),
                           {480, 2400, 2895, 975}, this);
    chainTabOrder(Textsd5);
    connect(Labjs, &FlatButton::clicked, this, &InterestPage::Cmdjs5);
    // No Enter-as-Tab here: Enter in the amount box computes and keeps the focus.
    setEnterRules({{Textsd5[0], OnEnter::Calculate}, {Textsd5[1], OnEnter::PassOn}}, [this] { Cmdjs5(); });
}

void InterestPage::Cmdjs5() {
    // Only the amount box is read. A stopped calculation brings up the input error box after any
    // writes it made.
    applyWithErrorBox(interestCalculation(boxText(Textsd5[kInterestAmountBox])), Textsd5);
}

}  // namespace vesmira
