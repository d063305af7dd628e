#pragma once

#include <QString>
#include <vector>

#include "platform/settings_binding.h"

class QWidget;

namespace vesmira {

class Frmmain;

inline constexpr char kSettingsGroup[] = "setting";

// The texts of the window kept in the group "setting": kcbz, the deduction of
// the wages page, and lilv, the rate of the deposit page, each restored into
// its box exactly as stored (even when not a number) and saved whatever the
// box holds. Nothing is said of a file that cannot be read: the user simply
// sees the defaults.
std::vector<SettingBinding> windowSettings(Frmmain& window);

// Says that the settings could not be saved to `path`, in a modal box.
void showSettingsNotSaved(QWidget* parent, const QString& path);

}  // namespace vesmira
