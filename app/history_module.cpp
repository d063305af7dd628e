#include "app/history_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>

namespace vesmira {

HistoryModule openHistoryModule(const QStringList& folders) {
    const QString name = QStringLiteral(VESMIRA_HISTORY_MODULE);
    for (const QString& folder : folders) {
        const QString path = QDir(folder).absoluteFilePath(name);
        const QFileInfo file(path);
        if (!file.exists()) continue;
        // A pipe or a device would hold the loader up.
        if (!file.isFile())
            return {nullptr, QStringLiteral("历年工资补税计算器的模块\n%1\n不是普通文件。")
                                 .arg(QDir::toNativeSeparators(path))};
        // Never unloaded: the window and its objects live as long as the program.
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load())
            return {nullptr, QStringLiteral("历年工资补税计算器的模块\n%1\n无法载入：%2")
                                 .arg(QDir::toNativeSeparators(path), library.errorString())};
        if (auto factory = reinterpret_cast<HistoryWindowFactory>(library.resolve(kHistoryModuleEntry)))
            return {factory, {}};
        return {nullptr, QStringLiteral("历年工资补税计算器的模块\n%1\n中没有 %2：%3")
                             .arg(QDir::toNativeSeparators(path), QString::fromLatin1(kHistoryModuleEntry),
                                  library.errorString())};
    }
    QStringList shown;
    for (const QString& folder : folders) shown << QDir::toNativeSeparators(folder);
    return {nullptr, QStringLiteral("找不到历年工资补税计算器的模块 %1，它应在以下文件夹中：\n%2")
                         .arg(name, shown.join(u'\n'))};
}

void sayHistoryModuleFailure(QWidget* parent, const QString& failure) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("提示"), failure, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QStringList historyModuleFolders(const QString& programFolder) {
    return {programFolder, QStringLiteral(VESMIRA_MODULE_DIR)};
}

}  // namespace vesmira
