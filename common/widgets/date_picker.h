#pragma once

#include <QDateEdit>
#include <QRect>
#include <cstdint>

namespace vesmira {

// A date picker of the date pages: a whole calendar date shown as yyyy-MM-dd,
// typed section by section or picked from the drop-down calendar, within
// 1601-01-01 to 9999-12-31, starting at 2008-02-24 whatever today is.
// `newDate` fires once for every new date, and only then: Qt's own
// `dateChanged` fires again for the same date when Enter is pressed.
//
// Every date must be readable whole. The box font does not fit the narrowest
// pickers (89 pixels) beside the drop-down button: the line would scroll the
// year's first digits out of view. The picker keeps the box font where it
// fits and otherwise takes the largest smaller size of it that does.
class DatePicker : public QDateEdit {
    Q_OBJECT

public:
    DatePicker(QRect twips, QWidget* container);

    // The date as a day number (the Julian day), as the rules count days.
    std::int64_t dayNumber() const { return date().toJulianDay(); }

signals:
    // The picker holds a date other than before: typed, stepped or picked.
    void newDate();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab leaves the picker for the next control of the page, as a date
    // picker of the desktop does; the arrow keys Left and Right move between
    // year, month and day.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A click on the text: see selectClickedPart.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitFont();
    void selectClickedPart();

    QDate shown_;         // the date of the last newDate
    bool typedInPart_{};  // a digit went into the selected part since it was selected
};

}  // namespace vesmira
