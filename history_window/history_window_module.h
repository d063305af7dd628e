#pragma once

// The one entry of the wage history window's module, shared by the module
// and the main window that opens it. The window, with Qt Charts behind its
// chart, is a library of its own opened the first time the window is asked
// for, so the main window starts without mapping Qt Charts and OpenGL.

class QClipboard;
class QMainWindow;
class QWidget;

namespace vesmira {

class SettingsFile;

// Builds the wage history window; `settings` keeps its size, place, options
// and last folder.
using HistoryWindowFactory = QMainWindow* (*)(const SettingsFile& settings, QClipboard* clipboard,
                                              QWidget* parent);

// The entry's name in the module, looked up by the main window.
inline constexpr char kHistoryModuleEntry[] = "vesmiraHistoryWindow";

extern "C" QMainWindow* vesmiraHistoryWindow(const SettingsFile& settings, QClipboard* clipboard,
                                             QWidget* parent);

}  // namespace vesmira
