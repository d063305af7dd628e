#include "common/widgets/box_font.h"

#include <QStringList>

namespace vesmira {

namespace {

QFont songti(double points) {
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(points);
    return font;
}

// Below this a Chinese character no longer reads on a screen.
constexpr double kSmallestPoints = 6;

}  // namespace

QFont boxFont() { return songti(10.5); }

QFont windowFont() { return songti(9); }

QFont largestFitting(QFont font, const std::function<bool(const QFont&)>& fits) {
    while (font.pointSizeF() > kSmallestPoints && !fits(font))
        font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - 0.5));
    return font;
}

}  // namespace vesmira
