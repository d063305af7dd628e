#pragma once

#include <QRect>

// Positions and sizes of the window are designed in twips: 1440 to the inch,
// 15 to a pixel at 96 dots per inch. Qt scales pixels for high-dpi screens.

namespace vesmira {

constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

constexpr QRect px(QRect twips) {
    return QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

}  // namespace vesmira
