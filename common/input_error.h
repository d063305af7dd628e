#pragma once

// The input error message of the calculators, shared by the window's error
// box and the command-line tool.

namespace vesmira {

inline constexpr char kInputErrorText[] = "输入数据不完整，请重输......";
inline constexpr char kInputErrorTitle[] = "提示";

}  // namespace vesmira
