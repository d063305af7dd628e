#include <QApplication>
#include <QClipboard>
#include <QIcon>

#include "app/frmmain.h"
#include "app/qt_translation.h"
#include "common/widgets/box_font.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vesmira"));
    QApplication::setApplicationVersion(QStringLiteral(VESMIRA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("vesmira"));
    QApplication::setFont(vesmira::windowFont());
    vesmira::loadQtTranslation(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vesmira.png")));

    vesmira::Frmmain window(QCoreApplication::applicationDirPath(), QGuiApplication::clipboard());
    window.show();
    return app.exec();
}
