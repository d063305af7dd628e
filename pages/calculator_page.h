#pragma once

#include <QDate>
#include <QGroupBox>
#include <QPoint>
#include <array>
#include <span>

#include "common/calculation.h"
#include "pages/calc_dates.h"

class QLineEdit;

namespace vesmira {

class FlatButton;

// Tooltip of the first two pages.
inline constexpr char kSwitchHint[] = "推荐使用F1-F9、F11这些快捷键切换各项功能";

// One captioned page of the window with its "计算(&S)" flat button `Labjs`.
// Each page connects `Labjs` to its own calculate procedure (Cmdjs0 ...
// cmdjs8), which reads the boxes, calls the page's rules function and applies
// what it returns.
class CalculatorPage : public QGroupBox {
    Q_OBJECT

public:
    // `labjsAt`: the position of Labjs's label in twips inside the page.
    CalculatorPage(const QString& caption, QPoint labjsAt, QWidget* parent);

    FlatButton* Labjs;

signals:
    // The pointer moved over the page itself, not over one of its controls.
    void surfaceHovered();

protected:
    // Applies the writes of a calculation in their order: box texts into
    // `boxes` (by index), dates into `calcDates`.
    void apply(const Calculation& calculation, std::span<QLineEdit* const> boxes,
               CalcDates* calcDates = nullptr);
    // The same, then the input error box when the calculation stopped.
    void applyWithErrorBox(const Calculation& calculation, std::span<QLineEdit* const> boxes);

    void mouseMoveEvent(QMouseEvent* event) override;
    // The page's tooltip shows on its own surface only, not over its controls.
    bool event(QEvent* event) override;
    // A classic group frame: an etched border whose top line runs through the
    // middle of the caption.
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vesmira
