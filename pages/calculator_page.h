#pragma once

#include <QGroupBox>
#include <QPoint>

namespace vesmira {

class FlatButton;

// Tooltip of the first two pages.
inline constexpr char kSwitchHint[] = "推荐使用F1-F9、F11这些快捷键切换各项功能";

// One captioned page of the window with its "计算(&S)" flat button `Labjs`,
// whose click runs the page's calculate procedure.
class CalculatorPage : public QGroupBox {
    Q_OBJECT

public:
    // Flat-button positions in twips inside the page.
    CalculatorPage(const QString& caption, QPoint labjsAt, QPoint shapeAt, QWidget* parent);

    FlatButton* Labjs;

    // The page's calculate procedure (Cmdjs0 ... cmdjs8).
    virtual void calculate() = 0;

signals:
    // The pointer moved over the page itself, not over one of its controls.
    void surfaceHovered();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    // The page's tooltip shows on its own surface only, not over its controls.
    bool event(QEvent* event) override;
};

}  // namespace vesmira
