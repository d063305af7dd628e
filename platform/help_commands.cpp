#include "platform/help_commands.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace vesmira {

QString helpFilePath(const QString& appDir) {
    const QString candidates[] = {
        appDir + QStringLiteral("help.chm"),
        appDir + QStringLiteral("help.html"),
        QStringLiteral(VESMIRA_DATA_DIR "/help.html"),
    };
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile()) return path;
    return {};
}

QUrl makerHomePage() { return QUrl(QStringLiteral(VESMIRA_HOME_PAGE)); }

QUrl makerMailTo() { return QUrl(QStringLiteral("mailto:" VESMIRA_MAIL)); }

void openHelpTopics(const QString& appDir) {
    // The path goes to the viewer as one file address, never through a
    // command line, so blanks and shell characters in the folder are safe.
    if (const QString path = helpFilePath(appDir); !path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void visitMakerHomePage() { QDesktopServices::openUrl(makerHomePage()); }

void writeMailToMaker() { QDesktopServices::openUrl(makerMailTo()); }

}  // namespace vesmira
