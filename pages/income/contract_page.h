#pragma once

#include <array>

#include "pages/calculator_page.h"

class QLabel;
class QLineEdit;

namespace vesmira {

// Page 2, "对企事业单位的承包经营、承租经营所得": the annual tax on contracted
// or leased operation, by the same five-level table as page 1. Its result box
// is editable: the next successful calculation overwrites what was typed.
class ContractPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit ContractPage(QWidget* parent);

    void Cmdjs2();

    std::array<QLabel*, 5> Labsd2;
    std::array<QLineEdit*, 4> Textsd2;  // income, deduction per month, months, result
};

}  // namespace vesmira
