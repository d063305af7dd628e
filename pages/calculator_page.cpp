#include "pages/calculator_page.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "app/flat_button.h"
#include "common/twips.h"

namespace vesmira {

CalculatorPage::CalculatorPage(const QString& caption, QPoint labjsAt, QPoint shapeAt, QWidget* parent)
    : QGroupBox(caption, parent),
      Labjs(new FlatButton(QStringLiteral("计算(&S)"), labjsAt, shapeAt, this)) {
    setGeometry(px(1575), px(285), px(6255), px(3975));
    setMouseTracking(true);
    connect(Labjs, &FlatButton::clicked, this, [this] { calculate(); });
}

void CalculatorPage::mouseMoveEvent(QMouseEvent* event) {
    if (!childAt(event->position().toPoint())) emit surfaceHovered();
}

bool CalculatorPage::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && childAt(static_cast<QHelpEvent*>(event)->pos())) {
        QToolTip::hideText();
        return true;
    }
    return QGroupBox::event(event);
}

}  // namespace vesmira
