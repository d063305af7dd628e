#include "platform/settings_binding.h"

#include <utility>

#include "platform/settings_file.h"

namespace vesmira {

void restoreSettings(const std::vector<SettingBinding>& bindings, const SettingsFile& file,
                     const QString& group) {
    const std::optional<QHash<QString, QString>> stored = file.readGroup(group);
    for (const SettingBinding& binding : bindings)
        binding.setText(stored && stored->contains(binding.key) ? stored->value(binding.key)
                                                                : binding.defaultText);
}

bool saveSettings(const std::vector<SettingBinding>& bindings, const SettingsFile& file,
                  const QString& group) {
    std::vector<std::pair<QString, QString>> texts;
    for (const SettingBinding& binding : bindings) texts.emplace_back(binding.key, binding.text());
    return file.writeGroup(group, texts);
}

}  // namespace vesmira
