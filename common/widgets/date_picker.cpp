#include "common/widgets/date_picker.h"

#include <QFontMetricsF>
#include <QLineEdit>

#include "common/dates.h"
#include "common/widgets/box_font.h"
#include "common/widgets/twips.h"

namespace vesmira {

namespace {

QDate qDate(CalendarDate date) { return QDate(date.year, date.month, date.day); }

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

constexpr double kSmallestPoints = 6;

}  // namespace

DatePicker::DatePicker(QRect twips, QWidget* container) : QDateEdit(container) {
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    setDateRange(qDate(kEarliestDate), qDate(kLatestDate));
    setDate(QDate(2008, 2, 24));
    shown_ = date();
    connect(this, &QDateEdit::dateChanged, this, [this](QDate changed) {
        if (changed == shown_) return;
        shown_ = changed;
        emit newDate();
    });
    setFont(boxFont());
    setGeometry(px(twips));
}

void DatePicker::resizeEvent(QResizeEvent* event) {
    QDateEdit::resizeEvent(event);
    fitFont();
}

bool DatePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void DatePicker::fitFont() {
    const QLineEdit* field = lineEdit();
    const QMargins margins = field->textMargins();
    const double room = field->contentsRect().width() - margins.left() - margins.right() - kLineEditRoom;
    QFont font = boxFont();
    while (widestDateWidth(font) > room && font.pointSizeF() > kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != this->font()) setFont(font);
}

}  // namespace vesmira
