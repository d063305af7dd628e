#pragma once

#include <QRect>
#include <string>

class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace vesmira {

// A single-line text box at its designed place (twips) in the box font
// ("宋体" 10.5 pt).
QLineEdit* placeBox(QRect twips, QWidget* container);

// A caption and the text box it names, each at its designed place (twips),
// made in that order (the order of creation is the tab order).
void placeCaptionedBox(QLabel*& caption, QLineEdit*& box, const QString& text, QRect captionTwips,
                       QRect boxTwips, QWidget* container);

// A box's text as the rules functions take it, in UTF-8.
std::string boxText(const QLineEdit* box);

}  // namespace vesmira
