#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <memory>

#include "app/frmmain.h"
#include "common/widgets/flat_button.h"
#include "pages/income/wages_page.h"
#include "platform/settings_file.h"

namespace vesmira {

// A shown and active main window whose program folder is a fresh temporary
// folder (so calc.ini and helper programs can be put beside it), with its
// settings in a temporary configuration folder.
class WindowTest : public testing::Test {
protected:
    void SetUp() override { open(); }

    void open() { open(folder.path()); }

    void open(const QString& programFolder) {
        window = std::make_unique<Frmmain>(programFolder, QGuiApplication::clipboard(),
                                           SettingsFile(settingsPath()));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    WagesPage& wages() { return *window->wagesPage; }
    QLineEdit* amountBox() { return wages().Textsd0[0]; }
    QLineEdit* resultBox() { return wages().Textsd0[1]; }
    QLineEdit* deductionBox() { return wages().Textsd0[2]; }

    void enterAmount(const QString& text) {
        amountBox()->setFocus();
        QTest::keyClicks(amountBox(), text);
        QTest::keyClick(amountBox(), Qt::Key_Return);
    }

    void click(FlatButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    int visiblePage() {
        int shown = -1;
        for (int i = 0; i < 9; ++i) {
            if (window->Frame1[i]->isVisible()) {
                EXPECT_EQ(shown, -1) << "two pages visible";
                shown = i;
            }
        }
        return shown;
    }

    // The settings file, <configHome>/vesmira/vesmira.ini.
    QString settingsPath() const { return SettingsFile::pathIn(configHome.path()); }

    QTemporaryDir folder;
    QTemporaryDir configHome;
    std::unique_ptr<Frmmain> window;
};

// The text a label shows, whether it holds plain or rich text.
inline QString shownText(const QLabel* label) {
    return label->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                               : label->text();
}

// What a modal message box showed when the test closed it.
struct SeenBox {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Runs `action`, which must open a modal message box; the box is recorded and
// closed with its OK button as a user would.
template <typename Action>
SeenBox closeMessageBox(Action action) {
    SeenBox seen;
    QTimer timer;  // dies with this call, so it never fires into a later test
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = {true, box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())};
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer.start(0);
    action();
    return seen;
}

}  // namespace vesmira
