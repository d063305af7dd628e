/*
 * Makes a flat button out of two sibling widgets on one container: a label with the caption, which
 * takes the mouse, and a shape behind it that draws the rounded outline and, while highlighted,
 * its fill. The highlight flag lives on the shape, and the label sets it and repaints the shape. A
 * click needs the left button pressed on the label and released inside it.
 */
#include "app/flat_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/twips.h"

namespace vesmira {

// The rounded rectangle: outline in the text colour, filled only while
// highlighted. It never takes the mouse, so its rim belongs to the page.
class FlatButtonShape : public QWidget {
public:
    explicit FlatButtonShape(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    bool highlighted = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(highlighted ? palette().brush(QPalette::Dark) : Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

namespace {

// "计算(&S)" shown with its access letter underlined.
QString captionHtml(const QString& caption) {
    QString html = caption.toHtmlEscaped();
    const qsizetype amp = html.indexOf(QStringLiteral("&amp;"));
    // The caption is escaped first, so "计算(&S)" holds "&amp;S", and the six characters from the
    // ampersand become "<u>S</u>". An ampersand at the end, with no letter after it, is left as
    // "&amp;".
    if (amp >= 0 && amp + 5 < html.size()) html.replace(amp, 6, QStringLiteral("<u>") + html[amp + 5] + "</u>");
    return html;
}

}  // namespace

FlatButton::FlatButton(const QString& caption, QPoint labelAt, QPoint shapeAt, QWidget* container)
    : QLabel(container), caption_(caption), shape_(new FlatButtonShape(container)) {
    shape_->setGeometry(px(shapeAt.x()), px(shapeAt.y()), px(1215), px(375));
    shape_->lower();
    setGeometry(px(labelAt.x()), px(labelAt.y()), px(975), px(255));
    setTextFormat(Qt::RichText);
    setText(captionHtml(caption));
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    // Raised above the shape, which was lowered, so the caption draws over the fill.
    raise();
}

bool FlatButton::isHighlighted() const { return shape_->highlighted; }

void FlatButton::setHighlighted(bool highlighted) {
    if (shape_->highlighted == highlighted) return;
    shape_->highlighted = highlighted;
    shape_->update();
}

void FlatButton::mouseMoveEvent(QMouseEvent*) { setHighlighted(true); }

void FlatButton::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void FlatButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

}  // namespace vesmira
