#include "common/widgets/date_picker.h"

#include <QFontMetricsF>
#include <QLineEdit>

#include "common/widgets/box_font.h"
#include "common/widgets/twips.h"

namespace vesmira {

namespace {

// A line edit leaves 2 pixels of margin on each side of its text and needs
// one more for the cursor after it.
constexpr double kLineEditRoom = 2 * 2 + 2;

// The widest text the picker can show: eight of the font's widest digit.
double widestDateWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    double digit = 0;
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    return 8 * digit + 2 * metrics.horizontalAdvance(QLatin1Char('-'));
}

}  // namespace

DatePicker::DatePicker(QRect twips, QWidget* container) : DateBox(container) {
    startAt(QDate(2008, 2, 24));
    setFont(boxFont());
    setGeometry(px(twips));
}

void DatePicker::resizeEvent(QResizeEvent* event) {
    DateBox::resizeEvent(event);
    fitFont();
}

void DatePicker::fitFont() {
    const QLineEdit* field = lineEdit();
    const QMargins margins = field->textMargins();
    const double room = field->contentsRect().width() - margins.left() - margins.right() - kLineEditRoom;
    const QFont font =
        largestFitting(boxFont(), [room](const QFont& f) { return widestDateWidth(f) <= room; });
    if (font != this->font()) setFont(font);
}

}  // namespace vesmira
