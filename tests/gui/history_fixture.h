#pragma once

// The wage history window opened from the main window's menu and active,
// where the history window's widget tests start.

#include <QTest>

#include "history_window/history_table_model.h"
#include "history_window/history_window.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {

class HistoryWindowFixture : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        openHistory();
    }

    void openHistory() {
        window->mnhistory()->trigger();
        history = qobject_cast<HistoryWindow*>(window->historyWindow());
        ASSERT_NE(history, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(history));
        // The offscreen platform may hand the activation back to the main
        // window once its own late activation arrives.
        QTest::qWait(20);
        history->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(history));
    }

    HistoryTableModel& model() { return history->model(); }

    HistoryWindow* history = nullptr;
};

}  // namespace vesmira
