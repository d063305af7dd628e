#pragma once

#include "pages/calculator_page.h"

namespace vesmira {

// Page 6: the late-payment fee on overdue tax.
class LateFeePage : public CalculatorPage {
    Q_OBJECT

public:
    explicit LateFeePage(QWidget* parent);

    void Cmdjs6();
};

}  // namespace vesmira
