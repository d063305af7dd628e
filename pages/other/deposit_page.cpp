/*
 * Builds the demand-deposit page and routes its inputs into one calculation. The constructor
 * places the captioned boxes, two date pickers and a note, then connects the button, both pickers
 * and principal edits to cmdjs8. cmdjs8 hands the principal and rate texts and both pickers' day
 * numbers to depositCalculation, then applies the result to the six boxes and the shared
 * calcDates_. Only reversed dates raise a message. rate and setRate expose the raw rate box so it
 * can be kept between runs.
 */
#include "pages/other/deposit_page.h"

#include <QLabel>
#include <QLineEdit>

#include "common/widgets/caption_label.h"
#include "common/widgets/date_picker.h"
#include "common/widgets/enter_keys.h"
#include "common/widgets/error_box.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/text_box.h"
#include "pages/other/deposit_rules.h"

namespace vesmira {

DepositPage::DepositPage(CalcDates& calcDates, QWidget* parent)
    : CalculatorPage(QStringLiteral("活期存款利息计算器"), {4740, 450}, parent), calcDates_(calcDates) {
    // The controls are created in their tab order. Captions size themselves
    // to their text on the top line of their box.
    placeCaptionedBox(Labsd8[0], Textsd8[0], QStringLiteral("存款本金："), {480, 360, 0, 0},
                      {1560, 360, 2775, 375}, this);
    Labsd8[1] = placeLabel(QStringLiteral("存取日期："), {480, 840, 0, 0}, this);
    DTP8[0] = new DatePicker({1560, 840, 1335, 375}, this);
    DTP8[1] = new DatePicker({3000, 840, 1335, 375}, this);
    placeCaptionedBox(Labsd8[3], Textsd8[1], QStringLiteral("存款天数："), {480, 1320, 0, 0},
                      {1560, 1320, 2775, 375}, this);
    placeCaptionedBox(Labsd8[2], Textsd8[2], QStringLiteral("存款利率："), {480, 1800, 0, 0},
                      {1560, 1800, 2775, 375}, this);
    // The rate box starts at the default rate. Its edits are not connected, so a typed rate is
    // used only at the next principal edit, new date or button click.
    Textsd8[2]->setText(QString::fromUtf8(kDefaultDepositRate));
    placeCaptionedBox(Labsd8[4], Textsd8[3], QStringLiteral("存款利息："), {480, 2280, 0, 0},
                      {1560, 2280, 2775, 375}, this);
    placeCaptionedBox(Labsd8[5], Textsd8[4], QStringLiteral("利 息 税："), {480, 2760, 0, 0},
                      {1560, 2760, 2775, 375}, this);
    placeCaptionedBox(Labsd8[6], Textsd8[5], QStringLiteral("本息合计："), {480, 3240, 0, 0},
                      {1560, 3240, 2775, 375}, this);
    Labsd8[7] = placeLabel(
        QStringLiteral("    整存整取的只要知道利率可用本软件的万能换算器轻松算出，零存整取、存本取息、"
                       "通知存款的形式目前很少用到，活期存折的利息采用余额乘天数按季累加后的积数和乘上"
                       "日利率得到，本软件不再提供。"),
        {4560, 1080, 1380, 2580}, this, Wrap::Paragraph);

    connect(Labjs, &FlatButton::clicked, this, &DepositPage::cmdjs8);
    // A new date in either picker recalculates at once, so the days, interest, tax and total
    // follow the pickers without a button click.
    for (DatePicker* picker : DTP8) connect(picker, &DatePicker::newDate, this, &DepositPage::cmdjs8);
    // The principal recalculates at every keystroke; the rate waits.
    connect(Textsd8[kDepositPrincipalBox], &QLineEdit::textChanged, this, &DepositPage::cmdjs8);
    // Enter never calculates here.
    setEnterRules({{Textsd8[0], OnEnter::Tab},
                   {Textsd8[1], OnEnter::Tab},
                   {Textsd8[2], OnEnter::Tab},
                   {Textsd8[3], OnEnter::Tab},
                   {Textsd8[4], OnEnter::Tab},
                   {Textsd8[5], OnEnter::Focus, Textsd8[0]}},
                  {});
}

void DepositPage::cmdjs8() {
    // DTP8[0] is the deposit day and DTP8[1] the withdrawal day; swapping them would turn every
    // ordinary pair into the reversed-dates case.
    const Calculation calculation =
        depositCalculation(boxText(Textsd8[kDepositPrincipalBox]), DTP8[0]->dayNumber(), DTP8[1]->dayNumber(),
                           boxText(Textsd8[kDepositRateBox]));
    // Any other failure ends the calculation without a message.
    apply(calculation, Textsd8, &calcDates_);
    // The reversed-dates stop carries no writes, so the boxes and calcDates_ receive nothing new
    // when the message appears.
    if (calculation.stop && calculation.stop->reason == StopReason::ReversedDates)
        showInputErrorBox(this, kReversedDatesText);
}

// Returns the text as typed, unparsed, so the saved setting keeps exactly what the user entered.
QString DepositPage::rate() const { return Textsd8[kDepositRateBox]->text(); }

void DepositPage::setRate(const QString& text) { Textsd8[kDepositRateBox]->setText(text); }

}  // namespace vesmira
