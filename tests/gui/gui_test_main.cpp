#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "app/qt_translation.h"
#include "common/widgets/box_font.h"
#include "history/messages.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);  // keep the user's own config folder out of the tests
    QApplication app(argc, argv);
    QApplication::setFont(vesmira::windowFont());
    vesmira::loadQtTranslation(app);
    // The window speaks Chinese, the history's messages too.
    vesmira::setMessageLanguage(vesmira::Language::Chinese);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
