#include "common/widgets/date_picker.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "common/dates.h"
#include "pages/other/deposit_page.h"
#include "pages/other/late_fee_page.h"
#include "tests/case_name.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

using DatePickerTest = WindowTest;

// Whether the field shows its whole text: with the cursor after the last
// character, the line has not scrolled its first characters out of view and
// the cursor is still inside the field.
bool showsWhole(QLineEdit* field) {
    field->setCursorPosition(0);
    field->grab();  // a line edit settles its scrolling when it paints
    const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    field->setCursorPosition(field->text().size());
    field->grab();
    const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    const int width = qRound(QFontMetricsF(field->font()).horizontalAdvance(field->text()));
    return start + width <= end && end < field->contentsRect().right();
}

TEST_F(DatePickerTest, EveryDateReadableWhole) {
    // The pages lay out their pickers when first shown.
    window->showPage(8);
    auto* deposit = window->depositPage();
    window->showPage(6);
    auto* lateFee = static_cast<LateFeePage*>(window->page(6));
    DatePicker* pickers[] = {deposit->DTP8[0], deposit->DTP8[1], lateFee->DTP6[0], lateFee->DTP6[1]};
    for (DatePicker* picker : pickers) {
        auto* field = picker->findChild<QLineEdit*>();
        for (QDate date : {QDate(2008, 2, 24), QDate(1601, 1, 1), QDate(9999, 12, 31), QDate(2888, 8, 28),
                           QDate(2000, 10, 20)}) {
            const QSignalBlocker quiet(picker);  // no calculation, no message
            picker->setDate(date);
            EXPECT_TRUE(showsWhole(field))
                << picker->parentWidget()->metaObject()->className() << ' ' << qPrintable(field->text());
        }
    }
    // The wide pickers of the fee page keep the box font.
    EXPECT_EQ(lateFee->DTP6[0]->font().pointSizeF(), 10.5);
}

TEST_F(DatePickerTest, DayNumbersAgreeWithQDate) {
    for (std::int64_t day = *dayNumber(kEarliestDate); day <= *dayNumber(kLatestDate); day += 97) {
        const QDate date = QDate::fromJulianDay(day);
        ASSERT_EQ(calendarDate(day), (CalendarDate{date.year(), date.month(), date.day()})) << day;
    }
}

// A date typed into the fee page's due-date picker (2008-02-24 at start), as
// the user reaches it: a single click on one of its parts, or Ctrl+A after
// tabbing in from the tax box; then Tab to the payment-date picker.
struct TypedDate {
    std::string name;
    int clickFrom, clickTo;  // the characters of the part clicked; -1 for Ctrl+A
    const char* typed;
    QDate date;
};

class DatePickerTyping : public WindowTest, public testing::WithParamInterface<TypedDate> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->showPage(6);
        page = static_cast<LateFeePage*>(window->page(6));
    }

    // The middle of the characters [from, to) of the picker's text, where a
    // click lands on them.
    static QPoint textMiddle(QLineEdit* field, int from, int to) {
        const auto cursorX = [field](int at) {
            field->setCursorPosition(at);
            field->grab();  // a line edit settles its scrolling when it paints
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        };
        return QPoint((cursorX(from) + cursorX(to)) / 2, field->height() / 2);
    }

    LateFeePage* page = nullptr;
};

TEST_P(DatePickerTyping, DigitsReplaceThePartAndMoveOn) {
    const TypedDate& c = GetParam();
    DatePicker* picker = page->DTP6[0];
    auto* field = picker->findChild<QLineEdit*>();
    if (c.clickFrom >= 0) {
        const QPoint at = textMiddle(field, c.clickFrom, c.clickTo);
        page->Textsd6[0]->setFocus();
        // One click selects the part under the pointer.
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_TRUE(picker->hasFocus());
        EXPECT_EQ(field->selectedText(), field->text().mid(c.clickFrom, c.clickTo - c.clickFrom));
    } else {
        page->Textsd6[0]->setFocus();
        QTest::keyClick(page->Textsd6[0], Qt::Key_Tab);
        ASSERT_TRUE(picker->hasFocus());
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    }
    QTest::keyClicks(picker, c.typed);
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_EQ(picker->date(), c.date);
    EXPECT_EQ(field->text(), c.date.toString(QStringLiteral("yyyy-MM-dd")));
    // Tab still leaves the picker for the next control.
    EXPECT_TRUE(page->DTP6[1]->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    DatePicker, DatePickerTyping,
    testing::Values(TypedDate{"YearClicked", 0, 4, "2001", QDate(2001, 2, 24)},
                    TypedDate{"YearThenMonthThenDay", 0, 4, "20010501", QDate(2001, 5, 1)},
                    TypedDate{"MonthClicked", 5, 7, "11", QDate(2008, 11, 24)},
                    TypedDate{"MonthOneDigitThenDash", 5, 7, "1-3", QDate(2008, 1, 3)},
                    TypedDate{"MonthOneDigitThenSlash", 5, 7, "1/31", QDate(2008, 1, 31)},
                    TypedDate{"MonthCompleteOnOneDigit", 5, 7, "509", QDate(2008, 5, 9)},
                    TypedDate{"DayClicked", 8, 10, "9", QDate(2008, 2, 9)},
                    TypedDate{"DayTwoDigits", 8, 10, "29", QDate(2008, 2, 29)},
                    TypedDate{"SelectAllThenDigits", -1, -1, "20010501", QDate(2001, 5, 1)},
                    TypedDate{"SelectAllThenDashes", -1, -1, "2001-5-1", QDate(2001, 5, 1)},
                    TypedDate{"SelectAllThenSlashes", -1, -1, "2001/05/01", QDate(2001, 5, 1)}),
    caseName<TypedDate>);

TEST_F(DatePickerTest, CalendarSpeaksChineseWhateverTheDesktopLanguage) {
    // The tests run under LC_ALL=C.UTF-8, an English desktop.
    ASSERT_EQ(QLocale().language(), QLocale::C);
    window->showPage(6);
    DatePicker* picker = static_cast<LateFeePage*>(window->page(6))->DTP6[0];
    // A click on the arrow opens the calendar on the picker's month.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 6, picker->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    ASSERT_TRUE(QTest::qWaitFor([calendar] { return calendar->isVisible(); }, 2000));
    EXPECT_EQ(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text(),
              QStringLiteral("二月"));
    EXPECT_EQ(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"))->text(),
              QStringLiteral("2008"));
    const QAbstractItemModel* days = calendar->findChild<QTableView*>()->model();
    QStringList weekdays;
    for (int column = 0; column < 7; ++column) weekdays << days->index(0, column).data().toString();
    weekdays.sort();
    QStringList chinese{"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    chinese.sort();
    EXPECT_EQ(weekdays, chinese);
    calendar->window()->hide();
    // The picker itself still shows the date with digits and "-".
    EXPECT_EQ(picker->text(), QStringLiteral("2008-02-24"));
}

}  // namespace
}  // namespace vesmira
