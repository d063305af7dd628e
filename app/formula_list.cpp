#include "app/formula_list.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vesmira {

QStringList formulaItems(const QByteArray& bytes) { return FormulaListModel(bytes).items(); }

std::unique_ptr<FormulaListModel> readFormulaList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::make_unique<FormulaListModel>(QByteArray());
    return std::make_unique<FormulaListModel>(file.readAll());
}

QString formulaListPath(const QString& appDir) {
    const QString name = QStringLiteral("calc.ini");
    const QStringList candidates{
        appDir + name,
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/vesmira/") + name,
        QStringLiteral(VESMIRA_DATA_DIR "/") + name,
    };
    for (const QString& path : candidates)
        if (QFileInfo::exists(path)) return path;
    return candidates.front();
}

}  // namespace vesmira
