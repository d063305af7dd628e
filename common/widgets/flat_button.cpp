#include "common/widgets/flat_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "common/widgets/twips.h"

namespace vesmira {

// The rounded rectangle with the caption: outline in the text colour, filled
// only while highlighted. It never takes the mouse, so its rim belongs to
// the page.
class FlatButtonShape : public QWidget {
public:
    FlatButtonShape(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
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
        // The access letter is underlined, as "&S" marks it.
        style()->drawItemText(&painter, rect(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), caption_, QPalette::WindowText);
    }

private:
    QString caption_;
};

FlatButton::FlatButton(const QString& caption, QPoint labelAt, QWidget* container)
    : QWidget(container), caption_(caption), shape_(new FlatButtonShape(caption, container)) {
    const QPoint shapeAt = labelAt - QPoint(135, 105);
    shape_->setGeometry(px(shapeAt.x()), px(shapeAt.y()), px(1215), px(375));
    shape_->lower();
    setGeometry(px(labelAt.x()), px(labelAt.y()), px(975), px(255));
    setMouseTracking(true);
    raise();
}

bool FlatButton::isHighlighted() const { return shape_->highlighted; }

void FlatButton::setHighlighted(bool highlighted) {
    if (shape_->highlighted == highlighted) return;
    shape_->highlighted = highlighted;
    shape_->update();
}

void FlatButton::mouseMoveEvent(QMouseEvent*) { setHighlighted(true); }

void FlatButton::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void FlatButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

void FlatButton::mouseDoubleClickEvent(QMouseEvent*) { pressed_ = false; }

}  // namespace vesmira
