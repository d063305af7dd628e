#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/frmmain.h"
#include "common/widgets/flat_button.h"
#include "history_window/history_window.h"
#include "pages/income/wages_page.h"
#include "platform/settings_file.h"

namespace vesmira {

// The wage history window linked into the tests, built as its module builds
// it; HistoryModuleTest opens the module itself.
inline QMainWindow* linkedHistoryWindow(const SettingsFile& settings, QClipboard* clipboard,
                                        QWidget* parent) {
    return new HistoryWindow(settings, clipboard, parent);
}

// A shown and active main window whose program folder is a fresh temporary
// folder (so calc.ini and helper programs can be put beside it), with its
// settings in a temporary configuration folder.
class WindowTest : public testing::Test {
protected:
    void SetUp() override { open(); }

    void open() { open(folder.path()); }

    void open(const QString& programFolder) {
        window = std::make_unique<Frmmain>(programFolder, QGuiApplication::clipboard(),
                                           SettingsFile(settingsPath()), &linkedHistoryWindow);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    WagesPage& wages() { return *window->wagesPage(); }
    QLineEdit* amountBox() { return wages().Textsd0[0]; }
    QLineEdit* resultBox() { return wages().Textsd0[1]; }
    QLineEdit* deductionBox() { return wages().Textsd0[2]; }

    void enterAmount(const QString& text) {
        amountBox()->setFocus();
        QTest::keyClicks(amountBox(), text);
        QTest::keyClick(amountBox(), Qt::Key_Return);
    }

    void click(FlatButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // A double click as the window system delivers it: press, release, then a
    // double-click event in place of the second press, and its release.
    void doubleClick(QWidget* widget) {
        const QPoint at = widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &twice);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    }

    int visiblePage() {
        int shown = -1;
        for (int i = 0; i < kPageCount; ++i) {
            if (window->page(i)->isVisible()) {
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

// The text a label shows: every caption holds plain text.
inline QString shownText(const QLabel* label) { return label->text(); }

// What a modal message box showed when the test closed it.
struct SeenBox {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString buttonText;  // the first button's caption
};

namespace detail {

// Closes every modal message box that opens while it lives, recording the
// first, so a box never leaves a test waiting for a user: with Return, or by
// clicking `answer` when the box has that button.
class MessageBoxCloser {
public:
    explicit MessageBoxCloser(QMessageBox::StandardButton answer = QMessageBox::NoButton) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (!seen.shown)
                seen = {true,
                        box->windowTitle(),
                        box->text(),
                        box->icon(),
                        static_cast<int>(box->buttons().size()),
                        box->buttons().value(0) ? box->buttons().value(0)->text() : QString()};
            ++count;
            if (QAbstractButton* button = box->button(answer))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        timer_.start();
    }

    SeenBox seen;
    int count = 0;

private:
    QTimer timer_;  // dies with the closer, so it never fires into a later test
};

}  // namespace detail

// Runs `action`, which must open a modal message box with the button
// `answer`: the box is recorded and that button clicked.
template <typename Action>
SeenBox answerMessageBox(Action action, QMessageBox::StandardButton answer) {
    detail::MessageBoxCloser closer(answer);
    action();
    const bool opened = closer.seen.shown || QTest::qWaitFor([&] { return closer.seen.shown; }, 5000);
    EXPECT_TRUE(opened) << "no message box opened";
    return closer.seen;
}

// Runs `action`, which must open a modal message box: the box is recorded and
// closed with its OK button as a user would. A box that comes late is waited
// for up to five seconds; when none opens, the test fails.
template <typename Action>
SeenBox closeMessageBox(Action action) {
    return answerMessageBox(action, QMessageBox::NoButton);
}

// Runs `action`, which must not open a message box; one that opens anyway is
// closed and fails the test.
template <typename Action>
void expectNoMessageBox(Action action) {
    detail::MessageBoxCloser closer;
    action();
    QCoreApplication::processEvents();
    EXPECT_FALSE(closer.seen.shown) << "a message box opened: " << closer.seen.text.toStdString();
}

}  // namespace vesmira
