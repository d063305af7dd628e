#pragma once

#include <array>

#include "pages/calculator_page.h"

class QClipboard;
class QLabel;
class QLineEdit;

namespace vesmira {

class StatisticsPanel;
class WageLedger;

// Page 0, "工资、薪金所得": the monthly wage tax. Enter in the amount box
// evaluates an expression, computes the tax, appends a statistics row, puts
// all rows on the clipboard and empties the box for the next amount.
class WagesPage : public CalculatorPage {
    Q_OBJECT

public:
    // `tj` holds the window's rows and running total (tjText, tjSum).
    WagesPage(WageLedger& tj, QClipboard* clipboard, QWidget* parent);

    void Cmdjs0();

    // One handler for the three statistics buttons: 0 clear, 1 back, 2 show.
    void Labtj_Click(int j);

    // The pointer rules: the page surfaces clear the statistics buttons.
    void clearStatisticsHighlights();

    // The deduction box, kept between runs as a setting.
    QString deduction() const;
    void setDeduction(const QString& text);

    // The statistics panel, built hidden the first time it is asked for
    // (the first click on "统计(&T)"). Until then Frametj, Labsd0[4],
    // Labtj[0] and Labtj[1] are null.
    StatisticsPanel* statisticsPanel();

    std::array<QLabel*, 6> Labsd0{};
    std::array<QLineEdit*, 3> Textsd0;  // amount, result, deduction
    StatisticsPanel* Frametj = nullptr;
    std::array<FlatButton*, 3> Labtj{};

private:
    void amountEntered();
    // The button's tooltip: the ledger's total line.
    void showTotal();

    WageLedger& tj_;
    QClipboard* clipboard_;
};

}  // namespace vesmira
