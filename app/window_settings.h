#pragma once

#include <QString>
#include <array>

class QWidget;

namespace vesmira {

class Frmmain;
class SettingsFile;

// A text kept between runs: its key in the group "setting", the text the box
// shows when none is stored, and the box it is restored into and saved from.
struct WindowSetting {
    const char* key;
    const char* defaultText;
    QString (*boxText)(const Frmmain& window);
    void (*setBoxText)(Frmmain& window, const QString& text);
};

inline constexpr char kSettingsGroup[] = "setting";

// kcbz: the deduction of the wages page; lilv: the rate of the deposit page.
extern const std::array<WindowSetting, 2> kWindowSettings;

// Puts each stored text into its box exactly as stored, an empty text
// included; a key not stored, or a file that cannot be read, gives the
// default. Nothing is said: the user simply sees the defaults.
void restoreSettings(Frmmain& window, const SettingsFile& file);

// Stores the text of every box, whatever it holds, all in one write. Returns
// false when the file could not be written; the old file is then unchanged.
[[nodiscard]] bool saveSettings(const Frmmain& window, const SettingsFile& file);

// Says that the settings could not be saved to `path`, in a modal box.
void showSettingsNotSaved(QWidget* parent, const QString& path);

}  // namespace vesmira
