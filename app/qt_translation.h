#pragma once

class QCoreApplication;

namespace vesmira {

// Loads Qt's own Simplified Chinese texts (buttons of message boxes, the
// edit boxes' context menus), so that every text in the window is Chinese.
// Returns false when the translation is not installed.
bool loadQtTranslation(QCoreApplication& app);

}  // namespace vesmira
