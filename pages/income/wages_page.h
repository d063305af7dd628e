#pragma once

#include <array>

#include "pages/calculator_page.h"

class QClipboard;
class QLabel;
class QLineEdit;

namespace vesmira {

class FlatButton;
class StatisticsPanel;
struct WageLedger;

// Page 0, "工资、薪金所得": the monthly wage tax. Enter in the amount box
// evaluates an expression, computes the tax, appends a statistics row, puts
// all rows on the clipboard and empties the box for the next amount.
class WagesPage : public CalculatorPage {
    Q_OBJECT

public:
    // `ledger` holds the window's rows and running total (tjText, tjSum).
    WagesPage(WageLedger& ledger, QClipboard* clipboard, QWidget* parent);

    void calculate() override { Cmdjs0(); }
    void Cmdjs0();

    // One handler for the three statistics buttons: 0 clear, 1 back, 2 show.
    void Labtj_Click(int j);

    std::array<QLabel*, 6> Labsd0;
    std::array<QLineEdit*, 3> Textsd0;  // amount, result, deduction
    StatisticsPanel* Frametj;
    std::array<FlatButton*, 3> Labtj;

private:
    void amountEntered();

    WageLedger& ledger_;
    QClipboard* clipboard_;
};

}  // namespace vesmira
