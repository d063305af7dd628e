#pragma once

#include <array>

#include "pages/calculator_page.h"

class QLabel;
class QLineEdit;

namespace vesmira {

// Page 4, "财产转让所得": 20 % of the transfer income less the property's
// acquisition value and the reasonable expenses.
class PropertyPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit PropertyPage(QWidget* parent);

    void Cmdjs4();

    std::array<QLabel*, 5> Labsd4;
    std::array<QLineEdit*, 4> Textsd4;  // income, acquisition value, expenses, result
};

}  // namespace vesmira
