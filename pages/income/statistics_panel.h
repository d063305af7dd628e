#pragma once

#include <QFrame>
#include <array>

class QLabel;
class QPlainTextEdit;

namespace vesmira {

class FlatButton;

// `Frametj`: the borderless panel laid over the wages page that shows the
// collected rows. The wages page fills it and handles its buttons.
class StatisticsPanel : public QFrame {
    Q_OBJECT

public:
    explicit StatisticsPanel(QWidget* page);

    QPlainTextEdit* Textsd0_3;         // the statistics view, Textsd0(3)
    QLabel* Labsd0_4;                  // the usage hint, Labsd0(4)
    std::array<FlatButton*, 2> Labtj;  // "清零(&K)" and "返回(&B)"

signals:
    // The pointer moved over the panel itself, not over one of its controls.
    void surfaceHovered();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace vesmira
