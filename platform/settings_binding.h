#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace vesmira {

class SettingsFile;

// A text kept between runs in a group of the settings file: its key, the
// text when none is stored, and how the window gives and takes it.
struct SettingBinding {
    QString key;
    QString defaultText;
    std::function<QString()> text;
    std::function<void(const QString&)> setText;
};

// Puts each stored text of `group` into the window exactly as stored, an
// empty text included; a key not stored, or a file that cannot be read,
// gives the default.
void restoreSettings(const std::vector<SettingBinding>& bindings, const SettingsFile& file,
                     const QString& group);

// Stores every text in `group` in one write, which replaces the file only
// when complete. Returns false when the file could not be written; the old
// file is then unchanged.
[[nodiscard]] bool saveSettings(const std::vector<SettingBinding>& bindings, const SettingsFile& file,
                                const QString& group);

}  // namespace vesmira
