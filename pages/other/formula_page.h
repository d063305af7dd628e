#pragma once

#include <array>

#include "common/formula_list_text.h"
#include "pages/calculator_page.h"

class QComboBox;
class QFocusEvent;
class QLabel;
class QLineEdit;

namespace vesmira {

inline constexpr char kDefaultFormula[] = "(A+100)*0.25+A/2";

// Page 7, "万能换算器": user formulas in A and B. `Combogs` holds the formula
// and the list read from calc.ini. Enter, the button and every change of box
// A or B evaluate or move the focus as the formula asks: with B in it, box A
// hands on to box B, and Enter in box B evaluates.
class FormulaPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit FormulaPage(QWidget* parent);

    // The button and every change of box A or B: Enter in box A.
    void Cmdjs7();

    // Fills the drop-down list in one go; the formula text stays as it is.
    void setFormulaList(FormulaListText list);

    std::array<QLabel*, 5> Labsd7{};
    std::array<QLineEdit*, 3> Textsd7{};  // A, B, result
    QComboBox* Combogs = nullptr;

protected:
    // Enter in the three boxes and in the formula box, and the formula box
    // losing the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the focus went from the formula box to another control.
    bool focusLeftCombogs(const QFocusEvent& event) const;
    void Textsd7_Enter(int index);
    void Combogs_Click(int item);
    void Combogs_LostFocus();
};

}  // namespace vesmira
