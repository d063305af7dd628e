#pragma once

#include <QRect>

class QLineEdit;
class QWidget;

namespace vesmira {

// A single-line text box at its designed place (twips) in the box font
// ("宋体" 10.5 pt).
QLineEdit* placeBox(QRect twips, QWidget* container);

}  // namespace vesmira
