#pragma once

#include <QRect>
#include <QString>
#include <cstdint>

class QLabel;
class QWidget;

namespace vesmira {

// How a caption's lines meet its width.
enum class Wrap : std::uint8_t {
    None,       // each designed line on a line of its own
    Paragraph,  // wrapped at the label's width, going on at its left edge
    KeepIndent  // a designed line too long wraps and goes on under its own first character
};

// A transparent label at its designed place (twips). A rectangle of size 0
// sizes the label to its text. Otherwise the label keeps its designed
// rectangle, and each designed line shows whole inside it, on a line of its
// own or wrapped at the label's width (`wrap`): where the window font is too
// large for that, the label takes the largest smaller size that fits.
QLabel* placeLabel(const QString& text, QRect twips, QWidget* container, Wrap wrap = Wrap::None);

// Shows `text` on a one-line label without cutting it silently: in the
// window font where it fits, else in the largest smaller size that does,
// else cut with "…" and the whole text as the label's tooltip.
void showWhole(QLabel* label, const QString& text);

}  // namespace vesmira
