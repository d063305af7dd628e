#pragma once

#include <QDate>
#include <array>

namespace vesmira {

// calcDates: the two dates the late-fee and deposit pages last calculated
// with, written by whichever of them calculated last.
using CalcDates = std::array<QDate, 2>;

}  // namespace vesmira
