#pragma once

#include "pages/calculator_page.h"

namespace vesmira {

// Page 8: interest on a demand deposit.
class DepositPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit DepositPage(QWidget* parent);

    void cmdjs8();
};

}  // namespace vesmira
