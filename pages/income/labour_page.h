#pragma once

#include "pages/calculator_page.h"

namespace vesmira {

// Page 3: labour remuneration, author's remuneration, royalties and property lease.
class LabourPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit LabourPage(QWidget* parent);

    void Cmdjs3();
};

}  // namespace vesmira
