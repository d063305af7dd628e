#include "pages/other/late_fee_page.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QSignalSpy>

#include "common/widgets/date_picker.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

class LateFeePageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QTest::keyClick(window.get(), Qt::Key_F7);
    }

    LateFeePage& page() { return *static_cast<LateFeePage*>(window->page(6)); }
    QLineEdit* box(int i) { return page().Textsd6[i]; }
    DatePicker* picker(int i) { return page().DTP6[i]; }
    QStringList results() { return {box(1)->text(), box(2)->text(), box(3)->text()}; }

    void typeTax(const QString& text) {
        box(0)->setFocus();
        box(0)->selectAll();
        QTest::keyClicks(box(0), text);
    }
};

TEST_F(LateFeePageTest, ShowsControlsAndStartDates) {
    ASSERT_EQ(visiblePage(), 6);
    EXPECT_EQ(page().title(), QStringLiteral("滞纳金计算"));
    const char* captions[] = {"应纳税额：", nullptr,      "届满之日：", "实缴之日：",
                              "滞纳天数：", "滞纳金额：", "金额合计："};
    for (int i = 0; i < 7; ++i) {
        if (captions[i]) {
            EXPECT_EQ(page().Labsd6[i]->text(), QString::fromUtf8(captions[i])) << i;
        }
    }
    EXPECT_EQ(page().Labsd6[1], nullptr);
    EXPECT_EQ(shownText(page().Labsd6[7]),
              QStringLiteral("计算公式：滞纳金额=应纳税额×滞纳天数×滞纳金率\n"
                             "提    示：2001年5月1日前滞纳金加征率为2‰，以后是0.5‰\n"
                             "          本程序会自动区分日期并分别计算"));
    for (DatePicker* p : page().DTP6) {
        EXPECT_EQ(p->date(), QDate(2008, 2, 24));
        EXPECT_EQ(p->displayFormat(), QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(p->text(), QStringLiteral("2008-02-24"));
        EXPECT_TRUE(p->calendarPopup());
        EXPECT_EQ(p->minimumDate(), QDate(1601, 1, 1));
        EXPECT_EQ(p->maximumDate(), QDate(9999, 12, 31));
    }
    for (QLineEdit* b : page().Textsd6) {
        EXPECT_EQ(b->text(), QString());
        EXPECT_FALSE(b->isReadOnly());
    }
    // Showing the page computes nothing.
    EXPECT_FALSE(window->state.calcDates[0].isValid());
}

TEST_F(LateFeePageTest, TabOrderRunsThroughBoxesAndPickers) {
    box(0)->setFocus();
    QWidget* expected[] = {picker(0), picker(1), box(1), box(2), box(3)};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(next->hasFocus()) << next->metaObject()->className();
    }
}

TEST_F(LateFeePageTest, NewDateCalculatesDaysFeeAndTotal) {
    // Given a tax amount typed (which alone computes nothing),
    typeTax("1000");
    EXPECT_EQ(results(), QStringList({"", "", ""}));
    // when both dates are set,
    picker(0)->setDate(QDate(2008, 1, 1));
    picker(1)->setDate(QDate(2008, 1, 31));
    // then the page shows days, fee and total, and records the dates.
    EXPECT_EQ(results(), QStringList({"30", "15", "1015"}));
    EXPECT_EQ(window->state.calcDates[0], QDate(2008, 1, 1));
    EXPECT_EQ(window->state.calcDates[1], QDate(2008, 1, 31));
    EXPECT_EQ(window->state.calcDates[2], QDate(2001, 5, 1));
}

TEST_F(LateFeePageTest, SplitsAtRateChange) {
    typeTax("1000");
    picker(0)->setDate(QDate(2001, 4, 30));
    picker(1)->setDate(QDate(2001, 5, 2));
    EXPECT_EQ(results(), QStringList({"2", "2.5", "1002.5"}));
}

TEST_F(LateFeePageTest, FeeHalfwayAsWrittenRoundsToEven) {
    // Given a tax of 30 one day late after the rate change, a fee of 0.015 as written,
    typeTax("30");
    picker(0)->setDate(QDate(2001, 5, 1));
    // when the payment date is picked,
    picker(1)->setDate(QDate(2001, 5, 2));
    // then the fee goes to the even cent above, though its double lies below the half.
    EXPECT_EQ(results(), QStringList({"1", "0.02", "30.02"}));
}

