#pragma once

#include <array>

#include "pages/calculator_page.h"

class QLineEdit;

namespace vesmira {

// Page 8: interest on a demand deposit.
class DepositPage : public CalculatorPage {
    Q_OBJECT

public:
    explicit DepositPage(QWidget* parent);

    void cmdjs8();

    // The rate box, kept between runs as a setting.
    QString rate() const;
    void setRate(const QString& text);

    std::array<QLineEdit*, 6> Textsd8{};  // principal, days, rate, interest, tax, total
};

}  // namespace vesmira
