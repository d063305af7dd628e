#include "pages/income/business_page.h"

#include "common/widgets/flat_button.h"

namespace vesmira {

BusinessPage::BusinessPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("个体工商户的生产、经营所得"), {4920, 1905}, {4785, 1800}, parent) {
    setToolTip(QString::fromUtf8(kSwitchHint));
    connect(Labjs, &FlatButton::clicked, this, &BusinessPage::Cmdjs1);
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void BusinessPage::Cmdjs1() {}

}  // namespace vesmira
