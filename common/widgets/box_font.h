#pragma once

#include <QFont>

namespace vesmira {

// "宋体" (SimSun) at 10.5 points for the text boxes; fontconfig substitutes an
// installed CJK font where SimSun itself is missing.
QFont boxFont();

// The window's font for labels, menus and captions: "宋体" at 9 points.
QFont windowFont();

}  // namespace vesmira
