#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/calculation.h"
#include "tests/calculation_printer.h"
#include "tests/case_name.h"

namespace vesmira {

// What one income page's calculation should do: write `shows` into its result
// box and nothing else, or, when `shows` is null, stop at `failingStep` with
// the input error before any write.
inline void expectResult(const Calculation& calculation, int resultBox, const char* shows, int failingStep) {
    if (shows) {
        EXPECT_EQ(calculation.writes, (std::vector<Write>{{Target::Box, resultBox, shows}}));
        EXPECT_EQ(calculation.stop, std::nullopt);
    } else {
        EXPECT_EQ(calculation.writes, std::vector<Write>{});
        EXPECT_EQ(calculation.stop, (Stop{failingStep, StopReason::InputError}));
    }
}

}  // namespace vesmira
