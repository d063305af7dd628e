#pragma once

#include "common/input_error.h"

class QWidget;

namespace vesmira {

// The modal input error box of the calculate procedures: information icon,
// one OK button, `text` (UTF-8) under the title "提示". Returns when the user
// has closed it.
void showInputErrorBox(QWidget* parent, const char* text = kInputErrorText);

}  // namespace vesmira
