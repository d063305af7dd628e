#pragma once

#include <array>

#include "pages/calculator_page.h"

class QLabel;
class QLineEdit;

namespace vesmira {

// Page 1, "个体工商户的生产、经营所得": the annual tax on the production and
// operation income of an individual business, by the five-level table.
class BusinessPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit BusinessPage(QWidget* parent);

    void Cmdjs1();

    std::array<QLabel*, 6> Labsd1;
    std::array<QLineEdit*, 5> Textsd1;  // income, costs, expenses, losses, result
};

}  // namespace vesmira
