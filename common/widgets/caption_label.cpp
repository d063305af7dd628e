#include "common/widgets/caption_label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include "common/widgets/twips.h"

namespace vesmira {

namespace {

// SimSun sets its lines about 1.15 em apart; CJK fonts found on Linux leave
// far more room. Multi-line texts keep the tighter spacing of the design.
QString tightLines(const QString& text, const QFont& font) {
    const int wanted = QFontInfo(font).pixelSize() * 115 / 100 + 1;
    const int percent = qBound(60, wanted * 100 / QFontMetrics(font).lineSpacing(), 100);
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre-wrap; line-height:%1%\">%2</p>").arg(percent).arg(html);
}

}  // namespace

QLabel* placeLabel(const QString& text, QRect twips, QWidget* container, bool wordWrap) {
    auto* label = new QLabel(container);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wordWrap);
    if (wordWrap || text.contains(u'\n')) {
        label->setTextFormat(Qt::RichText);
        label->setText(tightLines(text, label->font()));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    QRect at(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
    const QSize room(container->width() - at.x(), container->height() - at.y());
    if (!wordWrap) at.setWidth(qBound(at.width(), label->sizeHint().width(), room.width()));
    const int needed = wordWrap ? label->heightForWidth(at.width()) : label->sizeHint().height();
    at.setHeight(qBound(at.height(), needed, room.height()));
    label->setGeometry(at);
    return label;
}

}  // namespace vesmira
