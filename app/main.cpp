#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QStandardPaths>

#include "app/after_first_paint.h"
#include "app/frmmain.h"
#include "app/qt_translation.h"
#include "common/widgets/box_font.h"
#include "history/messages.h"
#include "platform/settings_file.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vesmira"));
    QApplication::setApplicationVersion(QStringLiteral(VESMIRA_VERSION));
    // The desktop entry's name, so the desktop matches the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VESMIRA_APP_ID));
    QApplication::setFont(vesmira::windowFont());
    vesmira::loadQtTranslation(app);
    // The window speaks Chinese, the history's messages too.
    vesmira::setMessageLanguage(vesmira::Language::Chinese);

    const vesmira::SettingsFile settings(vesmira::SettingsFile::pathIn(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    vesmira::Frmmain window(QCoreApplication::applicationDirPath(), QGuiApplication::clipboard(), settings);
    window.show();
    // Reading the icon loads Qt's image plugins, which would hold back the
    // first paint; the window manager takes the icon whenever it is set.
    vesmira::afterFirstPaint(window,
                             [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/vesmira.png"))); });
    return app.exec();
}
