#pragma once

#include <gtest/gtest.h>

#include <string>

namespace vesmira {

// A table row's name for GoogleTest: the row's `name`.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

}  // namespace vesmira
