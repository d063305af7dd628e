#include "pages/other/deposit_page.h"

#include <QLineEdit>

#include "common/widgets/flat_button.h"
#include "common/widgets/text_box.h"

namespace vesmira {

DepositPage::DepositPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("活期存款利息计算器"), {4740, 450}, {4605, 360}, parent) {
    Textsd8[2] = placeBox({1560, 1800, 2775, 375}, this);
    Textsd8[2]->setText(QStringLiteral("0.0072"));
    connect(Labjs, &FlatButton::clicked, this, &DepositPage::cmdjs8);
}

// The page's other boxes and its calculation are still to come; the button does nothing yet.
void DepositPage::cmdjs8() {}

QString DepositPage::rate() const { return Textsd8[2]->text(); }

void DepositPage::setRate(const QString& text) { Textsd8[2]->setText(text); }

}  // namespace vesmira
