#pragma once

#include <QString>

namespace vesmira {

// Starts a program by its bare file name without waiting for it: first from
// `firstFolder` (the program's own), then through the search path. Returns
// false when it was not found or could not be started.
bool startProgram(const QString& fileName, const QString& firstFolder);

}  // namespace vesmira
