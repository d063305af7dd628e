/*
 * A captioned group box that every calculator page derives from. It makes the page's 计算(&S) flat
 * button, places the page in the window, and applies a calculation's writes to the page's boxes
 * and to the shared calculation dates. It also reports the pointer over its bare surface through
 * surfaceHovered, keeps its tooltip off its child controls, and draws its own etched frame with
 * the caption set into the top line.
 */
#include "pages/calculator_page.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "common/widgets/error_box.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/surface_hover.h"
#include "common/widgets/twips.h"

namespace vesmira {

CalculatorPage::CalculatorPage(const QString& caption, QPoint labjsAt, QWidget* parent)
    : QGroupBox(caption, parent), Labjs(new FlatButton(QStringLiteral("计算(&S)"), labjsAt, this)) {
    // Every page gets the same rectangle, given in twips and converted by px.
    setGeometry(px(1575), px(285), px(6255), px(3975));
    // Without mouse tracking, mouseMoveEvent fires only while a button is held, so surfaceHovered
    // would miss plain hovering.
    setMouseTracking(true);
}

void CalculatorPage::apply(const Calculation& calculation, std::span<QLineEdit* const> boxes,
                           CalcDates* calcDates) {
    // Writes are applied in the calculation's order, so a later write to the same box replaces an
    // earlier one.
    for (const Write& w : calculation.writes) {
        switch (w.target) {
            case Target::Box:
                // The index must lie within `boxes`, because span's [] does no bounds check.
                boxes[static_cast<std::size_t>(w.index)]->setText(QString::fromStdString(w.text));
                break;
            case Target::CalcDate:
                // A page that passes no CalcDates drops its date writes. The number is a Julian
                // day: for example, 2451545 becomes 2000-01-01.
                if (calcDates)
                    (*calcDates)[static_cast<std::size_t>(w.index)] = QDate::fromJulianDay(w.number);
                break;
        }
    }
}

void CalculatorPage::applyWithErrorBox(const Calculation& calculation, std::span<QLineEdit* const> boxes) {
    // Writes come first, so anything written before a stop stays in the boxes while the error box
    // shows.
    apply(calculation, boxes);
    if (calculation.stopped()) showInputErrorBox(this);
}

void CalculatorPage::mouseMoveEvent(QMouseEvent* event) {
    if (overOwnSurface(this, event)) emit surfaceHovered();
}

bool CalculatorPage::event(QEvent* event) {
    // Returning true swallows the event, so the page's own tooltip does not appear over a child.
    // hideText clears one that is already showing.
    if (event->type() == QEvent::ToolTip && childAt(static_cast<QHelpEvent*>(event)->pos())) {
        QToolTip::hideText();
        return true;
    }
    return QGroupBox::event(event);
}

void CalculatorPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // Half the text height puts the frame's top line through the middle of the caption.
    const int middle = metrics.height() / 2;
    // Pulling in the right and bottom edges by 2 leaves room for the light copy drawn one pixel
    // further out.
    const QRect border = rect().adjusted(0, middle, -2, -2);
    // Etched: a shadow line with a light line one pixel below and right of it.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(border);

    const QString caption = title();
    // The caption's background is filled over the frame line, 120 twips in, with 60 twips of
    // padding around the text.
    QRect captionRect(px(120), 0, metrics.horizontalAdvance(caption) + px(60), metrics.height());
    painter.fillRect(captionRect, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignCenter, caption);
}

}  // namespace vesmira
