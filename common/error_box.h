#pragma once

class QWidget;

namespace vesmira {

inline constexpr char kInputErrorText[] = "输入数据不完整，请重输......";
inline constexpr char kInputErrorTitle[] = "提示";

// The modal input error box of the calculate procedures: information icon,
// one OK button. Returns when the user has closed it.
void showInputErrorBox(QWidget* parent);

}  // namespace vesmira
