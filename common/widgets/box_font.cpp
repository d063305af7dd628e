#include "common/widgets/box_font.h"

#include <QStringList>

namespace vesmira {

namespace {

QFont songti(double points) {
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(points);
    return font;
}

}  // namespace

QFont boxFont() { return songti(10.5); }

QFont windowFont() { return songti(9); }

}  // namespace vesmira
