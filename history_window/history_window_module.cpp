#include "history_window/history_window_module.h"

#include "history/messages.h"
#include "history_window/history_window.h"

namespace vesmira {

// The module's only exported name: everything else in it is its own.
extern "C" Q_DECL_EXPORT QMainWindow* vesmiraHistoryWindow(const SettingsFile& settings,
                                                           QClipboard* clipboard, QWidget* parent) {
    // The module holds a core of its own, whose messages the window speaks
    // in Chinese as the program's do.
    setMessageLanguage(Language::Chinese);
    return new HistoryWindow(settings, clipboard, parent);
}

}  // namespace vesmira
