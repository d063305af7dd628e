#pragma once

// The evaluator written the plain way: scan the whole working text, reduce
// one bracket or one operation, scan again. It is quadratic in the length of
// the text, so it serves only as the yardstick that the real evaluator must
// match byte for byte, in the tests and the benchmarks.

#include <string>
#include <string_view>

namespace vesmira {

std::string EvaluateReference(std::string_view expression);

}  // namespace vesmira
