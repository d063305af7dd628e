/*
 * Builds the About text from the version numbers and the maker's web and mail addresses, and shows
 * it in a modal message box that waits for OK.
 */
#include "app/about_box.h"

#include <QMessageBox>
#include <QStringList>

#include "platform/help_commands.h"

namespace vesmira {

QString aboutText(int major, int minor) {
    const QString version = QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
    const QStringList lines{
        QStringLiteral("    Vesmira2008 V") + version,
        QString(),
        QStringLiteral("按2008年税法计算个人所得税的桌面计算器，另有滞纳金、活期存款利息和万能换算器。"),
        QStringLiteral("本软件是自由软件，按 GNU 通用公共许可证第 3 版或更新版本发布，不提供任何担保。"),
        QStringLiteral("网站：") + makerHomePage().toString(),
        QStringLiteral("邮件：") + makerMailTo().path(),
    };
    return lines.join(u'\n');
}

void showAboutBox(QWidget* parent, int major, int minor) {
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(kAboutTitle), aboutText(major, minor),
                    QMessageBox::Ok, parent);
    // Plain text, so that nothing in the lines, the addresses included, is read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace vesmira
