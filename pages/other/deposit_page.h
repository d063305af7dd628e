#pragma once

#include <array>

#include "pages/calc_dates.h"
#include "pages/calculator_page.h"

class QLabel;
class QLineEdit;

namespace vesmira {

class DatePicker;

// Page 8, "活期存款利息计算器": interest on a demand deposit. Every edit of the
// principal and every new date recalculates; edits of the rate wait. While
// the withdrawal date lies before the deposit date each calculation shows a
// message instead.
class DepositPage : public CalculatorPage {
    Q_OBJECT

public:
    // The page writes both dates into `calcDates` when it calculates.
    DepositPage(CalcDates& calcDates, QWidget* parent);

    void cmdjs8();

    // The rate box, kept between runs as a setting.
    QString rate() const;
    void setRate(const QString& text);

    std::array<QLabel*, 8> Labsd8{};
    std::array<QLineEdit*, 6> Textsd8{};  // principal, days, rate, interest, tax, total
    std::array<DatePicker*, 2> DTP8{};    // deposit date, withdrawal date

private:
    CalcDates& calcDates_;
};

}  // namespace vesmira
