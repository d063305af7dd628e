#include "pages/income/labour_page.h"

#include "common/widgets/flat_button.h"

namespace vesmira {

LabourPage::LabourPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("劳务报酬所得、稿酬所得、特许权使用费所得、财产租赁所得"), {4920, 1305},
                     {4785, 1200}, parent) {
    connect(Labjs, &FlatButton::clicked, this, &LabourPage::Cmdjs3);
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void LabourPage::Cmdjs3() {}

}  // namespace vesmira
