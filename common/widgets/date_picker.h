#pragma once

#include <QRect>
#include <cstdint>

#include "common/widgets/date_box.h"

namespace vesmira {

// A date picker of the date pages: a DateBox at its designed place, starting
// at 2008-02-24 whatever today is.
//
// Every date must be readable whole. The box font does not fit the narrowest
// pickers (89 pixels) beside the drop-down button: the line would scroll the
// year's first digits out of view. The picker keeps the box font where it
// fits and otherwise takes the largest smaller size of it that does.
class DatePicker : public DateBox {
    Q_OBJECT

public:
    DatePicker(QRect twips, QWidget* container);

    // The date as a day number (the Julian day), as the rules count days.
    std::int64_t dayNumber() const { return date().toJulianDay(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitFont();
};

}  // namespace vesmira
