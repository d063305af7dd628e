#include "common/widgets/date_picker.h"

#include <QCalendarWidget>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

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
    // Month and weekday names in Chinese, as every other text of the window.
    // The picker shows only digits and "-", so the locale changes nothing
    // in how numbers are read or written.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    setLocale(chinese);
    calendarWidget()->setLocale(chinese);
    lineEdit()->installEventFilter(this);
}

void DatePicker::resizeEvent(QResizeEvent* event) {
    QDateEdit::resizeEvent(event);
    fitFont();
}

bool DatePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const QString typed =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ? QString() : event->text();
    const bool digit = typed.size() == 1 && typed[0].isDigit();
    const bool separator = typed == u"-" || typed == u"/";
    if (!digit && !separator) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // The whole text selected (Ctrl+A): typing starts at the year.
    if (lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text()) {
        setSelectedSection(YearSection);
        typedInPart_ = false;
    }
    if (separator) {
        // A separator ends a part the user typed into; right after a part
        // was selected (by a click or a completed part) it has nothing to end.
        if (typedInPart_) {
            // The part typed so far counts ("1" as January), then the next part is selected.
            interpretText();
            if (currentSectionIndex() + 1 < sectionCount()) {
                setCurrentSectionIndex(currentSectionIndex() + 1);
                setSelectedSection(currentSection());
            }
            typedInPart_ = false;
        }
        event->accept();
        return;
    }
    const int part = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    // Qt selects the next part when the typed one is complete.
    typedInPart_ = currentSectionIndex() == part;
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        selectClickedPart();
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::selectClickedPart() {
    // The press has put the cursor into the part; a drag that selected text keeps its selection.
    if (lineEdit()->hasSelectedText()) return;
    setSelectedSection(currentSection());
    typedInPart_ = false;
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
