#include "app/banner_image.h"
#include "pages/income/statistics_panel.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

class HoverTest : public WindowTest {
protected:
    // Moves the pointer to a point of `widget`, as a real pointer move would.
    void moveTo(QWidget* widget, QPoint at) { QTest::mouseMove(widget, at); }
    void moveOnto(FlatButton* button) { moveTo(button, button->rect().center()); }

    FlatButton* calc() { return wages().Labjs; }
    FlatButton* tj(int j) { return wages().Labtj[j]; }
};

TEST_F(HoverTest, LabelHighlightsAndPageSurfaceClears) {
    // Given the pointer on the label of "计算(&S)", its shape is filled;
    moveOnto(calc());
    EXPECT_TRUE(calc()->isHighlighted());
    // when it moves onto the bare page, the shape is outline only again.
    moveTo(window->page(0), QPoint(20, 250));
    EXPECT_FALSE(calc()->isHighlighted());
}

TEST_F(HoverTest, RimOfShapeBelongsToPage) {
    moveOnto(calc());
    // A point inside the rounded rectangle but outside the label.
    moveTo(calc(), QPoint(-4, calc()->height() / 2));
    EXPECT_FALSE(calc()->isHighlighted());
}

TEST_F(HoverTest, LeavingStraightOutKeepsHighlight) {
    // From the label straight onto the picture at the left: nothing clears it.
    moveOnto(tj(2));
    moveTo(window->Image1(), window->Image1()->rect().center());
    EXPECT_TRUE(tj(2)->isHighlighted());
    // The page's surface clears it, and the other page buttons with it.
    moveOnto(calc());
    moveTo(window->page(0), QPoint(20, 250));
    EXPECT_FALSE(tj(2)->isHighlighted());
    EXPECT_FALSE(calc()->isHighlighted());
}

TEST_F(HoverTest, CaptionLabelsAreNotSurface) {
    moveOnto(calc());
    moveTo(wages().Labsd0[0], QPoint(5, 5));
    EXPECT_TRUE(calc()->isHighlighted());
}

TEST_F(HoverTest, PanelSurfaceClearsOnlyStatisticsButtons) {
    moveOnto(calc());
    click(tj(2));
    moveOnto(tj(0));
    moveOnto(tj(1));
    EXPECT_TRUE(tj(0)->isHighlighted());
    EXPECT_TRUE(tj(1)->isHighlighted());
    moveTo(wages().Frametj, QPoint(wages().Frametj->width() - 5, wages().Frametj->height() - 5));
    EXPECT_FALSE(tj(0)->isHighlighted());
    EXPECT_FALSE(tj(1)->isHighlighted());
    EXPECT_FALSE(tj(2)->isHighlighted());
    EXPECT_TRUE(calc()->isHighlighted());
}

TEST_F(HoverTest, OtherPageSurfaceClearsItsButtonAndStatistics) {
    moveOnto(tj(2));
    QTest::keyClick(amountBox(), Qt::Key_F2);
    FlatButton* business = window->page(1)->Labjs;
    moveOnto(business);
    EXPECT_TRUE(business->isHighlighted());
    // Left of the captions: the formula text covers the page's foot.
    moveTo(window->page(1), QPoint(5, 150));
    EXPECT_FALSE(business->isHighlighted());
    EXPECT_FALSE(tj(2)->isHighlighted());
}

}  // namespace
}  // namespace vesmira
