#include "common/widgets/text_box.h"

#include <QLineEdit>

#include "common/widgets/box_font.h"
#include "common/widgets/caption_label.h"
#include "common/widgets/twips.h"

namespace vesmira {

QLineEdit* placeBox(QRect twips, QWidget* container) {
    auto* box = new QLineEdit(container);
    box->setGeometry(px(twips));
    box->setFont(boxFont());
    return box;
}

void placeCaptionedBox(QLabel*& caption, QLineEdit*& box, const QString& text, QRect captionTwips,
                       QRect boxTwips, QWidget* container) {
    caption = placeLabel(text, captionTwips, container);
    box = placeBox(boxTwips, container);
}

std::string boxText(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace vesmira
