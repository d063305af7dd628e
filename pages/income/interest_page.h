#pragma once

#include <array>

#include "pages/calculator_page.h"

class QLabel;
class QLineEdit;

namespace vesmira {

// Page 5, "利息、股息、红利所得，偶然所得和其他所得": a flat 20 % of the
// amount, with no allowance.
class InterestPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit InterestPage(QWidget* parent);

    void Cmdjs5();

    std::array<QLabel*, 3> Labsd5;
    std::array<QLineEdit*, 2> Textsd5;  // amount, result
};

}  // namespace vesmira
