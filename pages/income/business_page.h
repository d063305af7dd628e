#pragma once

#include "pages/calculator_page.h"

namespace vesmira {

// Page 1: production and operation income of individual businesses.
class BusinessPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit BusinessPage(QWidget* parent);

    void Cmdjs1();
};

}  // namespace vesmira
