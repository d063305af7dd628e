#include "app/window_settings.h"

#include <QDir>
#include <QMessageBox>

#include "app/frmmain.h"
#include "pages/income/wage_rules.h"
#include "pages/income/wages_page.h"
#include "pages/other/deposit_rules.h"
#include "platform/settings_file.h"

namespace vesmira {

std::vector<SettingBinding> windowSettings(Frmmain& window) {
    Frmmain* w = &window;
    return {
        {QStringLiteral("kcbz"), QString::fromLatin1(kDefaultDeduction),
         [w] { return w->wagesPage()->deduction(); },
         [w](const QString& text) { w->wagesPage()->setDeduction(text); }},
        {QStringLiteral("lilv"), QString::fromLatin1(kDefaultDepositRate), [w] { return w->depositRate(); },
         [w](const QString& text) { w->setDepositRate(text); }},
    };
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
