#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>

#include "app/banner_image.h"
#include "pages/other/formula_page.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

using MainWindow = WindowTest;

TEST_F(MainWindow, HasCaptionFixedSizeAndPageZero) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Vesmira2008  V2.0"));
    EXPECT_EQ(window->centralWidget()->size(), QSize(544, 311));
    // The user cannot resize it: the window manager is told its one size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(visiblePage(), 0);
    EXPECT_EQ(window->Image1()->geometry(), QRect(16, 25, 75, 261));
    EXPECT_EQ(window->page(0)->geometry(), QRect(105, 19, 417, 265));
    EXPECT_TRUE(amountBox()->hasFocus());
}

TEST_F(MainWindow, PagesCarryTheirCaptions) {
    const char* captions[] = {"工资、薪金所得",
                              "个体工商户的生产、经营所得",
                              "对企事业单位的承包经营、承租经营所得",
                              "劳务报酬所得、稿酬所得、特许权使用费所得、财产租赁所得",
                              "财产转让所得",
                              "利息、股息、红利所得，偶然所得和其他所得",
                              "滞纳金计算",
                              "万能换算器",
                              "活期存款利息计算器"};
    ASSERT_EQ(std::size(captions), static_cast<std::size_t>(kPageCount)) << "a page without its caption here";
    for (int i = 0; i < kPageCount; ++i) {
        EXPECT_EQ(window->page(i)->title(), QString::fromUtf8(captions[i])) << i;
        EXPECT_EQ(window->page(i)->Labjs->caption(), QStringLiteral("计算(&S)"));
    }
    const QString hint = QStringLiteral("推荐使用F1-F9、F11这些快捷键切换各项功能");
    EXPECT_EQ(window->page(0)->toolTip(), hint);
    EXPECT_EQ(window->page(1)->toolTip(), hint);
    EXPECT_EQ(window->page(2)->toolTip(), QString());
}

TEST_F(MainWindow, MenusCarryCaptionsAndKeys) {
    const QList<QAction*> tops = window->menuBar()->actions();
    ASSERT_EQ(tops.size(), 3);
    EXPECT_EQ(tops[0]->text(), QStringLiteral("项目(&I)"));
    EXPECT_EQ(tops[1]->text(), QStringLiteral("其它(&O)"));
    EXPECT_EQ(tops[2]->text(), QStringLiteral("帮助(&H)"));
    EXPECT_EQ(window->mnitem()[3]->text(),
              QStringLiteral("&4.劳务报酬所得、稿酬所得、特许权使用费所得、财产租赁所得"));
    EXPECT_EQ(window->mncalc()[0]->text(), QStringLiteral("&7.税款滞纳金计算器"));
    EXPECT_EQ(window->mncalc()[1]->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(window->mncalc()[2]->text(), QStringLiteral("&9.个性化多能计算器"));
    EXPECT_EQ(window->mncalc()[3]->shortcut(), QKeySequence(Qt::Key_F11));
    const QList<QAction*> help = tops[2]->menu()->actions();
    ASSERT_EQ(help.size(), 5);
    EXPECT_EQ(help[0]->text(), QStringLiteral("帮助主题(&H)"));
    EXPECT_EQ(help[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    EXPECT_EQ(help[1]->text(), QStringLiteral("访问作者网站(&W)"));
    EXPECT_EQ(help[2]->text(), QStringLiteral("写信给作者(&M)"));
    EXPECT_TRUE(help[3]->isSeparator());
    EXPECT_EQ(help[4]->text(), QStringLiteral("关于本软件(&A)..."));
}

TEST_F(MainWindow, FunctionKeysShowTheirPages) {
    // F8 opens the deposit page (8) and F9 the formula converter (7).
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_F2, 1}, {Qt::Key_F3, 2}, {Qt::Key_F4, 3},
                                            {Qt::Key_F5, 4}, {Qt::Key_F6, 5}, {Qt::Key_F7, 6},
                                            {Qt::Key_F8, 8}, {Qt::Key_F9, 7}, {Qt::Key_F1, 0}};
    for (auto [key, page] : keys) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), key);
        EXPECT_EQ(visiblePage(), page) << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(MainWindow, IndexOfNoPageIsRefused) {
    // Given the wages page shown,
    ASSERT_EQ(visiblePage(), 0);
    // an index outside the page table builds no page,
    EXPECT_EQ(window->page(-1), nullptr);
    EXPECT_EQ(window->page(kPageCount), nullptr);
    // and showing it leaves the shown page as it was.
    window->showPage(kPageCount);
    EXPECT_EQ(visiblePage(), 0);
}

