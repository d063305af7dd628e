#pragma once

#include <QDate>
#include <QString>
#include <array>

#include "pages/income/wage_rules.h"

namespace vesmira {

// The state the window keeps for its pages, created once at start-up and
// handed to the pages that need it.
struct WindowState {
    WageLedger tj{kWindowTotalRange};  // tjText and tjSum of the wages page
    QString appDir;                    // the program's folder, ending in "/"
    std::array<QDate, 3> calcDates;    // [0], [1] from the date pages; [2] = 2001-05-01
};

}  // namespace vesmira