TEST_F(LateFeePageTest, NewTaxWaitsForButton) {
    typeTax("1000");
    picker(1)->setDate(QDate(2008, 3, 5));
    EXPECT_EQ(results(), QStringList({"10", "5", "1005"}));
    // Typing a new amount changes nothing until the button is pressed.
    typeTax("2000");
    EXPECT_EQ(results(), QStringList({"10", "5", "1005"}));
    click(page().Labjs);
    EXPECT_EQ(results(), QStringList({"10", "10", "2010"}));
}

TEST_F(LateFeePageTest, EmptyTaxKeepsFeeAndTotalSilently) {
    // Given a complete calculation on the screen,
    typeTax("1000");
    picker(1)->setDate(QDate(2008, 3, 5));
    ASSERT_EQ(results(), QStringList({"10", "5", "1005"}));
    // when the tax box is emptied and a new date is picked,
    typeTax("");
    QTest::keyClick(box(0), Qt::Key_Backspace);
    ASSERT_EQ(box(0)->text(), QString());
    // then no message appears,
    expectNoMessageBox([&] { picker(1)->setDate(QDate(2008, 3, 10)); });
    // and only the days change.
    EXPECT_EQ(results(), QStringList({"15", "5", "1005"}));
    EXPECT_EQ(window->state.calcDates[1], QDate(2008, 3, 10));
}

TEST_F(LateFeePageTest, PaymentBeforeDueDateHasNoFee) {
    typeTax("1000.256");
    picker(1)->setDate(QDate(2008, 2, 19));
    EXPECT_EQ(results(), QStringList({"-5", "0", "1000.26"}));
}

TEST_F(LateFeePageTest, EnterMovesOnWithoutCalculating) {
    typeTax("1000");
    // Enter in the tax box moves to the due-date picker, as Tab would.
    QTest::keyClick(box(0), Qt::Key_Return);
    EXPECT_TRUE(picker(0)->hasFocus());
    // Enter in the days and fee boxes moves on; in the total box, back to the tax.
    box(1)->setFocus();
    QTest::keyClick(box(1), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(box(2)->hasFocus());
    QTest::keyClick(box(2), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(box(3)->hasFocus());
    QTest::keyClick(box(3), Qt::Key_Return);
    EXPECT_TRUE(box(0)->hasFocus());
    // Enter in a picker is no new date either.
    picker(1)->setFocus();
    QTest::keyClick(picker(1), Qt::Key_Return);
    EXPECT_EQ(results(), QStringList({"", "", ""}));
}

TEST_F(LateFeePageTest, KeyboardEditingCalculatesOncePerNewDate) {
    typeTax("1000");
    QSignalSpy changes(picker(1), &DatePicker::newDate);
    // Given the focus tabbed into the payment-date picker (its year selected),
    picker(0)->setFocus();
    QTest::keyClick(picker(0), Qt::Key_Tab);
    ASSERT_TRUE(picker(1)->hasFocus());
    // when the year is typed digit by digit, only the whole year is a new date;
    QTest::keyClicks(picker(1), "2009");
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(picker(1)->date(), QDate(2009, 2, 24));
    EXPECT_EQ(results(), QStringList({"366", "183", "1183"}));
    // and the arrow keys step the month, one new date each.
    QTest::keyClick(picker(1), Qt::Key_Up);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(picker(1)->date(), QDate(2009, 3, 24));
    EXPECT_EQ(results(), QStringList({"394", "197", "1197"}));
    EXPECT_EQ(window->state.calcDates[1], QDate(2009, 3, 24));
}

TEST_F(LateFeePageTest, CalendarPickCalculatesOncePerNewDate) {
    typeTax("1000");
    QSignalSpy changes(picker(1), &DatePicker::newDate);
    // Given the drop-down calendar of the payment date opened by its button,
    QTest::mouseClick(picker(1), Qt::LeftButton, {}, QPoint(picker(1)->width() - 6, picker(1)->height() / 2));
    QWidget* calendar = picker(1)->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    QWidget* view = calendar->focusProxy() ? calendar->focusProxy() : calendar;
    // when the next day is chosen and taken with Enter,
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    // then each new date ran one calculation, and taking it no other.
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(picker(1)->date(), QDate(2008, 3, 3));
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(results(), QStringList({"8", "4", "1004"}));
}

}  // namespace
}  // namespace vesmira
