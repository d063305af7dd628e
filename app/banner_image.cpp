#include "app/banner_image.h"

#include <QFontInfo>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "common/widgets/twips.h"

namespace vesmira {

BannerImage::BannerImage(QWidget* parent) : QFrame(parent) {
    setGeometry(px(240), px(375), px(1125), px(3915));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setToolTip(QStringLiteral("欢迎光临作者网站！"));
    setCursor(Qt::PointingHandCursor);
}

// A click is a left button released over the picture, as for a button.
void BannerImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QFrame::mouseReleaseEvent(event);
}

void BannerImage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = contentsRect();
    const QPalette& pal = palette();

    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, pal.color(QPalette::Highlight));
    sky.setColorAt(1, pal.color(QPalette::Base));
    p.fillRect(area, sky);

    // The seal: a red square with the character for tax.
    const QRectF seal(area.left() + area.width() * 0.2, area.top() + 10, area.width() * 0.6,
                      area.width() * 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x20, 0x20));
    p.drawRoundedRect(seal, 4, 4);
    // The window's own face, scaled up: a font of its own size would be one
    // more font to set up before the first paint, and a bold CJK face a
    // second font file to open.
    const double scale = seal.height() * 0.7 / QFontInfo(p.font()).pixelSize();
    p.save();
    p.translate(seal.center());
    p.scale(scale, scale);
    p.setPen(Qt::white);
    const QSizeF unscaled = seal.size() / scale;
    p.drawText(QRectF(QPointF(-unscaled.width() / 2, -unscaled.height() / 2), unscaled), Qt::AlignCenter,
               QStringLiteral("税"));
    p.restore();

    // The abacus: a frame, a beam, rods and beads.
    const QRectF abacus(area.left() + 8, seal.bottom() + 16, area.width() - 16,
                        area.height() - seal.bottom() - 30);
    const QColor wood(0x8B, 0x5A, 0x2B);
    p.setPen(QPen(wood, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(abacus);
    const double beam = abacus.top() + abacus.height() * 0.28;
    p.drawLine(QPointF(abacus.left(), beam), QPointF(abacus.right(), beam));
    constexpr int kRods = 3;
    const double step = abacus.width() / (kRods + 1);
    const double bead = step * 0.7;
    for (int r = 1; r <= kRods; ++r) {
        const double x = abacus.left() + r * step;
        p.setPen(QPen(wood.darker(130), 1.5));
        p.drawLine(QPointF(x, abacus.top()), QPointF(x, abacus.bottom()));
        p.setPen(Qt::NoPen);
        p.setBrush(pal.color(QPalette::Dark));
        // One upper bead resting on the beam, four lower beads, counted in a pattern per rod.
        p.drawEllipse(QPointF(x, beam - bead * 0.45), bead / 2, bead * 0.4);
        for (int b = 0; b < 4; ++b) {
            const double y =
                (b < r ? beam + bead * 0.45 : abacus.bottom() - bead * 0.45 * 2 * (4 - b) + bead * 0.45) +
                (b < r ? b * bead * 0.85 : 0);
            p.drawEllipse(QPointF(x, y), bead / 2, bead * 0.4);
        }
    }
    QFrame::paintEvent(event);
}

}  // namespace vesmira
