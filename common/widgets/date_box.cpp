#include "common/widgets/date_box.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "common/dates.h"

namespace vesmira {

namespace {

QDate qDate(CalendarDate date) { return QDate(date.year, date.month, date.day); }

}  // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    setDateRange(qDate(kEarliestDate), qDate(kLatestDate));
    shown_ = date();
    connect(this, &QDateEdit::dateChanged, this, [this](QDate changed) {
        if (changed == shown_) return;
        shown_ = changed;
        emit newDate();
    });
    // Month and weekday names in Chinese, as every other text of the window.
    // The box shows only digits and "-", so the locale changes nothing in
    // how numbers are read or written.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    setLocale(chinese);
    calendarWidget()->setLocale(chinese);
    lineEdit()->installEventFilter(this);
}

void DateBox::startAt(const QDate& date) {
    shown_ = date;
    setDate(date);
}

bool DateBox::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void DateBox::keyPressEvent(QKeyEvent* event) {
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

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        selectClickedPart();
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::selectClickedPart() {
    // The press has put the cursor into the part; a drag that selected text keeps its selection.
    if (lineEdit()->hasSelectedText()) return;
    setSelectedSection(currentSection());
    typedInPart_ = false;
}

}  // namespace vesmira
