#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/calculation.h"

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

// A table row's name for GoogleTest.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

}  // namespace vesmira
