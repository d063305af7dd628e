#pragma once

#include <QFont>
#include <functional>

namespace vesmira {

// "宋体" (SimSun) at 10.5 points for the text boxes. Where SimSun itself is
// missing (Linux), AR PL UMing CN stands in: a Song face with SimSun's
// proportions (half-width Latin, a line one em high), in which the designed
// texts fit their rectangles. Noto CJK is the last resort.
QFont boxFont();

// The window's font for labels, menus and captions: "宋体" at 9 points.
QFont windowFont();

// The largest size of `font`, stepping down by half a point to 6 points,
// for which `fits` holds; 6 points when none does.
QFont largestFitting(QFont font, const std::function<bool(const QFont&)>& fits);

}  // namespace vesmira
