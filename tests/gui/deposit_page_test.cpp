#include "pages/other/deposit_page.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QSignalSpy>

#include "common/widgets/date_picker.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

using detail::MessageBoxCloser;

class DepositPageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QTest::keyClick(window.get(), Qt::Key_F8);
    }

    DepositPage& page() { return *window->depositPage(); }
    QLineEdit* box(int i) { return page().Textsd8[i]; }
    DatePicker* picker(int i) { return page().DTP8[i]; }
    QStringList results() { return {box(1)->text(), box(3)->text(), box(4)->text(), box(5)->text()}; }

    // The platform of the tests gives the focus back to the window only when asked.
    void reactivate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void typePrincipal(const QString& text) {
        box(0)->setFocus();
        QTest::keyClicks(box(0), text);
    }
};

TEST_F(DepositPageTest, ShowsControlsAndStartValues) {
    ASSERT_EQ(visiblePage(), 8);
    EXPECT_EQ(page().title(), QStringLiteral("活期存款利息计算器"));
    const char* captions[] = {"存款本金：", "存取日期：", "存款利率：", "存款天数：",
                              "存款利息：", "利 息 税：", "本息合计："};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(page().Labsd8[i]->text(), QString::fromUtf8(captions[i])) << i;
    EXPECT_EQ(
        shownText(page().Labsd8[7]),
        QStringLiteral(
            "    整存整取的只要知道利率可用本软件的万能换算器轻松算出，零存整取、存本取息、通知存款的形式"
            "目前很少用到，活期存折的利息采用余额乘天数按季累加后的积数和乘上日利率得到，本软件不再提供。"));
    EXPECT_TRUE(page().Labsd8[7]->wordWrap());
    EXPECT_EQ(box(2)->text(), QStringLiteral("0.0072"));
    EXPECT_EQ(page().rate(), QStringLiteral("0.0072"));
    for (int i : {0, 1, 3, 4, 5}) EXPECT_EQ(box(i)->text(), QString()) << i;
    for (DatePicker* p : page().DTP8) {
        EXPECT_EQ(p->text(), QStringLiteral("2008-02-24"));
        EXPECT_TRUE(p->calendarPopup());
        EXPECT_EQ(p->minimumDate(), QDate(1601, 1, 1));
        EXPECT_EQ(p->maximumDate(), QDate(9999, 12, 31));
    }
    EXPECT_EQ(picker(0)->width(), picker(1)->width());
    EXPECT_EQ(picker(1)->x() - picker(0)->x(), 96);  // 1440 twips apart
}

TEST_F(DepositPageTest, TabOrderRunsThroughBoxesAndPickers) {
    box(0)->setFocus();
    QWidget* expected[] = {picker(0), picker(1), box(1), box(2), box(3), box(4), box(5)};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(next->hasFocus()) << next->metaObject()->className();
    }
}

TEST_F(DepositPageTest, EqualDatesGiveNoInterest) {
    typePrincipal("10000");
    EXPECT_EQ(results(), QStringList({"0", "0.00", "0.00", "10000.00"}));
    EXPECT_EQ(window->state.calcDates[0], QDate(2008, 2, 24));
    EXPECT_EQ(window->state.calcDates[1], QDate(2008, 2, 24));
}

TEST_F(DepositPageTest, PrincipalRecalculatesAtEveryKeystroke) {
    picker(0)->setDate(QDate(2008, 1, 1));
    picker(1)->setDate(QDate(2008, 3, 31));
    // An empty principal counts as 0.
    EXPECT_EQ(results(), QStringList({"90", "0.00", "0.00", "0.00"}));
    typePrincipal("1");
    EXPECT_EQ(results(), QStringList({"90", "0.00", "0.00", "1.00"}));
    typePrincipal("0000");
    EXPECT_EQ(results(), QStringList({"90", "18.00", "0.90", "10017.10"}));
    EXPECT_EQ(window->state.calcDates[1], QDate(2008, 3, 31));
}

TEST_F(DepositPageTest, TaxRoundsHalfAwayFromZero) {
    typePrincipal("1000");
    picker(1)->setDate(QDate(2008, 6, 28));
    EXPECT_EQ(results(), QStringList({"125", "2.50", "0.13", "1002.37"}));
}

TEST_F(DepositPageTest, TaxHalfwayAsWrittenRoundsAwayFromZero) {
    // Given 15000 for one day, the interest 0.30 and its tax 0.015 as written (below it in binary),
    picker(0)->setDate(QDate(2008, 1, 1));
    picker(1)->setDate(QDate(2008, 1, 2));
    // when the principal is typed,
    typePrincipal("15000");
    // then the tax rounds up to 0.02.
    EXPECT_EQ(results(), QStringList({"1", "0.30", "0.02", "15000.28"}));
}

TEST_F(DepositPageTest, RateEditWaits) {
    typePrincipal("10000");
    picker(1)->setDate(QDate(2008, 5, 24));
    ASSERT_EQ(results(), QStringList({"90", "18.00", "0.90", "10017.10"}));
    // Editing the rate changes nothing yet;
    box(2)->setFocus();
    box(2)->selectAll();
    QTest::keyClicks(box(2), "0.036");
    EXPECT_EQ(results(), QStringList({"90", "18.00", "0.90", "10017.10"}));
    // the button takes it.
    click(page().Labjs);
    EXPECT_EQ(results(), QStringList({"90", "90.00", "4.50", "10085.50"}));
}

