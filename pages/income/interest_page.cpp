#include "pages/income/interest_page.h"

#include "common/widgets/flat_button.h"

namespace vesmira {

InterestPage::InterestPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("利息、股息、红利所得，偶然所得和其他所得"), {4650, 705}, {4515, 600},
                     parent) {
    connect(Labjs, &FlatButton::clicked, this, &InterestPage::Cmdjs5);
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void InterestPage::Cmdjs5() {}

}  // namespace vesmira
