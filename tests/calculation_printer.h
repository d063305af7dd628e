#pragma once

// Readable writes in test failures.

#include <ostream>

#include "common/calculation.h"

namespace vesmira {

inline void PrintTo(const Write& w, std::ostream* os) {
    *os << "{target " << static_cast<int>(w.target) << ", index " << w.index << ", \"" << w.text << "\", "
        << w.number << "}";
}

inline void PrintTo(const Stop& s, std::ostream* os) {
    *os << "{step " << s.step << ", reason " << static_cast<int>(s.reason) << "}";
}

}  // namespace vesmira
