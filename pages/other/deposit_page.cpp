#include "pages/other/deposit_page.h"

#include "common/widgets/flat_button.h"

namespace vesmira {

DepositPage::DepositPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("活期存款利息计算器"), {4740, 450}, {4605, 360}, parent) {
    connect(Labjs, &FlatButton::clicked, this, &DepositPage::cmdjs8);
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void DepositPage::cmdjs8() {}

}  // namespace vesmira
