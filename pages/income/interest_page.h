#pragma once

#include "pages/calculator_page.h"

namespace vesmira {

// Page 5: interest, dividends, bonuses, incidental and other income.
class InterestPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit InterestPage(QWidget* parent);

    void Cmdjs5();
};

}  // namespace vesmira
