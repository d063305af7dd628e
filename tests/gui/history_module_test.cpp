#include "app/history_module.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTableView>
#include <functional>
#include <string>

#include "tests/case_name.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

// The module as the build made it, and its name beside the program.
const QString kBuiltModule = QStringLiteral(VESMIRA_HISTORY_MODULE_FILE);
const QString kModuleName = QFileInfo(kBuiltModule).fileName();

// The main window as main() builds it, without a history window linked in,
// in a program folder of its own.
class HistoryModuleTest : public testing::Test {
protected:
    void openWindow() {
        window = std::make_unique<Frmmain>(programFolder.path(), QGuiApplication::clipboard(),
                                           SettingsFile(SettingsFile::pathIn(configHome.path())));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QString besideProgram() const { return programFolder.filePath(kModuleName); }

    QTemporaryDir programFolder;
    QTemporaryDir configHome;
    std::unique_ptr<Frmmain> window;
};

TEST_F(HistoryModuleTest, ModuleBesideTheProgramBuildsTheWindowOnFirstUse) {
    // State: the built module beside the program, the window started.
    ASSERT_TRUE(QFile::link(kBuiltModule, besideProgram()));
    openWindow();
    EXPECT_EQ(window->historyWindow(), nullptr);

    // Action: the menu entry chosen.
    expectNoMessageBox([&] { window->mnhistory()->trigger(); });

    // Expectation: the module's window, shown.
    QMainWindow* history = window->historyWindow();
    ASSERT_NE(history, nullptr);
    EXPECT_STREQ(history->metaObject()->className(), "vesmira::HistoryWindow");
    EXPECT_TRUE(history->windowTitle().contains(QStringLiteral("历年工资补税计算器")));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(history));

    // Action: a row, then one with a date that does not exist, pasted into the table.
    // The rows' table, not the other views the window holds.
    QTableView* table = nullptr;
    for (QTableView* view : history->findChildren<QTableView*>())
        if (qstrcmp(view->metaObject()->className(), "vesmira::HistoryTableView") == 0) table = view;
    ASSERT_NE(table, nullptr);
    history->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(history));
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QGuiApplication::clipboard()->setText(
        QStringLiteral("2019-01-31\t工资\t30000\n2019-02-30\t工资\t30000\n"));
    QTest::keyClick(history, Qt::Key_V, Qt::ControlModifier);

    // Expectation: the module's own core speaks Chinese too, as the window does.
    const QString status = history->statusBar()->findChild<QLabel*>()->text();
    EXPECT_TRUE(status.contains(QStringLiteral("无法识别"))) << status.toStdString();

    // Closing it asks to save the pasted rows; they are discarded.
    answerMessageBox([&] { EXPECT_TRUE(history->close()); }, QMessageBox::Discard);
}

struct ModuleFault {
    std::string name;
    std::function<void(const QString& path)> make;  // what lies at the module's place beside the program
    QString said;                                   // what the box says beside the module's file
};

const ModuleFault kModuleFaults[] = {
    {"NotALibrary",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_EQ(file.write("not a library\n"), 14);
     },
     QStringLiteral("无法载入")},
    // A pipe is never opened: the loader would wait for its writer.
    {"Pipe", [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     QStringLiteral("不是普通文件")},
    {"Missing", [](const QString&) {}, QStringLiteral("找不到")},
};

class HistoryModuleFault : public HistoryModuleTest, public testing::WithParamInterface<ModuleFault> {};

TEST_P(HistoryModuleFault, IsSaidInABoxEachTimeAndTheMainWindowGoesOn) {
    // State: the fault beside the program, the window started.
    GetParam().make(besideProgram());
    openWindow();

    // Action: the menu entry chosen twice.
    const SeenBox first = closeMessageBox([&] { window->mnhistory()->trigger(); });
    const SeenBox second = closeMessageBox([&] { window->mnhistory()->trigger(); });

    // Expectation: each time a box that names the module's file and what is
    // wrong with it; no window, the main window still there.
    for (const SeenBox& seen : {first, second}) {
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_TRUE(seen.text.contains(GetParam().said)) << seen.text.toStdString();
        EXPECT_TRUE(seen.text.contains(GetParam().name == "Missing" ? kModuleName : besideProgram()))
            << seen.text.toStdString();
    }
    EXPECT_EQ(window->historyWindow(), nullptr);
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BesideTheProgram, HistoryModuleFault, testing::ValuesIn(kModuleFaults),
                         caseName<ModuleFault>);

}  // namespace
}  // namespace vesmira
