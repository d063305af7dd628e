#pragma once

#include "pages/calculator_page.h"

namespace vesmira {

// Page 2: contracted or leased operation of enterprises and institutions.
class ContractPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit ContractPage(QWidget* parent);

    void Cmdjs2();
};

}  // namespace vesmira