TEST_F(DepositPageTest, ReversedDatesShowMessageAtEveryTrigger) {
    // Given a calculation on the screen,
    typePrincipal("10000");
    picker(1)->setDate(QDate(2008, 5, 24));
    const QStringList before = results();
    MessageBoxCloser closer;
    // when the withdrawal date is set one day before the deposit date,
    picker(1)->setDate(QDate(2008, 2, 23));
    // then the message shows once and nothing changes;
    ASSERT_EQ(closer.count, 1);
    EXPECT_EQ(closer.seen.title, QStringLiteral("提示"));
    EXPECT_EQ(closer.seen.text, QStringLiteral("  存取款日期输入错误，请重输!     "));
    EXPECT_EQ(closer.seen.icon, QMessageBox::Information);
    EXPECT_EQ(closer.seen.buttons, 1);
    EXPECT_EQ(results(), before);
    EXPECT_EQ(window->state.calcDates[1], QDate(2008, 5, 24));
    // and every keystroke in the principal shows it again, as does the button;
    typePrincipal("5");
    EXPECT_EQ(closer.count, 2);
    click(page().Labjs);
    EXPECT_EQ(closer.count, 3);
    EXPECT_EQ(results(), before);
    // until the dates are in order again.
    picker(1)->setDate(QDate(2008, 2, 24));
    EXPECT_EQ(closer.count, 3);
    EXPECT_EQ(results(), QStringList({"0", "0.00", "0.00", "100005.00"}));
}

TEST_F(DepositPageTest, KeyboardEditingCalculatesOncePerNewDate) {
    // Given the dates reversed, each calculation shows exactly one message.
    MessageBoxCloser closer;
    picker(1)->setDate(QDate(2008, 2, 20));
    ASSERT_EQ(closer.count, 1);
    reactivate();
    QSignalSpy changes(picker(0), &DatePicker::newDate);
    // When the deposit date's year is typed digit by digit into the picker,
    box(0)->setFocus();
    QTest::keyClick(box(0), Qt::Key_Tab);
    ASSERT_TRUE(picker(0)->hasFocus());
    QTest::keyClicks(picker(0), "2009");
    // then only the whole year is a new date, and it ran one calculation;
    EXPECT_EQ(picker(0)->date(), QDate(2009, 2, 24));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(closer.count, 2);
    // each arrow key on the month is one new date and one calculation.
    for (int i = 0; i < 2; ++i) {
        reactivate();
        QTest::keyClick(picker(0), Qt::Key_Up);
    }
    EXPECT_EQ(picker(0)->date(), QDate(2009, 4, 24));
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(closer.count, 4);
    // Neither Enter in the picker nor leaving it is a new date.
    reactivate();
    QTest::keyClick(picker(0), Qt::Key_Return);
    QTest::keyClick(picker(0), Qt::Key_Tab);
    EXPECT_TRUE(picker(1)->hasFocus());
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(closer.count, 4);
}

TEST_F(DepositPageTest, CalendarPickOfReversedDateShowsMessageOnce) {
    typePrincipal("10000");
    QSignalSpy changes(picker(1), &DatePicker::newDate);
    MessageBoxCloser closer;
    // Given the drop-down calendar of the withdrawal date opened by its button,
    QTest::mouseClick(picker(1), Qt::LeftButton, {}, QPoint(picker(1)->width() - 6, picker(1)->height() / 2));
    QCalendarWidget* calendar = picker(1)->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    // when the day before the deposit date is chosen,
    QTest::keyClick(calendar->focusProxy(), Qt::Key_Left);
    // then the message shows once, the calendar closes with the new date
    // taken, and the results stay.
    EXPECT_EQ(closer.count, 1);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(picker(1)->text(), QStringLiteral("2008-02-23"));
    EXPECT_EQ(results(), QStringList({"0", "0.00", "0.00", "10000.00"}));
}

TEST_F(DepositPageTest, EnterMovesOnWithoutCalculating) {
    typePrincipal("10000");
    box(3)->setText("kept");
    // Enter in the principal moves to the deposit-date picker;
    QTest::keyClick(box(0), Qt::Key_Return);
    EXPECT_TRUE(picker(0)->hasFocus());
    // Enter in the days, rate, interest and tax boxes moves to the next box;
    for (int i = 1; i < 5; ++i) {
        box(i)->setFocus();
        QTest::keyClick(box(i), Qt::Key_Return);
        EXPECT_TRUE(box(i + 1)->hasFocus()) << i;
    }
    // Enter in the total goes back to the principal.
    QTest::keyClick(box(5), Qt::Key_Return);
    EXPECT_TRUE(box(0)->hasFocus());
    EXPECT_EQ(box(3)->text(), QStringLiteral("kept"));
}

TEST_F(DepositPageTest, RateAccessorsUseRateBox) {
    page().setRate(QStringLiteral("not a number"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("not a number"));
    EXPECT_EQ(page().rate(), QStringLiteral("not a number"));
    // Setting the rate starts no calculation.
    EXPECT_EQ(box(1)->text(), QString());
}

}  // namespace
}  // namespace vesmira
