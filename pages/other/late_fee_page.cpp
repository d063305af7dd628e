#include "pages/other/late_fee_page.h"

#include "common/widgets/flat_button.h"

namespace vesmira {

LateFeePage::LateFeePage(QWidget* parent)
    : CalculatorPage(QStringLiteral("滞纳金计算"), {4740, 450}, {4605, 360}, parent) {
    connect(Labjs, &FlatButton::clicked, this, &LateFeePage::Cmdjs6);
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void LateFeePage::Cmdjs6() {}

}  // namespace vesmira
