#include "history_window/history_window_module.h"

#include "history_window/history_window.h"

namespace vesmira {

// The module's only exported name: everything else in it is its own.
extern "C" Q_DECL_EXPORT QMainWindow* vesmiraHistoryWindow(const SettingsFile& settings,
                                                           QClipboard* clipboard, QWidget* parent) {
    return new HistoryWindow(settings, clipboard, parent);
}

}  // namespace vesmira
