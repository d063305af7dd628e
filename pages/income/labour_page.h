#pragma once

#include <array>

#include "pages/calculator_page.h"
#include "pages/income/labour_rules.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vesmira {

// Page 3, "劳务报酬所得、稿酬所得、特许权使用费所得、财产租赁所得": the tax on
// one payment; the option buttons pick the kind of income.
class LabourPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit LabourPage(QWidget* parent);

    void Cmdjs3();

    // The kind the option buttons pick.
    LabourKind kind() const;

    std::array<QLabel*, 3> Labsd3;
    std::array<QLineEdit*, 2> Textsd3;     // amount, result
    std::array<QRadioButton*, 3> Option1;  // one group: labour, author, royalty or lease
};

}  // namespace vesmira
