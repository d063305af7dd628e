#pragma once

#include "pages/calculator_page.h"

namespace vesmira {

// Page 4: property transfer.
class PropertyPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit PropertyPage(QWidget* parent);

    void Cmdjs4();
};

}  // namespace vesmira
