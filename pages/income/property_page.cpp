#include "pages/income/property_page.h"

#include "common/widgets/flat_button.h"

namespace vesmira {

PropertyPage::PropertyPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("财产转让所得"), {4785, 1420}, {4650, 1320}, parent) {
    connect(Labjs, &FlatButton::clicked, this, &PropertyPage::Cmdjs4);
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void PropertyPage::Cmdjs4() {}

}  // namespace vesmira
