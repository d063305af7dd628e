#include "pages/income/contract_page.h"

#include "common/widgets/flat_button.h"

namespace vesmira {

ContractPage::ContractPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("对企事业单位的承包经营、承租经营所得"), {4920, 1665}, {4785, 1560},
                     parent) {
    connect(Labjs, &FlatButton::clicked, this, &ContractPage::Cmdjs2);
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void ContractPage::Cmdjs2() {}

}  // namespace vesmira
