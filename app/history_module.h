#pragma once

#include <QString>
#include <QStringList>

#include "history_window/history_window_module.h"

class QWidget;

namespace vesmira {

// The wage history window's factory from its module, or why there is none:
// the file and the loader's reason, in a sentence for a message box.
struct HistoryModule {
    HistoryWindowFactory factory = nullptr;
    QString failure;
};

// Opens the module from the first of `folders` that holds its file and
// looks its entry up. The module stays loaded for the program's life.
[[nodiscard]] HistoryModule openHistoryModule(const QStringList& folders);

// Says in a box that the window cannot be opened, and why.
void sayHistoryModuleFailure(QWidget* parent, const QString& failure);

// Where the program in `programFolder` looks for the module: beside itself
// (the build tree), then the package's private library folder; never a
// folder the environment names.
QStringList historyModuleFolders(const QString& programFolder);

}  // namespace vesmira
