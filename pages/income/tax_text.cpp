/*
 * Formats a tax for the result boxes by rounding it with RoundHalfEven and writing it with
 * NumToText.
 */
#include "pages/income/tax_text.h"

#include "common/number.h"

namespace vesmira {

std::string taxText(double tax) { return NumToText(RoundHalfEven(tax, 2)); }

}  // namespace vesmira
