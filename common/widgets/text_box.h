#pragma once

#include <QRect>
#include <string>

class QLineEdit;
class QWidget;

namespace vesmira {

// A single-line text box at its designed place (twips) in the box font
// ("宋体" 10.5 pt).
QLineEdit* placeBox(QRect twips, QWidget* container);

// A box's text as the rules functions take it, in UTF-8.
std::string boxText(const QLineEdit* box);

}  // namespace vesmira
