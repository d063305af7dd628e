#pragma once

#include <array>

#include "pages/calc_dates.h"
#include "pages/calculator_page.h"

class QLabel;
class QLineEdit;

namespace vesmira {

class DatePicker;

// Page 6, "滞纳金计算": the late-payment fee on overdue tax, from the due date
// and the payment date. A new date in either picker recalculates; a new tax
// amount waits for the button or a date. Failures end the calculation
// silently, keeping what it had written.
class LateFeePage : public CalculatorPage {
    Q_OBJECT

public:
    // The page writes both dates into `calcDates` when it calculates.
    LateFeePage(CalcDates& calcDates, QWidget* parent);

    void Cmdjs6();

    std::array<QLabel*, 8> Labsd6{};      // [1] is not used
    std::array<QLineEdit*, 4> Textsd6{};  // tax, days, fee, total
    std::array<DatePicker*, 2> DTP6{};    // due date, payment date

private:
    CalcDates& calcDates_;
};

}  // namespace vesmira
