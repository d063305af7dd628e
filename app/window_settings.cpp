#include "app/window_settings.h"

#include <QDir>
#include <QMessageBox>
#include <utility>
#include <vector>

#include "app/frmmain.h"
#include "pages/income/wage_rules.h"
#include "pages/income/wages_page.h"
#include "pages/other/deposit_rules.h"
#include "platform/settings_file.h"

namespace vesmira {

const std::array<WindowSetting, 2> kWindowSettings = {{
    {"kcbz", kDefaultDeduction, [](const Frmmain& w) { return w.wagesPage()->deduction(); },
     [](Frmmain& w, const QString& text) { w.wagesPage()->setDeduction(text); }},
    {"lilv", kDefaultDepositRate, [](const Frmmain& w) { return w.depositRate(); },
     [](Frmmain& w, const QString& text) { w.setDepositRate(text); }},
}};

void restoreSettings(Frmmain& window, const SettingsFile& file) {
    const std::optional<QHash<QString, QString>> stored = file.readGroup(QString::fromLatin1(kSettingsGroup));
    for (const WindowSetting& setting : kWindowSettings) {
        const QString key = QString::fromLatin1(setting.key);
        setting.setBoxText(window, stored && stored->contains(key)
                                       ? stored->value(key)
                                       : QString::fromLatin1(setting.defaultText));
    }
}

bool saveSettings(const Frmmain& window, const SettingsFile& file) {
    std::vector<std::pair<QString, QString>> texts;
    for (const WindowSetting& setting : kWindowSettings)
        texts.emplace_back(QString::fromLatin1(setting.key), setting.boxText(window));
    return file.writeGroup(QString::fromLatin1(kSettingsGroup), texts);
}

void showSettingsNotSaved(QWidget* parent, const QString& path) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("提示"),
                    QStringLiteral("应减除费用额和存款利率未能保存到文件\n%1\n"
                                   "该文件或其所在的文件夹不可写，原来的设置保持不变。")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace vesmira
