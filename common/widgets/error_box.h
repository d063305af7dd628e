#pragma once

#include "common/input_error.h"

class QWidget;

namespace vesmira {

// The modal input error box of the calculate procedures: information icon,
// one OK button. Returns when the user has closed it.
void showInputErrorBox(QWidget* parent);

}  // namespace vesmira
