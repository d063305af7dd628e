#include "common/widgets/text_box.h"

#include <QLineEdit>

#include "common/widgets/box_font.h"
#include "common/widgets/twips.h"

namespace vesmira {

QLineEdit* placeBox(QRect twips, QWidget* container) {
    auto* box = new QLineEdit(container);
    box->setGeometry(px(twips));
    box->setFont(boxFont());
    return box;
}

std::string boxText(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace vesmira