TEST_F(MainWindow, MenuEntriesShowTheirPages) {
    for (int i = 0; i < 6; ++i) {
        window->mnitem()[i]->trigger();
        EXPECT_EQ(visiblePage(), i);
    }
    const int calcPages[] = {6, 8, 7};
    for (int i = 0; i < 3; ++i) {
        window->mncalc()[i]->trigger();
        EXPECT_EQ(visiblePage(), calcPages[i]);
    }
}

TEST_F(MainWindow, SwitchingKeepsTypedInputs) {
    // Given an amount typed on the wages page and a formula on the converter,
    QTest::keyClicks(amountBox(), "4000+1000");
    QTest::keyClick(window.get(), Qt::Key_F9);
    QComboBox* formula = window->formulaPage()->Combogs;
    formula->setEditText("A*2");
    // when the pages are switched away and back,
    QTest::keyClick(window.get(), Qt::Key_F1);
    // then each page still shows what was typed.
    EXPECT_EQ(amountBox()->text(), QStringLiteral("4000+1000"));
    window->showPage(7);
    EXPECT_EQ(formula->currentText(), QStringLiteral("A*2"));
}

TEST_F(MainWindow, PageSwitchLeavesNoControlFocused) {
    // Given the focus in the wages amount box,
    ASSERT_TRUE(amountBox()->hasFocus());
    QGuiApplication::clipboard()->setText("before");
    const Qt::Key keys[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F7, Qt::Key_F9, Qt::Key_F1};
    for (Qt::Key key : keys) {
        // when a function key switches the page and the user types an amount and Enter,
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, window.get()) << QKeySequence(key).toString().toStdString();
        QTest::keyClicks(focus, "6000");
        QTest::keyClick(focus, Qt::Key_Return);
    }
    // then the keys went nowhere: no hidden row, no clipboard change.
    EXPECT_EQ(window->wageLedger().tjText(), std::string());
    EXPECT_EQ(amountBox()->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(MainWindow, TabAfterPageSwitchEntersTheShownPage) {
    // Given the wages page shown again by F1 after F2, the window holds the focus;
    QTest::keyClick(amountBox(), Qt::Key_F2);
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_EQ(QApplication::focusWidget(), window.get());
    // when the user presses Tab, the focus goes into a box of the shown page.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(window->page(0)->isAncestorOf(focus));
}

TEST_F(MainWindow, QtTextsAreChinese) {
    // The error box's own button comes from Qt's translation.
    const SeenBox seen = closeMessageBox([&] { enterAmount("1e400"); });
    EXPECT_EQ(seen.buttonText, QStringLiteral("确定"));
}

// Keeps PATH pointing at one folder for the length of a test.
class ScopedPath {
public:
    explicit ScopedPath(const QString& folder) : saved_(qgetenv("PATH")) {
        qputenv("PATH", folder.toLocal8Bit());
    }
    ~ScopedPath() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

TEST_F(MainWindow, VoiceCalculatorMissingDoesNothing) {
    QTemporaryDir emptyPath;
    ScopedPath path(emptyPath.path());
    QTest::keyClick(amountBox(), Qt::Key_F11);
    EXPECT_EQ(visiblePage(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindow, VoiceCalculatorStartsFromProgramFolder) {
    // Given a program named Orvatel.exe beside the window's program,
    const QString program = folder.filePath("Orvatel.exe");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch \"$0.started\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // when F11 is pressed, it is started and the page stays.
    QTest::keyClick(amountBox(), Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(program + ".started"); }, 5000));
    EXPECT_EQ(visiblePage(), 0);
}

}  // namespace
}  // namespace vesmira
