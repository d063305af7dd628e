#pragma once

#include <functional>

class QWidget;

namespace vesmira {

// Runs `action` once, after the first paint of the shown top-level `window`:
// for start-up work the user does not see in the first picture.
void afterFirstPaint(QWidget& window, std::function<void()> action);

}  // namespace vesmira
