#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vesmira {

// A transparent label at its designed place (twips). The design assumed the
// narrow line height of SimSun; where the CJK font at hand needs more room,
// the label grows right and down as far as its container allows, instead of
// cutting lines off.
QLabel* placeLabel(const QString& text, QRect twips, QWidget* container, bool wordWrap = false);

}  // namespace vesmira
