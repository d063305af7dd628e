#include "app/after_first_paint.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace vesmira {
namespace {

class CountedPaints : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstPaint, RunsOnceAfterTheWindowHasPainted) {
    CountedPaints window;
    window.resize(200, 100);
    window.show();
    int runs = 0;
    int paintsSeen = -1;
    afterFirstPaint(window, [&] {
        ++runs;
        paintsSeen = window.paints;
    });
    // Never at once: the window has not painted yet.
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 5000);
    EXPECT_GE(paintsSeen, 1);
    // Later exposes do not run it again.
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, WindowAlreadyShownRunsAfterEvents) {
    CountedPaints window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int runs = 0;
    afterFirstPaint(window, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 5000);
}

}  // namespace
}  // namespace vesmira
