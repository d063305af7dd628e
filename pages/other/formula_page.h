#pragma once

#include <QStringList>

#include "pages/calculator_page.h"

class QComboBox;

namespace vesmira {

inline constexpr char kDefaultFormula[] = "(A+100)*0.25+A/2";

// Page 7, "万能换算器": user formulas in A and B. `Combogs` holds the formula
// and the list read from calc.ini.
class FormulaPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit FormulaPage(QWidget* parent);

    void Cmdjs7();

    // Fills the drop-down list in one go; the formula text stays as it is.
    void setFormulaList(const QStringList& items);

    QComboBox* Combogs;
};

}  // namespace vesmira
