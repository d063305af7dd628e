#pragma once

#include <QDateEdit>

namespace vesmira {

// A box for a whole calendar date, shown as yyyy-MM-dd, typed part by part
// or picked from its drop-down calendar in Chinese, within 1601-01-01 to
// 9999-12-31. A click on the text selects the year, month or day it falls
// in; digits fill the selected part and the box moves on when it is
// complete, "-" or "/" moves on too; after Ctrl+A the whole date is typed
// (20010501 or 2001-5-1). Tab leaves the box for the next control.
// `newDate` fires once for every new date, and only then: Qt's own
// `dateChanged` fires again for the same date when Enter is pressed.
class DateBox : public QDateEdit {
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);

    // Shows `date` without it counting as a new date.
    void startAt(const QDate& date);

signals:
    // The box holds a date other than before: typed, stepped or picked.
    void newDate();

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A click on the text: see selectClickedPart.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectClickedPart();

    QDate shown_;         // the date of the last newDate
    bool typedInPart_{};  // a digit went into the selected part since it was selected
};

}  // namespace vesmira
