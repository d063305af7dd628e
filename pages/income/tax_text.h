#pragma once

// The figure a result box of the annual and per-payment income pages shows.

#include <string>

namespace vesmira {

// The tax rounded to cents, halves to even, in its shortest text: 250,
// 12.5, 1234.57; a tax that rounds to zero from below shows as 0.
std::string taxText(double tax);

}  // namespace vesmira
