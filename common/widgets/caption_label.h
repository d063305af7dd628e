#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vesmira {

// A transparent label at its designed place (twips). A rectangle of size 0
// sizes the label to its text. Otherwise the label keeps its designed
// rectangle, and each designed line shows whole on a line of its own (a
// `wordWrap` label: the text wrapped at the label's width) inside it: where
// the window font is too large for that, the label takes the largest smaller
// size that fits.
QLabel* placeLabel(const QString& text, QRect twips, QWidget* container, bool wordWrap = false);

// Shows `text` on a one-line label without cutting it silently: in the
// window font where it fits, else in the largest smaller size that does,
// else cut with "…" and the whole text as the label's tooltip.
void showWhole(QLabel* label, const QString& text);

}  // namespace vesmira
