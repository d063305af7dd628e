#include "platform/program_start.h"

#include <QProcess>
#include <QStandardPaths>

namespace vesmira {

bool startProgram(const QString& fileName, const QString& firstFolder) {
    QString program = QStandardPaths::findExecutable(fileName, {firstFolder});
    if (program.isEmpty()) program = QStandardPaths::findExecutable(fileName);
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

}  // namespace vesmira
