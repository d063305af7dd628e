#pragma once

#include <QString>
#include <array>

namespace vesmira {

class HistoryWindow;
class SettingsFile;

// A text of the wage history window kept between runs in the settings
// file's group "history": its key, the text when none is stored, and how
// the window gives and takes it.
struct HistorySetting {
    const char* key;
    const char* defaultText;
    QString (*text)(const HistoryWindow& window);
    void (*setText)(HistoryWindow& window, const QString& text);
};

inline constexpr char kHistorySettingsGroup[] = "history";

// Size and place, the options and the folder of the last file.
extern const std::array<HistorySetting, 6> kHistorySettings;

// The stored texts into the window; a key not stored, or a file that cannot
// be read, gives the default.
void restoreHistorySettings(HistoryWindow& window, const SettingsFile& file);

// Every text in one write, which replaces the file only when complete.
// Returns false when the file could not be written.
[[nodiscard]] bool saveHistorySettings(const HistoryWindow& window, const SettingsFile& file);

}  // namespace vesmira
