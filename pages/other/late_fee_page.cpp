#include "pages/other/late_fee_page.h"

#include <QLabel>
#include <QLineEdit>

#include "common/widgets/caption_label.h"
#include "common/widgets/date_picker.h"
#include "common/widgets/enter_keys.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/text_box.h"
#include "pages/other/late_fee_rules.h"

namespace vesmira {

LateFeePage::LateFeePage(CalcDates& calcDates, QWidget* parent)
    : CalculatorPage(QStringLiteral("滞纳金计算"), {4740, 450}, parent), calcDates_(calcDates) {
    // The controls are created in their tab order. Captions size themselves
    // to their text on the top line of their box.
    placeCaptionedBox(Labsd6[0], Textsd6[0], QStringLiteral("应纳税额："), {480, 360, 0, 0},
                      {1560, 360, 2535, 375}, this);
    Labsd6[2] = placeLabel(QStringLiteral("届满之日："), {480, 840, 0, 0}, this);
    DTP6[0] = new DatePicker({1560, 840, 2535, 375}, this);
    Labsd6[3] = placeLabel(QStringLiteral("实缴之日："), {480, 1320, 0, 0}, this);
    DTP6[1] = new DatePicker({1560, 1320, 2535, 375}, this);
    placeCaptionedBox(Labsd6[4], Textsd6[1], QStringLiteral("滞纳天数："), {480, 1800, 0, 0},
                      {1560, 1800, 2535, 375}, this);
    placeCaptionedBox(Labsd6[5], Textsd6[2], QStringLiteral("滞纳金额："), {480, 2280, 0, 0},
                      {1560, 2280, 2535, 375}, this);
    placeCaptionedBox(Labsd6[6], Textsd6[3], QStringLiteral("金额合计："), {480, 2760, 0, 0},
                      {1560, 2760, 2535, 375}, this);
    Labsd6[7] = placeLabel(QStringLiteral("计算公式：滞纳金额=应纳税额×滞纳天数×滞纳金率\n"
                                          "提    示：2001年5月1日前滞纳金加征率为2‰，以后是0.5‰\n"
                                          "          本程序会自动区分日期并分别计算"),
                           {480, 3240, 0, 0}, this);

    connect(Labjs, &FlatButton::clicked, this, &LateFeePage::Cmdjs6);
    for (DatePicker* picker : DTP6) connect(picker, &DatePicker::newDate, this, &LateFeePage::Cmdjs6);
    // Enter never calculates here: a new tax amount waits for the button or a date.
    setEnterRules({{Textsd6[0], OnEnter::Tab},
                   {Textsd6[1], OnEnter::Tab},
                   {Textsd6[2], OnEnter::Tab},
                   {Textsd6[3], OnEnter::Focus, Textsd6[0]}},
                  {});
}

void LateFeePage::Cmdjs6() {
    const Calculation calculation =
        lateFeeCalculation(boxText(Textsd6[kLateFeeTaxBox]), DTP6[0]->dayNumber(), DTP6[1]->dayNumber());
    // A failure ends the calculation without a message.
    apply(calculation, Textsd6, &calcDates_);
}

}  // namespace vesmira
